/*
 * Keeps the load case of each load row, the members' combination flags and the snow settings in a
 * JSON file beside the job file. The values live in the job itself, so a job's members must be
 * loaded before its side file is read: member count, names and row counts decide whether the two
 * belong together. Decoding clears the old values, fills a copy and hands it over only after the
 * last check, so a rejected file leaves the defaults. Saving a job without load cases removes the
 * side file instead of writing one.
 */
#include "app/load_case_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/file_io.h"
#include "model/load_combinations.h"

namespace rys {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* FormatName = "QUIM-Rys load cases";
constexpr int FormatVersion = 1;
constexpr size_t MaxSideFileBytes = 4u << 20;
// The position in this list is the number held in LoadCase, so "P" is written from 2 and read back
// as 2. The order must stay in step with the range LoadCaseNone to LoadCaseSnow that
// EncodeLoadCases checks before indexing.
constexpr const char* CaseNames[] = {"", "G", "P", "S"};

LoadCaseFileResult Outcome(LoadCaseFileStatus status, std::string problem = {}) {
    return {{status, std::move(problem)}};
}

// A Single as the shortest decimal that reads back as it: 0.7, not 0.699999988.
Json ShortestNumber(float v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    // The JSON library holds fractions as doubles. Parsing the short text yields the double
    // nearest 0.7, which is written as 0.7, while converting the float directly would carry its
    // rounding error into the file.
    return Json::parse(std::string_view(text, size_t(end - text)), nullptr, false);
}

// Encoding and decoding both count rows through this clamp, so they agree with each other and stay
// inside LoadCase even when LoadCount is out of range: -1 counts as 0 rows.
int Rows(const BeamRecord& b) { return std::clamp<int>(b.LoadCount, 0, MaxLoadRows); }
int Members(const Job& job) { return std::clamp<int>(job.Info.MemberCount, 0, MaxMembers); }

// The cases of one member entry into `beam`; false when the entry is not sound.
bool TakeMember(const Json& entry, BeamRecord& beam) {
    if (!entry.is_object() || !entry.contains("cases") || !entry["cases"].is_array()) return false;
    const Json& cases = entry["cases"];
    // Must precede the loop, which writes LoadCase[i] without a further bound. Entries are stored
    // as they are read, so a later bad name returns false with the beam half filled; the caller
    // therefore passes a copy.
    if (cases.size() > MaxLoadRows) return false;
    for (size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].is_string()) return false;
        const std::string name = cases[i].get<std::string>();
        const auto* found = std::find(std::begin(CaseNames), std::end(CaseNames), name);
        if (found == std::end(CaseNames)) return false;
        beam.LoadCase[i] = static_cast<int8_t>(found - std::begin(CaseNames));
    }
    // This key is optional; without it the flag keeps the 0 set by ClearLoadCases.
    if (entry.contains("checkCombinations")) {
        if (!entry["checkCombinations"].is_boolean()) return false;
        beam.CheckCombinations = entry["checkCombinations"].get<bool>() ? 1 : 0;
    }
    return true;
}

} // namespace

std::filesystem::path LoadCaseFilePath(std::string_view jobPath) {
    std::filesystem::path p = PathFromUtf8(jobPath);
    // Only the last extension is replaced: "cut.Rys" becomes "cut.cases.json".
    p.replace_extension(".cases.json");
    return p;
}

void ClearLoadCases(Job& job) {
    job.SnowArea = SnowAreaOrdinary;
    job.LongTermSnowFactor = DefaultLongTermSnowFactor;
    // Covers all slots, also those past MemberCount, so that no old case reappears when the member
    // count grows.
    for (BeamRecord& b : job.Beams) {
        b.LoadCase.fill(LoadCaseNone);
        b.CheckCombinations = 0;
    }
}

std::string EncodeLoadCases(const Job& job) {
    Json j = Json::object();
    j["format"] = FormatName;
    j["version"] = FormatVersion;
    j["snowArea"] = job.SnowArea == SnowAreaHeavy ? "heavy" : "ordinary";
    j["longTermSnowFactor"] = ShortestNumber(job.LongTermSnowFactor);
    Json members = Json::array();
    for (int n = 1; n <= Members(job); ++n) {
        const BeamRecord& b = job.Beam(n);
        Json m = Json::object();
        m["name"] = b.Name;
        m["rows"] = Rows(b);
        Json cases = Json::array();
        for (int i = 0; i < Rows(b); ++i) {
            const int c = b.LoadCase[i];
            cases.push_back(c >= LoadCaseNone && c <= LoadCaseSnow ? CaseNames[c] : "");
        }
        m["cases"] = cases;
        m["checkCombinations"] = b.CheckCombinations != 0;
        members.push_back(m);
    }
    j["members"] = members;
    // With the replace handler, name bytes that are not valid UTF-8 are written as the replacement
    // character; the default handler would throw and break off the save.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

LoadCaseFileResult DecodeLoadCases(std::string_view text, Job& job) {
    ClearLoadCases(job);
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Outcome(LoadCaseFileStatus::Damaged, "JSON として読めません");
    if (!j.contains("format") || j["format"] != FormatName)
        return Outcome(LoadCaseFileStatus::Damaged, "このプログラムの荷重ケースファイルではありません");
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<int>() > FormatVersion)
        return Outcome(LoadCaseFileStatus::Damaged, "新しい版のプログラムで書かれています");
    if (!j.contains("members") || !j["members"].is_array()) return Outcome(LoadCaseFileStatus::Damaged, "部材がありません");

    // Whether the side file is this job's: as many members, the same names and row counts.
    const Json& members = j["members"];
    if (members.size() != static_cast<size_t>(Members(job)))
        return Outcome(LoadCaseFileStatus::Mismatch, "部材数が異なります (ファイル " + std::to_string(members.size()) +
                                                         "、データ " + std::to_string(Members(job)) + ")");
    for (int n = 1; n <= Members(job); ++n) {
        const Json& m = members[n - 1];
        const BeamRecord& b = job.Beam(n);
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string() || !m.contains("rows") ||
            !m["rows"].is_number_integer())
            return Outcome(LoadCaseFileStatus::Damaged, "部材 " + std::to_string(n) + " の記述が欠けています");
        // A well-formed entry for other data is a Mismatch, not damage: rows 4 against a member
        // with 3 load rows ends here.
        if (m["name"].get<std::string>() != b.Name || m["rows"].get<int>() != Rows(b))
            return Outcome(LoadCaseFileStatus::Mismatch, "部材 " + std::to_string(n) + " の名前または荷重の数が異なります");
    }

    Job read = job;
    for (int n = 1; n <= Members(job); ++n) {
        // TakeMember runs first because it proves that "cases" exists and is an array, which the
        // size test relies on. The entry must also agree with itself: rows 3 with only two cases
        // gets past the header checks above and is rejected here.
        if (!TakeMember(members[n - 1], read.Beam(n)) || members[n - 1]["cases"].size() != size_t(Rows(job.Beam(n)))) {
            ClearLoadCases(job);
            return Outcome(LoadCaseFileStatus::Damaged, "部材 " + std::to_string(n) + " の荷重ケースが読めません");
        }
    }
    const std::string area = j.value("snowArea", std::string("ordinary"));
    if (area != "ordinary" && area != "heavy") return Outcome(LoadCaseFileStatus::Damaged, "積雪の区域が読めません");
    read.SnowArea = area == "heavy" ? SnowAreaHeavy : SnowAreaOrdinary;
    if (j.contains("longTermSnowFactor")) {
        const Json& f = j["longTermSnowFactor"];
        // Both ends are allowed, so 0 and 1 pass and 1.2 does not. A file without the key keeps
        // the default factor.
        if (!f.is_number() || !std::isfinite(f.get<double>()) || f.get<double>() < 0 || f.get<double>() > 1)
            return Outcome(LoadCaseFileStatus::Damaged, "長期積雪時の係数が 0 から 1 の間にありません");
        read.LongTermSnowFactor = f.get<float>();
    }
    // Nothing after this point can reject the file, so the job receives either all of its values
    // or none.
    job.Beams = read.Beams;
    job.SnowArea = read.SnowArea;
    job.LongTermSnowFactor = read.LongTermSnowFactor;
    return Outcome(LoadCaseFileStatus::Read);
}

LoadCaseFileResult ReadLoadCases(Job& job) {
    // Clearing comes before the early returns: with no side file, or one that cannot be read, the
    // snow settings of the previously open job would otherwise stay.
    ClearLoadCases(job);
    const std::filesystem::path path = LoadCaseFilePath(job.JobPath);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Outcome(LoadCaseFileStatus::Absent);
    const ReadOutcome file = ReadWholeFile(path, MaxSideFileBytes);
    if (!file.ok()) return Outcome(LoadCaseFileStatus::Unreadable, file.problem);
    return DecodeLoadCases(file.bytes, job);
}

LoadCaseFileResult WriteLoadCases(const Job& job) {
    const std::filesystem::path path = LoadCaseFilePath(job.JobPath);
    // An old side file has to go here. Left in place, it could still match the names and row
    // counts at the next read and bring the dropped cases back.
    if (!HasLoadCases(job)) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return Outcome(LoadCaseFileStatus::Written);
        // remove also returns false when the file has vanished since the check above; ec is then
        // clear and the save counts as done.
        if (!std::filesystem::remove(path, ec) && ec)
            return Outcome(LoadCaseFileStatus::Failed, "古い荷重ケースファイルを削除できません (" + ec.message() + ")");
        return Outcome(LoadCaseFileStatus::Written);
    }
    SaveResult saved = WriteFileAtomically(path, EncodeLoadCases(job));
    if (!saved.ok()) return Outcome(LoadCaseFileStatus::Failed, std::move(saved.problem));
    return Outcome(LoadCaseFileStatus::Written);
}

} // namespace rys
