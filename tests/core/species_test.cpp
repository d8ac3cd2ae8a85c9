/*
 * Tests the name lists kept for eight species classes, the text file that stores them, and the
 * material values a class gives to a member. The file tests use a scratch path where no file
 * exists yet. They either write bytes by hand and read them into a SpeciesNameTable, or let the
 * code under test write the table and then check the result. A class whose count is 0 takes its
 * built-in names and triggers a write, and the next call returns the list. Class numbers run from
 * 1 to 8, while the table's rows start at 0.
 */
#include "materials/species.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>

#include "base/codepage.h"
#include "base/file_io.h"
#include "base/program_files.h"
#include "materials/default_data_file.h"
#include "model/class_values.h"

namespace rys {
namespace {

class SpeciesFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // directory, which TearDown deletes whole.
        dir_ = std::filesystem::temp_directory_path() /
               ("species_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / files::SpeciesTable;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteRaw(const std::string& bytes) {
        // Binary mode matters on Windows, where text mode would turn each \n into \r\n and spoil
        // the cases with LF-only or broken line ends.
        std::ofstream out(file_, std::ios::binary);
        out << bytes;
    }
    std::string ReadRaw() { return ReadWholeFile(file_).bytes; }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

// The count is used directly as an iterator offset, so it must lie between 0 and the row's length.
std::vector<std::string> NamesOf(const SpeciesNameTable& t, int cls) {
    return std::vector<std::string>(t.Names[cls - 1].begin(), t.Names[cls - 1].begin() + t.Count[cls - 1]);
}

TEST(SpeciesClasses, LabelsAndSectionLookupCoverEightClassesOnly) {
    EXPECT_EQ(SpeciesClassLabel(5), "ﾕｰｻﾞｰ1");
    EXPECT_EQ(SpeciesClassDialogLabel(6), "ユーザー２");
    EXPECT_EQ(SpeciesSectionLabel(1), "[Ｉ種]");
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(SpeciesClassOfSection(SpeciesSectionLabel(c)), c);
    EXPECT_EQ(SpeciesClassOfSection("[I種]"), 0);  // half-width I is not the label of class 1
    EXPECT_EQ(SpeciesClassLabel(0), "");
    EXPECT_EQ(SpeciesClassLabel(9), "");
    EXPECT_TRUE(BuiltInSpeciesNames(9).empty());
    EXPECT_EQ(BuiltInSpeciesNames(4).size(), 7u);
    // The default species of every class is one of its built-in names.
    for (int c = 1; c <= 8; ++c) {
        auto names = BuiltInSpeciesNames(c);
        EXPECT_NE(std::find(names.begin(), names.end(), DefaultSpeciesName(c)), names.end()) << c;
    }
}

TEST(ClassMaterial, OverridesAboveZeroWinOverTheDefaultData) {
    auto job = std::make_unique<Job>();
    job->Defaults = BuiltInDefaults();
    // These arrays are indexed by the class number itself, so [2] is class 2, unlike the rows of
    // SpeciesNameTable.
    job->ClassFbo[2] = 120.0f;
    job->ClassFso[2] = -1.0f;  // not above 0: no override
    job->CurrentMember = 4;
    job->CurrentClass = 2;
    ApplyClassValues(*job);
    const BeamRecord& b = job->Beam(4);
    EXPECT_EQ(b.Fbo, 120.0f);
    EXPECT_EQ(b.Fso, job->Defaults.DefFso[2]);
    EXPECT_EQ(b.Eo, job->Defaults.DefEo[2]);
    // The expected value is about 79945.75. Neighbouring floats are 0.0078 apart there, so the
    // tolerance leaves room for rounding to float.
    EXPECT_NEAR(b.Eo, 7840 / 9.80665 * 100, 0.01);

    job->CurrentClass = 8;  // no such class: nothing changes
    // The value 1 differs from the 120 stored by the first call, so a repeated store would show
    // up.
    job->Beam(4).Fbo = 1;
    ApplyClassValues(*job);
    EXPECT_EQ(job->Beam(4).Fbo, 1.0f);
    EXPECT_EQ(ClassMaterialValues(*job, -1).Eo, 0.0f);
}

TEST_F(SpeciesFile, FirstFillOfAClassWritesItsBuiltInNamesAndLeavesTheListAlone) {
    SpeciesNameTable table;
    EXPECT_EQ(ReadSpeciesTable(table, file_).status, ReadStatus::NotFound);  // no file: every count 0
    EXPECT_EQ(table, SpeciesNameTable{});

    SpeciesListFill first = FillSpeciesList(table, 3, file_);
    EXPECT_FALSE(first.Names.has_value());  // the list is not changed on this call
    EXPECT_TRUE(first.Wrote);
    EXPECT_EQ(first.WriteStatus, SaveStatus::Ok);
    EXPECT_EQ(NamesOf(table, 3), (std::vector<std::string>{"つが", "べいつが"}));

    // All eight sections are written in class order, even those with no names. Section labels are
    // not the class labels: the fifth is [その他], although SpeciesClassLabel(5) is ﾕｰｻﾞｰ1.
    const std::string expected = Utf8ToCp932(
        "[Ｉ種]\r\n 0 \r\n[II種]\r\n 0 \r\n[III種]\r\n 2 \r\nつが\r\nべいつが\r\n[IV種]\r\n 0 \r\n"
        "[その他]\r\n 0 \r\n[ユーザー２]\r\n 0 \r\n[IIIa種]\r\n 0 \r\n[IIIb種]\r\n 0 \r\n");
    EXPECT_EQ(ReadRaw(), expected);

    SpeciesListFill second = FillSpeciesList(table, 3, file_);
    ASSERT_TRUE(second.Names.has_value());
    EXPECT_EQ(*second.Names, (std::vector<std::string>{"つが", "べいつが"}));
    EXPECT_FALSE(second.Wrote);
}

TEST_F(SpeciesFile, BuiltInTableBeginsAsDocumentedAndReadsBack) {
    SpeciesNameTable table;
    // Each call adds one class to the same table and writes the file again, so the last write
    // holds all eight.
    for (int c = 1; c <= 8; ++c) EXPECT_TRUE(FillSpeciesList(table, c, file_).WriteStatus.ok()) << c;
    const std::string bytes = ReadRaw();
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(bytes.rfind(Utf8ToCp932("[Ｉ種]\r\n 2 \r\nべいまつ\r\nソ連からまつ\r\n[II種]\r\n 3 \r\n"), 0), 0u);

    SpeciesNameTable back;
    ASSERT_TRUE(ReadSpeciesTable(back, file_).ok());
    EXPECT_EQ(back, table);
}

TEST_F(SpeciesFile, NamesAreReadWholeAndTrimmed) {
    WriteRaw(Utf8ToCp932("[II種]\r\n 3 \r\n  ひば, ひのき  \r\nべいひ\r\n\t \r\n[IV種]\r\n 0 \r\n"));
    SpeciesNameTable table;
    table.Count[0] = 5;  // emptied by the read
    ASSERT_TRUE(ReadSpeciesTable(table, file_).ok());
    EXPECT_EQ(table.Count[0], 0);
    EXPECT_EQ(NamesOf(table, 2), (std::vector<std::string>{"ひば, ひのき", "べいひ", ""}));
    EXPECT_EQ(table.Count[3], 0);
    // A " 0 " class gets its built-in names back on its next selection.
    EXPECT_FALSE(FillSpeciesList(table, 4, file_).Names.has_value());
    // Count[3] is class 4, whose seven built-in names replace the 0 just read.
    EXPECT_EQ(table.Count[3], 7);
}

TEST_F(SpeciesFile, HostileCountsAndLabelsStayInBounds) {
    struct Case {
        const char* what;
        std::string text;  // UTF-8, written in code page 932
        std::vector<std::string> classOne;  // names of class 1 after the read
        std::vector<std::string> classTwo;
    };
    std::string sixteen;
    std::vector<std::string> first15;
    for (int i = 1; i <= 16; ++i) sixteen += "n" + std::to_string(i) + "\r\n";
    for (int i = 1; i <= 15; ++i) first15.push_back("n" + std::to_string(i));
    // A count decides how many lines are taken as names, whatever they contain. In the first case
    // the million therefore swallows "[II種]" and " 1 " as names of class 1, and class 2 stays
    // empty. In the second, the sixteenth line is consumed but not kept, so the next line read is
    // the label of class 2. The unknown section likewise skips its two lines, including a
    // valid-looking [Ｉ種].
    const Case cases[] = {
        {"count of a million runs to the end", "[Ｉ種]\r\n 1000000 \r\na\r\nb\r\n[II種]\r\n 1 \r\nc\r\n",
         {"a", "b", "[II種]", "1", "c"}, {}},
        {"sixteen names keep fifteen, the next section stays aligned",
         "[Ｉ種]\r\n 16 \r\n" + sixteen + "[II種]\r\n 1 \r\nc\r\n", first15, {"c"}},
        {"count 1e30", "[Ｉ種]\r\n1e30\r\na\r\n", {"a"}, {}},
        {"non-numeric count reads as 0", "[Ｉ種]\r\nabc\r\n[II種]\r\n 1 \r\nc\r\n", {}, {"c"}},
        {"negative count reads as 0", "[Ｉ種]\r\n -3 \r\n[II種]\r\n 1 \r\nc\r\n", {}, {"c"}},
        {"unknown section skipped with its names", "[X種]\r\n 2 \r\n[Ｉ種]\r\nzz\r\n[Ｉ種]\r\n 1 \r\na\r\n",
         {"a"}, {}},
        {"label as last line", "[Ｉ種]\r\n 1 \r\na\r\n[II種]", {"a"}, {}},
        {"LF-only lines and no final line end", "[Ｉ種]\n 1 \na\n[II種]\n 1 \nc", {"a"}, {"c"}},
        {"empty file", "", {}, {}},
    };
    for (const Case& c : cases) {
        WriteRaw(Utf8ToCp932(c.text));
        SpeciesNameTable table;
        EXPECT_TRUE(ReadSpeciesTable(table, file_).ok()) << c.what;
        EXPECT_EQ(NamesOf(table, 1), c.classOne) << c.what;
        EXPECT_EQ(NamesOf(table, 2), c.classTwo) << c.what;
    }

    // Bytes that are no code page 932 text at all.
    WriteRaw(std::string("\x81\x00\xff\r\x9f\r\n\x81", 8));
    // The explicit length of 8 keeps the zero byte and what follows it; a bare literal would end
    // there.
    SpeciesNameTable table;
    EXPECT_TRUE(ReadSpeciesTable(table, file_).ok());
    EXPECT_EQ(table, SpeciesNameTable{});
}

TEST_F(SpeciesFile, WriteFailureIsReportedAndTheTableStillFilled) {
    SpeciesNameTable table;
    // The missing parent folder makes the write fail, while the names still reach the table in
    // memory.
    SpeciesListFill fill = FillSpeciesList(table, 1, dir_ / "no such folder" / files::SpeciesTable);
    EXPECT_TRUE(fill.Wrote);
    EXPECT_NE(fill.WriteStatus, SaveStatus::Ok);
    EXPECT_EQ(table.Count[0], 2);
}

TEST_F(SpeciesFile, OutOfRangeCountsAreWrittenClamped) {
    SpeciesNameTable table;
    table.Count[0] = 99;
    table.Count[1] = -4;
    // Every slot is filled so that the clamped count has a name for each line it announces.
    for (auto& n : table.Names[0]) n = "x";
    ASSERT_EQ(WriteSpeciesTable(table, file_), SaveStatus::Ok);
    SpeciesNameTable back;
    ASSERT_TRUE(ReadSpeciesTable(back, file_).ok());
    EXPECT_EQ(back.Count[0], 15);
    EXPECT_EQ(back.Count[1], 0);
    EXPECT_EQ(FillSpeciesList(table, 0, file_).Names, std::nullopt);
    EXPECT_FALSE(FillSpeciesList(table, 9, file_).Wrote);
}

} // namespace
} // namespace rys
