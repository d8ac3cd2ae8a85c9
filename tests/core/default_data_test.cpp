/*
 * Checks how the default settings record is built in, completed, written to disk, read back and
 * chosen for a run. A record goes through WriteDefaults or DefaultDataBytes to bytes, and
 * ReadDefaults brings it back, so most tests compare the bytes, the returned record, or both. The
 * format has nine length-prefixed strings, so offsets after the first species name depend on the
 * text and are counted from group starts. Layout tables hold these offsets once and serve both to
 * fill a record and to check its bytes. Tests that write files share a fixture whose private
 * folder also plays the program folder.
 */
#include "materials/default_data_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <random>

#include "base/codepage.h"
#include "base/program_files.h"
#include "materials/species.h"
#include "tests/support/record_layout.h"

namespace rys {
namespace {

// Gives each test its own folder and a path in it for the defaults file. The file itself does not
// exist until a test writes it, which the missing-file tests rely on.
class DefaultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("default_data_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        // The file carries the name files::DefaultData so that LoadRunDefaults finds it when it is
        // given only dir_.
        file_ = dir_ / files::DefaultData;
    }
    // Removal needs write permission on the folder, so a test that takes it away must give it back
    // before it ends.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Binary mode matters: in text mode Windows would write each 0x0A byte as two bytes and shift
    // everything after it. An earlier, longer file is cut to the new length.
    void WriteRaw(const std::string& bytes) {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadRaw() { return ReadWholeFile(file_).bytes; }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

// Reads a value of type T from the raw bytes. memcpy is used because fields are packed without
// padding: the first DefFbo sits at offset 110, which is no multiple of four. Past the end it
// records a test failure and returns zero instead of reading.
template <typename T>
T At(const std::string& bytes, size_t offset) {
    T v{};
    EXPECT_LE(offset + sizeof(T), bytes.size());
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + offset, sizeof(T));
    return v;
}

TEST(Defaults, BuiltInValuesAreThoseOfANewJob) {
    DefaultData d = BuiltInDefaults();
    EXPECT_EQ(d.DefClass, 0);
    EXPECT_EQ(d.DefSpeciesIndex, 0);
    EXPECT_EQ(d.DefSpeciesName[0], "べいまつ");
    EXPECT_EQ(d.DefSpeciesName[7], "からまつ");
    EXPECT_EQ(d.DefEffEoLong, 50);
    EXPECT_EQ(d.DefEffEoShort, 100);
    EXPECT_EQ(d.DefEffZ, 80);
    EXPECT_EQ(d.DefEffA, 80);
    EXPECT_EQ(d.DefCf, 1.0f);
    EXPECT_EQ(d.DefCb, 1.0f);
    EXPECT_EQ(d.DefShortTerm, 0);
    // Fb/3 and Fs/3 of N/mm² in kgf/cm², single precision.
    EXPECT_NEAR(d.DefFbo[0], 95.85f, 0.01f);
    // 0.8 N/mm² / 9.80665 × 100 = 8.158 kgf/cm².
    EXPECT_NEAR(d.DefFso[0], 8.158f, 0.001f);
    // 9800 N/mm² / 9.80665 × 100 = 99932.2 kgf/cm².
    EXPECT_NEAR(d.DefEo[0], 99932.2f, 0.1f);
    // Compared exactly, so the order of conversions counts: the single precision 9.80665f is
    // widened to double, the division is done in double, and only the result is rounded to float.
    EXPECT_EQ(d.DefEo[4], static_cast<float>(11760.0 / static_cast<double>(9.80665f) * 100.0));
    EXPECT_EQ(d.SimpleDeflLimitLong, 2.0f);
    EXPECT_EQ(d.SimpleDeflLimitShort, 3.0f);
    EXPECT_EQ(d.SimpleSpanRatioLong, 300);
    EXPECT_EQ(d.SimpleSpanRatioShort, 200);
    EXPECT_EQ(d.CantDeflLimitLong, 2.5f);
    EXPECT_EQ(d.CantDeflLimitShort, 3.5f);
    EXPECT_EQ(d.CantSpanRatioLong, 250);
    EXPECT_EQ(d.CantSpanRatioShort, 170);
    EXPECT_EQ(d.DefUnitMode, 3);
    EXPECT_EQ(d.DefReportTitle, "梁桁断面算定結果");
    EXPECT_EQ(d.DefPageNumbering, 2);
    EXPECT_EQ(d.DefStartPage, 1);
    EXPECT_EQ(d.DefVersion, 0);
}

// One marker value decides for a whole group: the first element for each per-class array, the page
// numbering for the report settings. Single numbers are judged one by one.
TEST(Defaults, FillReplacesOnlyWhatIsMissing) {
    DefaultData d;
    d.DefEffZ = 70;
    d.DefCb = 0.9f;
    d.DefFbo[0] = 0;  // the first value empty: all eight refilled
    d.DefFbo[3] = 12.5f;
    d.DefFso[0] = 7.0f;  // the first value set: the others stay 0
    d.CantSpanRatioShort = 150;
    d.DefUnitMode = 1;
    d.DefPageNumbering = 1;
    d.DefStartPage = 5;
    d.DefReportTitle = "";
    d.DefSpeciesName[2] = "my";
    d.DefVersion = 206;
    FillDefaults(d, 206);
    DefaultData b = BuiltInDefaults();
    EXPECT_EQ(d.DefEffZ, 70);
    EXPECT_EQ(d.DefEffEoLong, 50);
    EXPECT_EQ(d.DefCb, 0.9f);
    EXPECT_EQ(d.DefCf, 1.0f);
    // The 12.5 set in the fourth place is lost, because the empty first element has the whole
    // array replaced.
    EXPECT_EQ(d.DefFbo, b.DefFbo);
    EXPECT_EQ(d.DefFso[0], 7.0f);
    EXPECT_EQ(d.DefFso[1], 0.0f);
    EXPECT_EQ(d.DefEo, b.DefEo);
    EXPECT_EQ(d.CantSpanRatioShort, 150);
    EXPECT_EQ(d.CantSpanRatioLong, 250);
    EXPECT_EQ(d.DefUnitMode, 3);  // always
    EXPECT_EQ(d.DefPageNumbering, 1);  // set: the report settings are kept, even an empty title
    EXPECT_EQ(d.DefStartPage, 5);
    EXPECT_EQ(d.DefReportTitle, "");
    EXPECT_EQ(d.DefSpeciesName[2], "my");  // same version: kept
    EXPECT_EQ(d.DefSpeciesName[0], "べいまつ");

    d.DefVersion = 205;  // written by an older program: its species names are replaced
    FillDefaults(d, 206);
    EXPECT_EQ(d.DefSpeciesName[2], "べいつが");
}

// All eight species names of four full-width characters and the built-in title.
DefaultData LayoutExample() {
    DefaultData d = BuiltInDefaults();
    // Four characters of two bytes each make 8 bytes in code page 932. With its two-byte length a
    // name takes 10 bytes, so the eight names fill offsets 4 to 83.
    for (auto& n : d.DefSpeciesName) n = "ひのき材";
    return d;
}

TEST_F(DefaultsFile, WrittenFileMatchesTheLayoutByteForByte) {
    DefaultData d = LayoutExample();
    d.DefClass = 6;
    d.DefSpeciesIndex = 1;
    d.DefShortTerm = 1;
    d.SimpleSpanRatioShort = 222;
    ASSERT_EQ(WriteDefaults(d, file_, 206), SaveStatus::Ok);
    // WriteDefaults stores the given version in the caller's record too; without that the
    // comparison of back with d below would fail, as the built-in version is 0.
    EXPECT_EQ(d.DefVersion, 206);
    const std::string bytes = ReadRaw();
    // The fixed 184 bytes are 4 before the names, 8 × 2 for their lengths, 156 for the second
    // group, 2 for the title length and 6 after the title.
    ASSERT_EQ(bytes.size(), 264u);  // 184 + 8 × 8 + 16

    EXPECT_EQ(At<int16_t>(bytes, 0), 6);
    EXPECT_EQ(At<int16_t>(bytes, 2), 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At<uint16_t>(bytes, 4 + 10 * i), 8);
        EXPECT_EQ(bytes.substr(6 + 10 * i, 8), Utf8ToCp932("ひのき材"));
    }
    const size_t g = 84;  // first byte after the eighth species name
    EXPECT_EQ(At<int32_t>(bytes, g + 0), 50);
    EXPECT_EQ(At<int32_t>(bytes, g + 4), 100);
    EXPECT_EQ(At<int32_t>(bytes, g + 8), 80);
    EXPECT_EQ(At<int32_t>(bytes, g + 12), 80);
    EXPECT_EQ(At<float>(bytes, g + 16), 1.0f);
    EXPECT_EQ(At<float>(bytes, g + 20), 1.0f);
    EXPECT_EQ(At<int16_t>(bytes, g + 24), 1);
    // The three arrays follow one another, 32 bytes each: 26 to 57, 58 to 89 and 90 to 121, which
    // puts the next field at 122.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(At<float>(bytes, g + 26 + 4 * i), d.DefFbo[i]);
        EXPECT_EQ(At<float>(bytes, g + 58 + 4 * i), d.DefFso[i]);
        EXPECT_EQ(At<float>(bytes, g + 90 + 4 * i), d.DefEo[i]);
    }
    EXPECT_EQ(At<float>(bytes, g + 122), 2.0f);
    EXPECT_EQ(At<float>(bytes, g + 126), 3.0f);
    EXPECT_EQ(At<int32_t>(bytes, g + 130), 300);
    EXPECT_EQ(At<int32_t>(bytes, g + 134), 222);
    EXPECT_EQ(At<float>(bytes, g + 138), 2.5f);
    EXPECT_EQ(At<float>(bytes, g + 142), 3.5f);
    EXPECT_EQ(At<int32_t>(bytes, g + 146), 250);
    EXPECT_EQ(At<int32_t>(bytes, g + 150), 170);
    EXPECT_EQ(At<int16_t>(bytes, g + 154), 3);
    EXPECT_EQ(At<uint16_t>(bytes, g + 156), 16);
    EXPECT_EQ(bytes.substr(g + 158, 16), Utf8ToCp932("梁桁断面算定結果"));
    // 174 is 156 for the group, 2 for the title length and 16 for the title, so t is 258 and six
    // bytes remain.
    const size_t t = g + 174;  // first byte after the title
    EXPECT_EQ(At<int16_t>(bytes, t + 0), 2);
    EXPECT_EQ(At<int16_t>(bytes, t + 2), 1);
    // The last two bytes are the version number 206.
    EXPECT_EQ(bytes.substr(t + 4), std::string("\xCE\x00", 2));

    DefaultData back;
    EXPECT_TRUE(ReadDefaults(back, file_).ok());
    EXPECT_EQ(back, d);
    EXPECT_EQ(DefaultDataBytes(back), bytes);
}

// The layout of the file. Offsets of the first group count from the start
// of the file, of the second from the first byte after the eighth species
// name, of the third from the first byte after the report title.
using layout::Encoding;

// The rows point into d, so a table must not outlive the record it was made from.
layout::Table BeforeSpeciesNames(DefaultData& d) {
    return {{"DefClass", 0, Encoding::Integer, &d.DefClass},
            {"DefSpeciesIndex", 2, Encoding::Integer, &d.DefSpeciesIndex}};
}
// Two 2-byte integers come first.
constexpr size_t SpeciesNamesAt = 4;

layout::Table AfterSpeciesNames(DefaultData& d) {
    layout::Table rows = {
        {"DefEffEoLong", 0, Encoding::Long, &d.DefEffEoLong},
        {"DefEffEoShort", 4, Encoding::Long, &d.DefEffEoShort},
        {"DefEffZ", 8, Encoding::Long, &d.DefEffZ},
        {"DefEffA", 12, Encoding::Long, &d.DefEffA},
        {"DefCf", 16, Encoding::Single, &d.DefCf},
        {"DefCb", 20, Encoding::Single, &d.DefCb},
        {"DefShortTerm", 24, Encoding::Integer, &d.DefShortTerm},
        {"SimpleDeflLimitLong", 122, Encoding::Single, &d.SimpleDeflLimitLong},
        {"SimpleDeflLimitShort", 126, Encoding::Single, &d.SimpleDeflLimitShort},
        {"SimpleSpanRatioLong", 130, Encoding::Long, &d.SimpleSpanRatioLong},
        {"SimpleSpanRatioShort", 134, Encoding::Long, &d.SimpleSpanRatioShort},
        {"CantDeflLimitLong", 138, Encoding::Single, &d.CantDeflLimitLong},
        {"CantDeflLimitShort", 142, Encoding::Single, &d.CantDeflLimitShort},
        {"CantSpanRatioLong", 146, Encoding::Long, &d.CantSpanRatioLong},
        {"CantSpanRatioShort", 150, Encoding::Long, &d.CantSpanRatioShort},
        {"DefUnitMode", 154, Encoding::Integer, &d.DefUnitMode},
    };
    // Labels count classes from 1, array elements from 0. For c = 7 the DefFbo row is at 26 + 28 =
    // 54 and ends at 58, where DefFso begins.
    for (size_t c = 0; c < static_cast<size_t>(SpeciesClassCount); ++c) {
        const std::string cls = "[" + std::to_string(c + 1) + "]";
        rows.push_back({"DefFbo" + cls, 26 + 4 * c, Encoding::Single, &d.DefFbo[c]});
        rows.push_back({"DefFso" + cls, 58 + 4 * c, Encoding::Single, &d.DefFso[c]});
        rows.push_back({"DefEo" + cls, 90 + 4 * c, Encoding::Single, &d.DefEo[c]});
    }
    return rows;
}
// Offset of the title's two-byte length, not of its text; it follows DefUnitMode at 154.
constexpr size_t ReportTitleAt = 156;

layout::Table AfterReportTitle(DefaultData& d) {
    return {{"DefPageNumbering", 0, Encoding::Integer, &d.DefPageNumbering},
            {"DefStartPage", 2, Encoding::Integer, &d.DefStartPage},
            {"DefVersion", 4, Encoding::Integer, &d.DefVersion}};
}
constexpr size_t AfterReportTitleBytes = 6;

TEST_F(DefaultsFile, EveryFieldSitsAtItsOffsetOfTheLayout) {
    // Every field holds a value no other field holds.
    DefaultData d;
    // One generator serves all three groups, so that values differ between groups as well as
    // within them.
    layout::DistinctValues values;
    values.Fill(BeforeSpeciesNames(d));
    // Each name has a different length: class c gives c + 5 bytes in code page 932, from 6 to 13.
    // A reader or writer assuming a fixed name size would miss the later offsets.
    for (int c = 1; c <= SpeciesClassCount; ++c)
        d.DefSpeciesName[c - 1] = std::string(static_cast<size_t>(c), 'S') + "樹種" + std::to_string(c);
    values.Fill(AfterSpeciesNames(d));
    d.DefReportTitle = "既定の題 T";
    values.Fill(AfterReportTitle(d));
    const std::string bytes = DefaultDataBytes(d);

    layout::ExpectAt(bytes, 0, BeforeSpeciesNames(d), "first group");
    size_t at = SpeciesNamesAt;
    for (int c = 1; c <= SpeciesClassCount; ++c) {
        const std::string name = Utf8ToCp932(d.DefSpeciesName[c - 1]);
        layout::ExpectStringAt(bytes, at, name, "DefSpeciesName[" + std::to_string(c) + "]");
        // The step uses the converted size, since the two kanji take 4 bytes in code page 932 but
        // 6 in UTF-8.
        at += 2 + name.size();
    }
    layout::ExpectAt(bytes, at, AfterSpeciesNames(d), "second group");
    const std::string title = Utf8ToCp932(d.DefReportTitle);
    layout::ExpectStringAt(bytes, at + ReportTitleAt, title, "DefReportTitle");
    at += ReportTitleAt + 2 + title.size();
    layout::ExpectAt(bytes, at, AfterReportTitle(d), "third group");
    // Nothing may follow the version: 96 bytes up to the second group, 156 + 2 + 10 for that group
    // and the title, and 6 at the end make 270.
    EXPECT_EQ(bytes.size(), at + AfterReportTitleBytes);

    // The reader takes every field from the same place.
    WriteRaw(bytes);
    DefaultData back;
    ASSERT_TRUE(ReadDefaults(back, file_).ok());
    EXPECT_EQ(back, d);
}

TEST(Defaults, FileBuiltFromTheLayoutReadsAndWritesBackByteForByte) {
    const std::filesystem::path file = std::filesystem::path(QUIMRYS_TEST_DATA) / "materials" / "other_limits.Def";
    const std::string bytes = ReadWholeFile(file).bytes;
    // 184 fixed bytes, 58 for the species names and 16 for the title.
    ASSERT_EQ(bytes.size(), 258u);
    DefaultData d;
    ASSERT_TRUE(ReadDefaults(d, file).ok());
    DefaultData expected = BuiltInDefaults();
    expected.SimpleDeflLimitLong = 1.5f;
    expected.SimpleSpanRatioLong = 200;
    expected.SimpleSpanRatioShort = 150;
    expected.DefVersion = 206;
    EXPECT_EQ(d, expected);  // the per-class values converted exactly as the built-in ones
    EXPECT_EQ(DefaultDataBytes(d), bytes);
}

TEST_F(DefaultsFile, CompleteFileIsTakenAsItIsWithoutFilling) {
    DefaultData d = BuiltInDefaults();
    d.SimpleDeflLimitLong = 0;  // a zero written on purpose stays zero
    d.DefUnitMode = 1;
    d.DefSpeciesName[1] = "";
    ASSERT_EQ(WriteDefaults(d, file_, 100), SaveStatus::Ok);  // written by an older program
    // Starts from non-zero values, so the zero limit and the empty name can only come from the
    // file.
    DefaultData back = BuiltInDefaults();
    // The version stored is 100 and the program's is 206, yet the empty name survives: a whole
    // file does not go through the replacement of older species names.
    ASSERT_TRUE(ReadDefaults(back, file_, 206).ok());
    EXPECT_EQ(back, d);
}

TEST_F(DefaultsFile, MissingFileGivesTheBuiltInValues) {
    DefaultData d;
    const DefaultsResult r = ReadDefaults(d, file_);
    EXPECT_EQ(r.status, DefaultsStatus::NotFound);
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(d, BuiltInDefaults());
}

TEST_F(DefaultsFile, TruncatedFileIsReadAsFarAsItGoesAndCompleted) {
    DefaultData d = LayoutExample();
    d.DefClass = 3;
    d.DefEffEoLong = 40;
    d.SimpleDeflLimitLong = 9.0f;
    d.SimpleDeflLimitShort = 8.0f;
    d.DefStartPage = 7;
    d.DefReportTitle = "題";
    ASSERT_EQ(WriteDefaults(d, file_, 206), SaveStatus::Ok);
    const std::string full = ReadRaw();
    const DefaultData builtIn = BuiltInDefaults();

    // Cuts the file at every length short of the full one, so each field is at some point missing,
    // split or just complete.
    for (size_t len = 0; len < full.size(); ++len) {
        WriteRaw(full.substr(0, len));
        DefaultData back = d;  // what was in memory is not kept
        ASSERT_EQ(ReadDefaults(back, file_).status, DefaultsStatus::Short) << len;
        // Missing fields are filled; what was read is kept.
        EXPECT_EQ(back.DefClass, len >= 2 ? 3 : 0) << len;
        // A field counts as read only when its last byte is there: this one starts at 84 and takes
        // four bytes, so 87 bytes still give the built-in 50.
        EXPECT_EQ(back.DefEffEoLong, len >= 84 + 4 ? 40 : 50) << len;
        EXPECT_EQ(back.SimpleDeflLimitLong, len >= 84 + 126 ? 9.0f : 2.0f) << len;
        EXPECT_EQ(back.SimpleDeflLimitShort, len >= 84 + 130 ? 8.0f : 3.0f) << len;
        EXPECT_EQ(back.SimpleSpanRatioLong, 300) << len;
        EXPECT_EQ(back.DefUnitMode, 3) << len;
        // The version was not read, so the species names are the built-in ones.
        EXPECT_EQ(back.DefSpeciesName, builtIn.DefSpeciesName) << len;
        EXPECT_NE(back.DefPageNumbering, 0) << len;
        // The version is the last two bytes, so every shortened file lacks at least one of them.
        EXPECT_EQ(back.DefVersion, 0) << len;
    }
}

TEST_F(DefaultsFile, StringLengthsPastTheEndNeverReadOutOfBounds) {
    // Class, index, then a species name announcing 65535 bytes of which 3 follow.
    WriteRaw(std::string("\x01\x00\x00\x00\xFF\xFF" "abc", 9));
    DefaultData d;
    EXPECT_EQ(ReadDefaults(d, file_).status, DefaultsStatus::Short);
    // The class stands before the bad length and is kept.
    EXPECT_EQ(d.DefClass, 1);
    EXPECT_EQ(d.DefSpeciesName, BuiltInDefaults().DefSpeciesName);

    // A complete record followed by a title length running past the end.
    std::string bytes = DefaultDataBytes(BuiltInDefaults());
    bytes.resize(84 + 156);
    bytes += std::string("\xF0\xFF" "x", 3);
    WriteRaw(bytes);
    DefaultData e;
    EXPECT_EQ(ReadDefaults(e, file_).status, DefaultsStatus::Short);
    EXPECT_EQ(e.DefReportTitle, "梁桁断面算定結果");  // page numbering missing: title refilled
}

TEST_F(DefaultsFile, RandomBytesNeverReadOutOfBounds) {
    // The fixed seed gives the same byte sequences on every run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    const std::string valid = DefaultDataBytes(BuiltInDefaults());
    for (int round = 0; round < 300; ++round) {
        std::string bytes = valid;
        // Lengths run from 0 to 39 bytes beyond the valid record; added bytes are zero.
        bytes.resize(random() % (valid.size() + 40));
        for (int k = 0; k < 6 && !bytes.empty(); ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        WriteRaw(bytes);
        DefaultData d;
        const bool whole = ReadDefaults(d, file_).ok();
        // 184 bytes is the size of a record whose nine strings are all empty. From there on,
        // damaged bytes can still form a whole record, so neither outcome is demanded.
        if (bytes.size() < 184) {
            EXPECT_FALSE(whole) << bytes.size();  // no record fits
        }
        if (!whole) {
            EXPECT_EQ(d.DefUnitMode, 3);  // completed by the built-in values
        }
    }
}

TEST_F(DefaultsFile, FailedWriteIsReportedAndLeavesTheOldFile) {
    DefaultData d = BuiltInDefaults();
    // The parent folder does not exist, and the write reports this rather than creating it.
    EXPECT_NE(WriteDefaults(d, dir_ / "missing folder" / files::DefaultData, 206), SaveStatus::Ok);

    ASSERT_EQ(WriteDefaults(d, file_, 206), SaveStatus::Ok);
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no read-only folders: their read-only attribute does not keep files out";
#endif
    const std::string before = ReadRaw();
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Differs from the 80 on disk, so a write that got through would change the bytes.
    d.DefEffZ = 60;
    SaveResult s = WriteDefaults(d, file_, 206);
    // Restored before the skip and the check below, either of which may end the test, so that
    // TearDown can delete the folder.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    if (s == SaveStatus::Ok) GTEST_SKIP() << "running with rights that ignore a read-only folder";
    EXPECT_EQ(ReadRaw(), before);
}

TEST_F(DefaultsFile, RunDefaultsComeFromTheNamedFileTheProgramFolderOrTheBuiltInValues) {
    DefaultData other = BuiltInDefaults();
    other.SimpleSpanRatioLong = 500;
    const std::filesystem::path named = dir_ / "other.Def";
    // This also sets other's version to 206, which the later comparison with the loaded record
    // needs.
    ASSERT_EQ(WriteDefaults(other, named, 206), SaveStatus::Ok);

    DefaultData d;
    DefaultsSource source{};
    // No file beside the program: the built-in values.
    EXPECT_TRUE(LoadRunDefaults(d, {}, dir_, &source).ok());
    EXPECT_EQ(source, DefaultsSource::BuiltIn);
    EXPECT_EQ(d, BuiltInDefaults());

    // The program folder's file, even a short one, as the program reads it.
    DefaultData installed = BuiltInDefaults();
    installed.CantSpanRatioLong = 123;
    ASSERT_EQ(WriteDefaults(installed, file_, 206), SaveStatus::Ok);
    EXPECT_TRUE(LoadRunDefaults(d, {}, dir_, &source).ok());
    EXPECT_EQ(source, DefaultsSource::ProgramFolder);
    EXPECT_EQ(d.CantSpanRatioLong, 123);
    // 100 bytes end well before CantSpanRatioLong, so 123 is gone and the built-in 250 takes its
    // place, while the load still succeeds.
    WriteRaw(ReadRaw().substr(0, 100));
    EXPECT_TRUE(LoadRunDefaults(d, {}, dir_, &source).ok());
    EXPECT_EQ(d.CantSpanRatioLong, 250);

    // A named file wins, and must be whole.
    EXPECT_TRUE(LoadRunDefaults(d, named, dir_, &source).ok());
    EXPECT_EQ(source, DefaultsSource::NamedFile);
    EXPECT_EQ(d, other);
    // The same shortened file that was accepted from the program folder is refused when it is
    // named.
    const DefaultsResult shortFile = LoadRunDefaults(d, file_, dir_, &source);
    EXPECT_EQ(shortFile.status, DefaultsStatus::Short);
    EXPECT_FALSE(shortFile.problem.empty());
    // A missing named file is an error; there is no falling back to the program folder.
    EXPECT_EQ(LoadRunDefaults(d, dir_ / "missing.Def", dir_, &source).status, DefaultsStatus::NotFound);
}

} // namespace
} // namespace rys
