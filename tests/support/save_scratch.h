// Test support for failing-disk and interrupted-save tests: a scratch folder
// that can carry a small tmpfs of its own (as root on Linux) and be made
// read-only, and probes of what a saving process has open (POSIX).
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/mount.h>
#endif

#include "tests/support/scratch_folder.h"

namespace rys::save_testing {

namespace fs = std::filesystem;

// The names in a folder other than `keep`.
inline std::vector<std::string> Others(const fs::path& folder, const fs::path& keep) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename() != keep.filename()) names.push_back(e.path().filename().string());
    return names;
}

#ifndef _WIN32
// Whether process `pid` has a file of `folder` open (a save under way). Read
// from /proc on Linux; elsewhere a temporary file beside the target counts.
inline bool SavingInto(pid_t pid, const fs::path& folder, const fs::path& target) {
#ifdef __linux__
    (void)target;
    std::error_code ec;
    const std::string prefix = folder.string() + "/";
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        const std::string opened = fs::read_symlink(fd.path(), linkError).string();
        if (!linkError && opened.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
#else
    return !Others(folder, target).empty();
#endif
}
#endif

inline bool IsRoot() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

// A fresh folder under the temporary folder, removed at the end; as root it
// can carry a tmpfs of its own, remounted read-only on request.
class Scratch {
public:
    Scratch() : path_(MakeScratchFolder(fs::temp_directory_path(), "quimrys-save-")) {}
    ~Scratch() {
#ifdef __linux__
        if (mounted_) umount2(path_.c_str(), MNT_DETACH);
#endif
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

    // Mounts a tmpfs of `bytes` on the folder; false when that is not possible.
    bool MountTmpfs(size_t bytes) {
#ifdef __linux__
        if (!IsRoot() || path_.empty()) return false;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted_;
#else
        (void)bytes;
        return false;
#endif
    }
    // Makes the folder read-only: a read-only remount of its tmpfs as root
    // (root ignores permission bits), the permission bits otherwise.
    bool MakeReadOnly() {
#ifdef __linux__
        if (mounted_) return mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#endif
        if (IsRoot()) return false;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec, ec);
        return !ec;
    }

private:
    fs::path path_;
    bool mounted_ = false;
};

} // namespace rys::save_testing
