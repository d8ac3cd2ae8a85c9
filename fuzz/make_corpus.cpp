// Writes the seed corpus of every fuzz target into <folder>/<target>/ with
// the program's own writers: make_corpus fuzz/corpus
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "base/file_io.h"
#include "app/job_file.h"
#include "app/settings_file.h"
#include "base/version.h"
#include "fuzz/random_job.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "tools/batch/job_json.h"

using namespace rys;
namespace fs = std::filesystem;

namespace {

// Set by main before the generators run; Folder joins each target name onto it, so calling any of
// them earlier would put the seeds under the current directory.
fs::path root;

fs::path Folder(const char* target) {
    fs::path f = root / target;
    fs::create_directories(f);
    return f;
}

// The first failure ends the whole run with exit code 1, and seeds written before it stay on disk.
void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "make_corpus: %s failed\n", what.c_str());
        std::exit(1);
    }
}

// Takes bytes that are already encoded, so a seed can be cut short or carry values that a record
// writer would replace.
void Put(const char* target, const std::string& name, std::string_view bytes) {
    Check(WriteFileAtomically(Folder(target) / name, bytes) == SaveStatus::Ok, name);
}

void Jobs(fuzz::RandomJobs& random) {
    for (int i = 0; i < 3; ++i) {
        Job job = random.Make();
        // Gives 1, 3 and 5 members for i = 0, 1 and 2.
        job.Info.MemberCount = static_cast<int16_t>(1 + i * 2);
        // Beam and Factor count from 1, so this blanks the slots past the last member, and the job
        // files start without leftovers there.
        for (int n = job.Info.MemberCount + 1; n <= MaxMembers; ++n) job.Beam(n) = {}, job.Factor(n) = {};
        job.JobPath = PathToUtf8(Folder("rys") / ("job" + std::to_string(i + 1) + ".Rys"));
        Check(WriteJob(job, "") .status == JobFileStatus::Ok, job.JobPath);
        if (i == 0) {
            // Changed only after job1.Rys is written. The seed goes through EncodeJob because
            // WriteJob puts the program's own version in the header, and the "2" would be lost.
            job.Header.FileVersion = "2";  // an old file: duration factors from ShortTerm
            Put("rys", "old_version.Rys", EncodeJob(job));
            const std::string bytes = EncodeJob(job);
            Put("rys", "cut_short.Rys", bytes.substr(0, 700));
        }
        Put("json", "job" + std::to_string(i + 1) + ".json", batch::JobToJson(job).dump(1));
        if (i == 2) {
            // Member 2 deleted (slot 5 keeps the old member 5), a load row
            // deleted, a reserved value and values the input would refuse.
            for (int n = 2; n < job.Info.MemberCount; ++n) job.Beam(n) = job.Beam(n + 1);
            --job.Info.MemberCount;
            BeamRecord& b = job.Beam(1);
            b.LoadType[b.LoadCount] = 4;
            b.LoadValue[b.LoadCount] = 1.5f;
            b.ShortTerm = 2;
            b.EffZ = std::numeric_limits<float>::infinity();
            job.Factor(1).Reserved[2] = 1;
            Put("json", "unused_parts.json", batch::JobToJson(job).dump(1));
            Put("rys", "unused_parts.Rys", EncodeJob(job));
        }
    }
}

void Defaults() {
    // A named record is needed because WriteDefaults also sets DefVersion in the record it is
    // given.
    DefaultData builtIn = BuiltInDefaults();
    Check(WriteDefaults(builtIn, Folder("def") / "builtin.Def", VersionNumber) == SaveStatus::Ok, "builtin.Def");
    DefaultData changed = BuiltInDefaults();
    changed.DefClass = 3;
    // Mixes half-width katakana, one byte each in code page 932, with a two-byte kanji, so byte
    // length and character count differ.
    changed.DefSpeciesName[3] = "ｽｷﾞ 杉";
    changed.DefReportTitle = "木造梁桁断面算定書";
    changed.DefUnitMode = 1;
    Check(WriteDefaults(changed, Folder("def") / "changed.Def", VersionNumber) == SaveStatus::Ok, "changed.Def");
    // The write above has already set DefVersion, so these are the first 90 bytes of that same
    // record.
    Put("def", "cut_short.Def", DefaultDataBytes(changed).substr(0, 90));
}

void SpeciesTables() {
    SpeciesNameTable table;
    // Classes are numbered from 1 for BuiltInSpeciesNames but stored from index 0, hence c - 1.
    for (int c = 1; c <= SpeciesClassCount; ++c) {
        const auto names = BuiltInSpeciesNames(c);
        table.Count[c - 1] = static_cast<int32_t>(names.size());
        for (size_t i = 0; i < names.size() && i < MaxSpeciesNames; ++i) table.Names[c - 1][i] = names[i];
    }
    Check(WriteSpeciesTable(table, Folder("tbl") / "builtin.TBL") == SaveStatus::Ok, "builtin.TBL");
    SpeciesNameTable few;
    few.Count[0] = 2;
    few.Names[0][0] = "ﾋﾉｷ";
    few.Names[0][1] = "米ヒバ";
    // 15 is the highest count fuzz_tbl accepts, so this class has no empty name left.
    few.Count[7] = 15;
    for (int i = 0; i < 15; ++i) few.Names[7][i] = "name" + std::to_string(i);
    Check(WriteSpeciesTable(few, Folder("tbl") / "few.TBL") == SaveStatus::Ok, "few.TBL");
}

void SettingsFiles() {
    Settings s;
    s.DataDir = "C:\\QUIMRys\\Data";
    s.JobPath = "C:\\QUIMRys\\Data\\木造.Rys";
    s.History = {"C:\\QUIMRys\\Data\\木造.Rys", "D:\\ｼﾞｮﾌﾞ\\a.Rys", "b.Rys"};
    Check(WriteSettings(s, Folder("ini") / "three.INI") == SaveStatus::Ok, "three.INI");
    // Three paths are already in the list, so 13 are offered in all, against the 10 that fuzz_ini
    // allows after a read.
    for (int i = 0; i < 10; ++i) AddToHistory(s.History, "C:\\job" + std::to_string(i) + ".Rys");
    Check(WriteSettings(s, Folder("ini") / "ten.INI") == SaveStatus::Ok, "ten.INI");
}

void Texts() {
    const char* splits[] = {"1.5 2 3", "3(1.5 2)", "-1.5E3,2e-3", "2(3(1 2) 4) 5", "4:1.2 0 3.5 0 0 0"};
    int i = 0;
    // The leading byte is fuzz_split's array size: '\x14' is 20, giving 1 + 20 % 64 = 21 slots,
    // room for 20 numbers since v[0] stays unused.
    for (const char* t : splits) Put("split", "text" + std::to_string(++i), std::string(1, '\x14') + t);
    // By the rule in fuzz_parse, "12.5d-2" reads as 0.125, "abc" as 0, "1 2 3.4.5" as 123.4 once
    // blanks are dropped, and "1e400" overflows to infinity.
    const char* parses[] = {" -1.5E3", "12.5d-2", "abc", "+.5e+10", "1 2 3.4.5", "1e400"};
    i = 0;
    for (const char* t : parses) Put("parse", "text" + std::to_string(++i), t);
    const double values[] = {1.005, -0.0004, 123456.789, 1e300, 0.5};
    i = 0;
    for (double v : values) {
        std::string bytes(8, '\0');
        std::memcpy(bytes.data(), &v, 8);
        // fuzz_format takes decimals from this byte % 5 and precision from byte / 5: the values 0,
        // 3, 6, 9, 12 give 0, 3, 1, 4, 2 decimals, with Double for 6 and 9 and Single for the
        // rest. So 1e300 is kept as a double.
        bytes.push_back(static_cast<char>(i * 3));
        // These index LiteralPieces, making the literal "Fb(".
        bytes += "\x01\x02\x03";
        Put("format", "value" + std::to_string(++i), bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, distinct from the 1 that Check exits with.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus FOLDER\n");
        return 2;
    }
    root = argv[1];
    fuzz::RandomJobs random(20261218);
    Jobs(random);
    Defaults();
    SpeciesTables();
    SettingsFiles();
    Texts();
    return 0;
}
