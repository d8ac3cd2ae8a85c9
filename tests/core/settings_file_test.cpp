/*
 * Exercises the recent-files list in memory and the settings file on disk, which holds the data
 * folder, the job path and a counted history under three bracketed headings. The fixture gives
 * each test a temporary folder in which the file does not exist until the test writes it, either
 * through WriteSettings or as raw bytes. Reading overlays a Settings object: what the file
 * supplies replaces the old value and what it lacks stays, so the tests fill fields beforehand to
 * tell the two apart.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "base/codepage.h"
#include "base/program_files.h"

namespace rys {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time out of each other's
        // folder, which TearDown deletes whole.
        dir_ = std::filesystem::temp_directory_path() /
               ("settings_file_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / files::Settings;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteRaw(const std::string& bytes) {
        // Binary mode keeps the line ends exactly as the test spells them, on Windows too. The
        // stream closes on return, so the bytes are in the file before ReadSettings opens it.
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

// Both ends count: Paths(1, 10) gives ten paths, in rising order.
std::vector<std::string> Paths(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back("C:\\data\\job" + std::to_string(i) + ".Rys");
    return v;
}

TEST(History, MovesAKnownPathToTheTopAndDropsTheEleventh) {
    std::vector<std::string> h;
    // The placeholder name of a job without a file is not a path and never enters the list.
    AddToHistory(h, "新規データ");
    EXPECT_TRUE(h.empty());

    for (const std::string& p : Paths(1, 10)) AddToHistory(h, p);
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h.front(), "C:\\data\\job10.Rys");
    EXPECT_EQ(h.back(), "C:\\data\\job1.Rys");

    // An entry already listed moves to the top; nothing is added.
    AddToHistory(h, "  C:\\data\\job4.Rys ");
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h[0], "C:\\data\\job4.Rys");
    EXPECT_EQ(h[1], "C:\\data\\job10.Rys");
    EXPECT_EQ(h[7], "C:\\data\\job3.Rys");
    EXPECT_EQ(h[9], "C:\\data\\job1.Rys");

    // An eleventh different path pushes the oldest out.
    AddToHistory(h, "C:\\data\\job11.Rys");
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h[0], "C:\\data\\job11.Rys");
    EXPECT_EQ(h[1], "C:\\data\\job4.Rys");
    EXPECT_EQ(h[9], "C:\\data\\job2.Rys");

    // The comparison is by exact text: case counts.
    AddToHistory(h, "c:\\data\\job11.rys");
    EXPECT_EQ(h[0], "c:\\data\\job11.rys");
    EXPECT_EQ(h[1], "C:\\data\\job11.Rys");
}

TEST_F(SettingsFile, WritesTheLayoutAndReadsItBack) {
    Settings s;
    s.DataDir = "C:\\データ";
    s.JobPath = "C:\\データ\\二階.Rys";
    AddToHistory(s.History, "C:\\データ\\一階.Rys");
    AddToHistory(s.History, s.JobPath);
    ASSERT_EQ(WriteSettings(s, file_), SaveStatus::Ok);
    // The text is stored in code page 932 with CRLF line ends, so the UTF-8 literal is converted
    // before comparing. The job added last comes first in the history.
    EXPECT_EQ(ReadWholeFile(file_).bytes,
              Utf8ToCp932("[DataDir]\r\nC:\\データ\r\n[DataName]\r\nC:\\データ\\二階.Rys\r\n[DataHistory]\r\n2\r\n"
                          "C:\\データ\\二階.Rys\r\nC:\\データ\\一階.Rys\r\n"));

    Settings back;
    ASSERT_TRUE(ReadSettings(back, file_).ok());
    EXPECT_EQ(back.DataDir, s.DataDir);
    EXPECT_EQ(back.JobPath, s.JobPath);
    EXPECT_EQ(back.History, s.History);

    Settings empty;
    empty.JobPath = "新規データ";
    ASSERT_EQ(WriteSettings(empty, file_), SaveStatus::Ok);
    // An empty folder still takes up its line, which keeps the value lines in place, and an empty
    // history is written as a count of 0.
    EXPECT_EQ(ReadWholeFile(file_).bytes,
              Utf8ToCp932("[DataDir]\r\n\r\n[DataName]\r\n新規データ\r\n[DataHistory]\r\n0\r\n"));
}

TEST_F(SettingsFile, MissingFileChangesNothing) {
    Settings s;
    s.DataDir = "D:\\x";
    s.History = {"a"};
    EXPECT_FALSE(ReadSettings(s, file_).ok());
    EXPECT_EQ(s.DataDir, "D:\\x");
    EXPECT_EQ(s.History, std::vector<std::string>{"a"});
}

TEST_F(SettingsFile, HostileCountsTakeTheLinesThatAreThere) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> history;
    };
    const std::string head = "[DataDir]\r\n  C:\\d  \r\n[DataName]\r\nC:\\d\\j.Rys\r\n[DataHistory]\r\n";
    std::string twelve;
    for (const std::string& p : Paths(1, 12)) twelve += p + "\r\n";
    // A count that is present replaces the history even when it is negative or no number, leaving
    // it empty; only a missing count line leaves "kept" alone. A million is held to the list's ten
    // entries, taken from the top of the file. The last case also shows that a final line without
    // a line end counts.
    const Case cases[] = {
        {"count larger than the lines", head + "5\r\nC:\\a.Rys\r\n C:\\b.Rys \r\n", {"C:\\a.Rys", "C:\\b.Rys"}},
        {"negative count", head + "-3\r\nC:\\a.Rys\r\n", {}},
        {"count of a million", head + "1000000\r\n" + twelve, Paths(1, 10)},
        {"count not a number", head + "many\r\nC:\\a.Rys\r\n", {}},
        {"count line missing", head, {"kept"}},
        {"LF-only lines", "[DataDir]\nC:\\d\n[DataName]\nC:\\d\\j.Rys\n[DataHistory]\n1\nC:\\a.Rys", {"C:\\a.Rys"}},
    };
    for (const Case& c : cases) {
        WriteRaw(c.text);
        Settings s;
        s.History = {"kept"};
        ASSERT_TRUE(ReadSettings(s, file_).ok()) << c.what;
        EXPECT_EQ(s.DataDir, "C:\\d") << c.what;
        EXPECT_EQ(s.JobPath, "C:\\d\\j.Rys") << c.what;
        EXPECT_EQ(s.History, c.history) << c.what;
    }

    // A file of fewer lines sets what it holds.
    WriteRaw("[DataDir]\r\nC:\\only");
    Settings s;
    s.JobPath = "新規データ";
    ASSERT_TRUE(ReadSettings(s, file_).ok());
    EXPECT_EQ(s.DataDir, "C:\\only");
    EXPECT_EQ(s.JobPath, "新規データ");
}

// A file of any size reads: the whole lines within the limit count, a line
// the limit cuts does not, and what lies beyond is never looked at.
TEST_F(SettingsFile, ALargerFileReadsItsWholeLinesWithinTheLimit) {
    const std::string head = "[DataDir]\r\nC:\\d\r\n[DataName]\r\nC:\\d\\j.Rys\r\n[DataHistory]\r\n3\r\nC:\\a.Rys\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> history;
    };
    // This line starts within the limit and ends beyond it, so neither it nor the path after it
    // may be taken, although the count promises three.
    const std::string cut = "C:\\" + std::string(MaxSettingsBytes, 'x') + "\r\nC:\\c.Rys\r\n";
    // The 2 is the closing CRLF: head, filler and line end together make exactly MaxSettingsBytes,
    // so the filler line is the last whole one.
    const std::string exact = head + std::string(MaxSettingsBytes - head.size() - 2, 'b') + "\r\n";
    const Case cases[] = {
        {"a recent file cut by the limit", head + cut, {"C:\\a.Rys"}},
        {"the limit at a line end", exact + "C:\\c.Rys\r\n", {"C:\\a.Rys", std::string(MaxSettingsBytes - head.size() - 2, 'b')}},
        {"a file of the limit", exact, {"C:\\a.Rys", std::string(MaxSettingsBytes - head.size() - 2, 'b')}},
        {"padding after the values", head + "C:\\b.Rys\r\nC:\\c.Rys\r\n" + std::string(3 * MaxSettingsBytes, ' '),
         {"C:\\a.Rys", "C:\\b.Rys", "C:\\c.Rys"}},
    };
    for (const Case& c : cases) {
        WriteRaw(c.text);
        Settings s;
        ASSERT_TRUE(ReadSettings(s, file_).ok()) << c.what;
        EXPECT_EQ(s.DataDir, "C:\\d") << c.what;
        EXPECT_EQ(s.JobPath, "C:\\d\\j.Rys") << c.what;
        EXPECT_EQ(s.History, c.history) << c.what;
    }

    // A data folder line longer than the limit: nothing after it is sound.
    WriteRaw("[DataDir]\r\n" + std::string(2 * MaxSettingsBytes, 'd') + "\r\n[DataName]\r\nC:\\j.Rys\r\n");
    Settings s;
    s.DataDir = "kept";
    s.JobPath = "新規データ";
    ASSERT_TRUE(ReadSettings(s, file_).ok());
    EXPECT_EQ(s.DataDir, "kept");
    EXPECT_EQ(s.JobPath, "新規データ");
}

} // namespace
} // namespace rys
