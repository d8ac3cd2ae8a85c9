// Failing disks and interrupted saves: a save into a read-only folder, into a
// full file system, or killed midway leaves the previous file byte for byte
// and, where the caller hears back, reports the failure. Covers the job file,
// "QuimRys.Def", "QuimRys.TBL" and "QUIMRys.INI".
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

#include "app/job_file.h"
#include "app/settings_file.h"
#include "base/file_io.h"
#include "base/program_files.h"
#include "base/version.h"
#include "fuzz/random_job.h"
#include "materials/default_data_file.h"
#include "materials/species.h"
#include "tests/support/save_scratch.h"

namespace rys {
namespace {

namespace fs = std::filesystem;

std::string Repeat(std::string_view piece, size_t n) {
    std::string s;
    s.reserve(piece.size() * n);
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

// One kind of file: its name and a save of the previous content (0) or of a
// new, large content (1). Returns whether the save reported success.
struct FileKind {
    const char* name;
    std::function<bool(const fs::path&, int)> save;
};

Job MakeJob(int variant) {
    fuzz::RandomJobs random(variant == 0 ? 11 : 22);
    Job job = random.Make();
    if (variant == 1) {
        // Large: every slot used, long names.
        job.Info.MemberCount = MaxMembers;
        for (int n = 1; n <= MaxMembers; ++n) {
            job.Beam(n).Name = Repeat("梁", 5000);
            job.Beam(n).SpeciesName = Repeat("ｽｷﾞ", 2000);
        }
    }
    return job;
}

std::vector<FileKind> Kinds() {
    return {
        {"job file",
         [](const fs::path& p, int variant) {
             Job job = MakeJob(variant);
             job.JobPath = PathToUtf8(p);
             job.JobDirty = 1;
             const JobFileResult r = WriteJob(job, "D");
             if (r.status == JobFileStatus::Ok) return job.JobDirty == 0;
             // A failed save says so, and the job still counts as changed.
             EXPECT_EQ(r.status, JobFileStatus::Failed);
             EXPECT_FALSE(r.problem.empty());
             EXPECT_EQ(job.JobDirty, 1);
             return false;
         }},
        {files::DefaultData,
         [](const fs::path& p, int variant) {
             DefaultData d = BuiltInDefaults();
             if (variant == 1) {
                 d.DefReportTitle = Repeat("算定書", 3000);
                 for (auto& s : d.DefSpeciesName) s = Repeat("ﾋﾉｷ", 3000);
             }
             return WriteDefaults(d, p, VersionNumber) == SaveStatus::Ok;
         }},
        {files::SpeciesTable,
         [](const fs::path& p, int variant) {
             SpeciesNameTable t;
             for (int c = 0; c < SpeciesClassCount; ++c) {
                 t.Count[c] = variant == 0 ? 1 : MaxSpeciesNames;
                 for (int i = 0; i < t.Count[c]; ++i)
                     t.Names[c][i] = variant == 0 ? "杉" : Repeat("檜", 1000) + std::to_string(i);
             }
             return WriteSpeciesTable(t, p) == SaveStatus::Ok;
         }},
        {files::Settings,
         [](const fs::path& p, int variant) {
             Settings s;
             s.DataDir = variant == 0 ? "C:\\Data" : "C:\\" + Repeat("データ", 5000);
             s.JobPath = "C:\\Data\\a.Rys";
             s.History = {"C:\\Data\\a.Rys"};
             if (variant == 1)
                 for (int i = 0; i < 10; ++i) AddToHistory(s.History, "C:\\" + Repeat("木", 3000) + std::to_string(i));
             return WriteSettings(s, p) == SaveStatus::Ok;
         }},
    };
}

std::string Bytes(const fs::path& p) {
    const ReadOutcome r = ReadWholeFile(p);
    EXPECT_TRUE(r.ok()) << p;
    return r.bytes;
}

using namespace save_testing;

TEST(FailingDisk, SaveIntoReadOnlyFolderKeepsThePreviousFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no read-only folders: their read-only attribute does not keep files out";
#endif
    for (const FileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Scratch folder;
        ASSERT_FALSE(folder.path().empty());
        if (IsRoot() && !folder.MountTmpfs(32u << 20))
            GTEST_SKIP() << "running as root, which ignores permission bits, and no tmpfs can be mounted";
        const fs::path file = folder.path() / kind.name;
        ASSERT_TRUE(kind.save(file, 0));
        const std::string previous = Bytes(file);
        ASSERT_TRUE(folder.MakeReadOnly());

        EXPECT_FALSE(kind.save(file, 1)) << "a save into a read-only folder reported success";
        EXPECT_EQ(Bytes(file), previous);
        EXPECT_TRUE(Others(folder.path(), file).empty());
    }
}

TEST(FailingDisk, SaveIntoFullFileSystemKeepsThePreviousFile) {
#ifdef _WIN32
    GTEST_SKIP() << "a small file system to fill is mounted on Linux only";
#else
    if (!IsRoot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    for (const FileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Scratch folder;
        ASSERT_FALSE(folder.path().empty());
        if (!folder.MountTmpfs(256u << 10)) GTEST_SKIP() << "no tmpfs can be mounted here";
        const fs::path file = folder.path() / kind.name;
        ASSERT_TRUE(kind.save(file, 0));
        const std::string previous = Bytes(file);

        // Fill what is left of the file system.
        const fs::path filler = folder.path() / "filler";
        FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);

        EXPECT_FALSE(kind.save(file, 1)) << "a save into a full file system reported success";
        EXPECT_EQ(Bytes(file), previous);
        std::vector<std::string> others = Others(folder.path(), file);
        EXPECT_EQ(others, std::vector<std::string>{"filler"}) << "a temporary file was left behind";

        // A small save succeeds again once there is room.
        fs::remove(filler);
        EXPECT_TRUE(kind.save(file, 0));
        EXPECT_EQ(Bytes(file), previous);
    }
#endif
}

// A child process saves the large content over and over; it is killed with
// SIGKILL while a save is under way (it has a file of the folder open) or
// after a random delay. The file must always be the previous one or the new
// one, complete, never a mix or a cut, and the next save removes the killed
// save's temporary file.
TEST(InterruptedSave, KilledSaveLeavesAWholeFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the saving child process is forked and killed with SIGKILL, which Windows lacks";
#else
    for (const FileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Scratch folder;
        ASSERT_FALSE(folder.path().empty());
        const fs::path file = folder.path() / kind.name;
        ASSERT_TRUE(kind.save(file, 1));
        const std::string large = Bytes(file);
        ASSERT_TRUE(kind.save(file, 0));
        const std::string previous = Bytes(file);
        ASSERT_NE(previous, large);

        int killedMidway = 0;
        std::srand(1234);
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const pid_t child = fork();
            ASSERT_GE(child, 0) << std::strerror(errno);
            if (child == 0) {
                for (;;) kind.save(file, 1);
            }
            bool saving = false;
            if (round % 2 == 0) {
                // Wait (at most 10 s) for a save under way.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!(saving = SavingInto(child, folder.path(), file)) &&
                       std::chrono::steady_clock::now() < end) {
                }
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 200000));
            }
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            if (saving) ++killedMidway;

            const std::string now = Bytes(file);
            EXPECT_TRUE(now == previous || now == large) << "the file holds " << now.size() << " bytes that are "
                                                         << "neither the previous nor the new content";
            // The next save starts from the previous content and removes
            // what the killed save left behind.
            ASSERT_TRUE(kind.save(file, 0));
            EXPECT_TRUE(Others(folder.path(), file).empty()) << "a killed save's temporary file stays";
        }
        // At least one kill must have hit a save under way, or the test
        // proved nothing for this file.
        EXPECT_GT(killedMidway, 0);
    }
#endif
}

} // namespace
} // namespace rys
