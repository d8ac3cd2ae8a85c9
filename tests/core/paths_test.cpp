/*
 * Checks how paths are taken apart and how files are looked up. One group of helpers splits text
 * at backslashes on every platform, the native group uses the platform's separator, and the lookup
 * tests work on real files in a temporary folder made anew for each test. Names with Japanese
 * characters run through all three groups, to show that characters are not cut into bytes.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/file_io.h"

namespace rys {
namespace {

struct PathCase {
    const char* path;
    // An absent value differs from an empty one: a path ending in a backslash has an empty file
    // name, while an empty path has none at all.
    std::optional<std::string> fileName;
    std::optional<std::string> baseName;
    const char* drive;
};

class PathHelpersTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathHelpersTest, TakeTheBackslashPathApart) {
    const PathCase& c = GetParam();
    EXPECT_EQ(FileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(BaseNameOf(c.path), c.baseName) << c.path;
    EXPECT_EQ(DriveOf(c.path), c.drive) << c.path;
}

// The base name ends at the last full stop of the whole path, even one in a folder name: C:\a.d\b
// is cut to C:\a, which gives "a". The drive is simply the first character, so "b.Rys" gives "b".
INSTANTIATE_TEST_SUITE_P(Cases, PathHelpersTest, ::testing::Values(
    PathCase{R"(C:\a\b.Rys)", "b.Rys", "b", "C"},
    PathCase{"b.Rys", "b.Rys", "b", "b"},
    PathCase{R"(C:\a\)", "", std::nullopt, "C"},
    PathCase{"", std::nullopt, std::nullopt, ""},
    PathCase{R"(C:\a\b)", "b", std::nullopt, "C"},
    PathCase{R"(C:\a.d\b)", "b", "a", "C"},             // the last full stop of the whole path
    PathCase{R"(C:\a\b.tar.Rys)", "b.tar.Rys", "b.tar", "C"},
    PathCase{R"(D:\データ\梁.Rys)", "梁.Rys", "梁", "D"},
    PathCase{"/home/u/b.Rys", "/home/u/b.Rys", "/home/u/b", "/"},  // "/" does not separate
    PathCase{".Rys", ".Rys", std::nullopt, "."},
    PathCase{"データ.Rys", "データ.Rys", "データ", "デ"}));

TEST(NativePathHelpers, UseThePlatformSeparator) {
    EXPECT_EQ(NativeFileNameOf("/home/u/b.Rys"), "b.Rys");
    EXPECT_EQ(NativeBaseNameOf("/home/u/b.Rys"), "b");
    EXPECT_EQ(NativeFileNameOf("/home/u/"), "");
    EXPECT_EQ(NativeFileNameOf(""), std::nullopt);
    // Unlike BaseNameOf, the native helper ignores the full stop in the folder "u.v".
    EXPECT_EQ(NativeBaseNameOf("/home/u.v/b"), std::nullopt);  // no extension in the name
    EXPECT_EQ(NativeBaseNameOf("/home/u/梁.tar.Rys"), "梁.tar");
}

class FileHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so different tests of this fixture do not
        // share a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("quimrys_lib_all_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "sub");
        // The unnamed stream closes at the end of the statement, so the content is on file before
        // the test body starts.
        std::ofstream(dir_ / "job.Rys") << "x";
        std::ofstream(PathFromUtf8(PathToUtf8(dir_) + "/梁データ.Rys")) << "y";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string P(const std::string& name) const { return PathToUtf8(dir_) + "/" + name; }
    std::filesystem::path dir_;
};

TEST_F(FileHelpersTest, FileExistsOnlyForReadableFiles) {
    EXPECT_EQ(FileExists(P("job.Rys")), 1);
    EXPECT_EQ(FileExists(P("梁データ.Rys")), 1);
    EXPECT_EQ(FileExists(P("missing.Rys")), 0);
    // A folder does not count as a file, though the path exists.
    EXPECT_EQ(FileExists(P("sub")), 0);
    EXPECT_EQ(FileExists(""), 0);
    EXPECT_EQ(FileExists(P("missing/dir/x")), 0);
}

TEST_F(FileHelpersTest, FileListedSearchesTheFolder) {
    EXPECT_EQ(FileListed(P("job.Rys")), 1);
    EXPECT_EQ(FileListed(P("missing.Rys")), 0);
    EXPECT_EQ(FileListed(P("sub")), 0);
    EXPECT_EQ(FileListed(""), 0);
    EXPECT_EQ(FileListed(P("*.Rys")), 1);
    EXPECT_EQ(FileListed(P("梁*.Rys")), 1);
    EXPECT_EQ(FileListed(P("j?b.Rys")), 1);
    // 梁 is a single character, so two question marks ask for one more than the name has.
    EXPECT_EQ(FileListed(P("??データ.Rys")), 0);
    EXPECT_EQ(FileListed(P("?データ.Rys")), 1);  // "?" is one character, not one byte
    EXPECT_EQ(FileListed(P("*.Def")), 0);
    EXPECT_EQ(FileListed(P("nowhere/*.Rys")), 0);
}

}  // namespace
}  // namespace rys
