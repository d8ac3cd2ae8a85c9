/*
 * Checks that the program options survive a write and a read, and that a missing or damaged source
 * resets them to the defaults. The file functions are tested in a temporary folder and the decoder
 * directly on JSON text. Since the default of the one option is false, tests of a reset start with
 * it true; otherwise an untouched record would pass as well.
 */
#include "app/program_options_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "base/program_files.h"

namespace rys {
namespace {

class ProgramOptionsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A random number in the folder name keeps runs at the same time apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("program_options_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        file_ = dir_ / files::ProgramOptions;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

TEST_F(ProgramOptionsFile, WrittenOptionsReadBackAndAMissingFileIsTheDefault) {
    ProgramOptions read{.spanAppendix = true};
    // A missing file has its own status, apart from damage, and still overwrites what the caller's
    // record held.
    EXPECT_EQ(ReadProgramOptions(read, file_).status, ProgramOptionsStatus::NotFound);
    EXPECT_FALSE(read.spanAppendix);

    ASSERT_TRUE(WriteProgramOptions({.spanAppendix = true}, file_).ok());
    EXPECT_TRUE(ReadProgramOptions(read, file_).ok());
    EXPECT_TRUE(read.spanAppendix);
    // The second write replaces an existing file, which the first one did not have to do.
    ASSERT_TRUE(WriteProgramOptions({.spanAppendix = false}, file_).ok());
    EXPECT_TRUE(ReadProgramOptions(read, file_).ok());
    EXPECT_FALSE(read.spanAppendix);
    // Nothing but the options' own file beside the settings (no temporary left).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST(ProgramOptionsText, KeysItDoesNotKnowAndALaterVersionKeepWhatItKnows) {
    ProgramOptions read;
    EXPECT_TRUE(DecodeProgramOptions(R"({"format": "QUIM-Rys program options", "version": 3,
        "window": {"x": 1}, "report": {"spanAppendix": true, "colours": "grey"}})",
                                     read)
                    .ok());
    EXPECT_TRUE(read.spanAppendix);
    // The same record is used again while it holds true. Without a "report" part it must fall back
    // to false, so decoding starts from the defaults and does not merge into old values.
    EXPECT_TRUE(DecodeProgramOptions(R"({"format": "QUIM-Rys program options", "version": 1})", read).ok());
    EXPECT_FALSE(read.spanAppendix);
}

TEST(ProgramOptionsText, ADamagedFileLeavesTheDefaultsAndSaysWhy) {
    // In order: empty, cut short, not an object, another format name, no version, and two values
    // of the wrong type. A number 1 does not pass for true, and a valid option is not taken when
    // the format or version check fails.
    const char* damaged[] = {
        "",
        "{\"format\": \"QUIM-Rys program opt",
        "[1, 2]",
        R"({"format": "QUIM-Rys load cases", "version": 1, "report": {"spanAppendix": true}})",
        R"({"format": "QUIM-Rys program options", "report": {"spanAppendix": true}})",
        R"({"format": "QUIM-Rys program options", "version": 1, "report": true})",
        R"({"format": "QUIM-Rys program options", "version": 1, "report": {"spanAppendix": 1}})",
    };
    for (const char* text : damaged) {
        ProgramOptions read{.spanAppendix = true};
        const ProgramOptionsResult r = DecodeProgramOptions(text, read);
        EXPECT_EQ(r.status, ProgramOptionsStatus::Damaged) << text;
        // The reason must come with the status, so that a caller has something to show.
        EXPECT_FALSE(r.problem.empty()) << text;
        EXPECT_FALSE(read.spanAppendix) << text;
    }
}

} // namespace
} // namespace rys
