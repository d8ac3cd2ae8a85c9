// The safe save beyond its failing disks (robust_save_test): names near the
// file system's limit, what a killed save left behind, two saves of one file
// at once, the permission bits, owner and links of the file replaced, a file
// the user may not write, and keeping a copy of a file before it is replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "base/file_io.h"
#include "tests/support/save_scratch.h"

namespace rys {
namespace {

namespace fs = std::filesystem;
using namespace save_testing;

std::string Bytes(const fs::path& p) { return ReadWholeFile(p).bytes; }

void Put(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A name of `bytes` bytes (UTF-8): three-byte characters, then ".Rys" and
// ASCII to make up the length.
std::string NameOfLength(size_t bytes) {
    std::string name;
    while (name.size() + 3 + 4 <= bytes) name += "梁";
    while (name.size() + 4 < bytes) name += "x";
    return name + ".Rys";
}

// Long names: the save of a file whose name the file system takes must work,
// however close that name is to the limit of 255 bytes, also for names of
// three-byte characters, which a cut may not split.
TEST(SafeSave, SavesUnderEveryNameTheFileSystemTakes) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    for (size_t length : {5u, 40u, 44u, 45u, 60u, 64u, 65u, 200u, 249u, 253u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path file = folder.path() / PathFromUtf8(NameOfLength(length));
        ASSERT_EQ(PathToUtf8(file.filename()).size(), length);
        Put(file, "old");
        ASSERT_EQ(Bytes(file), "old") << "the file system does not take this name";
        const SaveResult saved = WriteFileAtomically(file, "new " + std::to_string(length));
        EXPECT_TRUE(saved.ok()) << saved.problem;
        EXPECT_EQ(Bytes(file), "new " + std::to_string(length));
        EXPECT_TRUE(Others(folder.path(), file).empty());
        fs::remove(file);
    }
}

// A file marked read-only (on Windows its read-only attribute) is refused
// before anything is written.
TEST(SafeSave, RefusesAFileMarkedReadOnly) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "job.Rys";
    Put(file, "old");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const SaveResult saved = WriteFileAtomically(file, "new");
    EXPECT_EQ(saved.status, SaveStatus::ReadOnly) << saved.problem;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(Bytes(file), "old");
    EXPECT_TRUE(Others(folder.path(), file).empty());
}

#ifndef _WIN32

// Runs `body` in a child process; its exit status.
template <typename Body>
int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two processes saving one file at the same time never take each other's
// temporary file away: every save of both succeeds.
TEST(SafeSave, TwoProcessesSavingOneFileBothSucceed) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "shared.Rys";
    ASSERT_TRUE(WriteFileAtomically(file, "start").ok());
    std::vector<pid_t> children;
    for (char c : {'a', 'b'}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string content(64u << 10, c);
            for (int i = 0; i < 300; ++i)
                if (!WriteFileAtomically(file, content).ok()) _exit(1);
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the shared file failed";
    }
    const std::string now = Bytes(file);
    EXPECT_TRUE(now == std::string(64u << 10, 'a') || now == std::string(64u << 10, 'b'));
    EXPECT_TRUE(Others(folder.path(), file).empty());
}

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// The file replaced keeps its permission bits, whatever the umask; a new
// file takes the umask's.
TEST(SafeSave, KeepsThePermissionBitsOfTheFileReplaced) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "job.Rys";
    for (mode_t mode : {0600, 0640, 0664, 0604}) {
        SCOPED_TRACE(mode);
        Put(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(file, "new").ok());
        EXPECT_EQ(ModeOf(file), mode);
        fs::remove(file);
    }
    const mode_t previous = umask(027);
    ASSERT_TRUE(WriteFileAtomically(file, "fresh").ok());
    umask(previous);
    EXPECT_EQ(ModeOf(file), 0640);
}

// As root, the file replaced keeps its owner and group.
TEST(SafeSave, KeepsTheOwnerWhereTheProcessMayGiveIt) {
    if (!IsRoot()) GTEST_SKIP() << "only root may give a file to another user";
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "job.Rys";
    Put(file, "old");
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    ASSERT_TRUE(WriteFileAtomically(file, "new").ok());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
}

// A save through a symbolic link (also a relative one, and a chain of two)
// replaces the link's target; the links stay links.
TEST(SafeSave, WritesThroughSymbolicLinks) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    fs::create_directory(folder.path() / "real");
    const fs::path real = folder.path() / "real" / "job.Rys";
    Put(real, "old");
    const fs::path link = folder.path() / "link.Rys", chain = folder.path() / "chain.Rys";
    fs::create_symlink("real/job.Rys", link);
    fs::create_symlink(link, chain);

    ASSERT_TRUE(WriteFileAtomically(link, "through the link").ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(real), "through the link");
    ASSERT_TRUE(WriteFileAtomically(chain, "through the chain").ok());
    EXPECT_TRUE(fs::is_symlink(chain));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(real), "through the chain");
    EXPECT_TRUE(Others(folder.path() / "real", real).empty());

    const fs::path loop = folder.path() / "loop.Rys";
    fs::create_symlink("loop.Rys", loop);
    EXPECT_EQ(WriteFileAtomically(loop, "x").status, SaveStatus::CannotReplace);
}

// A file marked read-only, or one the user may not write, is refused before
// anything is written, with its bits as they were; also as root.
TEST(SafeSave, RefusesAReadOnlyFileBeforeWriting) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "job.Rys";
    for (mode_t mode : {0444, 0400, 0000}) {
        SCOPED_TRACE(mode);
        Put(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        const SaveResult saved = WriteFileAtomically(file, "new");
        EXPECT_EQ(saved.status, SaveStatus::ReadOnly);
        EXPECT_NE(saved.problem.find("書き込みが許可されていないファイルです"), std::string::npos) << saved.problem;
        EXPECT_EQ(ModeOf(file), mode);
        ::chmod(file.c_str(), 0600);
        EXPECT_EQ(Bytes(file), "old");
        EXPECT_TRUE(Others(folder.path(), file).empty());
        fs::remove(file);
    }
}

// A file writable by its group only is refused to a user outside the group
// (a child process that gives up root).
TEST(SafeSave, RefusesAFileTheUserMayNotWrite) {
    if (!IsRoot()) GTEST_SKIP() << "making a file of another user and group needs root";
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "job.Rys";
    Put(file, "old");
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0464), 0);
    const int status = InChild([&] {
        if (setgid(1111) != 0 || setuid(2222) != 0) return 3;
        return WriteFileAtomically(file, "new").status == SaveStatus::ReadOnly ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Bytes(file), "old");
    EXPECT_TRUE(Others(folder.path(), file).empty());
}

#endif

// A copy kept before a file is replaced holds the bytes the file had, also
// after the save, and never replaces a file of its name.
TEST(SafeSave, KeptCopyHoldsTheBytesTheFileHad) {
    Scratch folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path file = folder.path() / "job.Rys", copy = folder.path() / "job_原本.Rys";
    Put(file, "damaged original");
    ASSERT_TRUE(KeepCopy(file, copy).ok());
    ASSERT_TRUE(WriteFileAtomically(file, "partial job").ok());
    EXPECT_EQ(Bytes(file), "partial job");
    EXPECT_EQ(Bytes(copy), "damaged original");

    const SaveResult again = KeepCopy(file, copy);
    EXPECT_EQ(again.status, SaveStatus::CannotCreate);
    EXPECT_EQ(Bytes(copy), "damaged original");
    EXPECT_EQ(KeepCopy(folder.path() / "missing.Rys", folder.path() / "missing_原本.Rys").status,
              SaveStatus::CannotCreate);
}

#ifdef __linux__
// Where no hard link can be made (the file lies on another file system, behind
// a link), the bytes are copied.
TEST(SafeSave, KeptCopyIsCopiedWhereNoHardLinkCanBeMade) {
    Scratch folder, elsewhere;
    ASSERT_FALSE(folder.path().empty());
    if (!elsewhere.MountTmpfs(1u << 20)) GTEST_SKIP() << "no tmpfs can be mounted here";
    const fs::path real = elsewhere.path() / "job.Rys";
    Put(real, "on another file system");
    const fs::path link = folder.path() / "job.Rys", copy = folder.path() / "job_原本.Rys";
    fs::create_symlink(real, link);
    ASSERT_TRUE(KeepCopy(link, copy).ok());
    EXPECT_FALSE(fs::is_symlink(copy));
    ASSERT_TRUE(WriteFileAtomically(link, "new").ok());
    EXPECT_EQ(Bytes(real), "new");
    EXPECT_EQ(Bytes(copy), "on another file system");
}
#endif

} // namespace
} // namespace rys
