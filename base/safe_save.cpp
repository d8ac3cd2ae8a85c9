// The safe save: a temporary file beside the target is written, flushed to
// the disk and renamed over the target, and then the folder is flushed, so
// that the rename itself survives a power loss. And keeping a copy of a file
// before it is replaced.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <system_error>

#include "base/file_io.h"
#include "base/system_reason.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rys {

namespace fs = std::filesystem;

namespace {

using NativeString = fs::path::string_type;
using NativeChar = fs::path::value_type;

SaveResult Fail(SaveStatus status, int error) { return {status, ProblemText(Describe(status), error)}; }

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// ---------------------------------------------------------------------------
// Temporary names: "." + the head of the target's name + "~" + eight hex
// digits of the target's whole name + six hex digits of this save + ".tmp",
// e.g. ".keep.Rys~1f3a09c2004e1b.tmp". The head is the whole name while the
// temporary name stays within 64 characters, else it is cut (between
// characters) so that the temporary name is as long as the target's.

constexpr size_t AlwaysFits = 64;
constexpr size_t HashDigits = 8, UniqueDigits = 6;
constexpr size_t MarkLength = 1 + 1 + HashDigits + UniqueDigits + 4;  // ".", "~", digits, ".tmp"

NativeString Ascii(const char* text) { return NativeString(text, text + std::char_traits<char>::length(text)); }

void AppendHex(NativeString& s, uint32_t value, size_t digits) {
    for (size_t i = digits; i-- > 0;) s.push_back(static_cast<NativeChar>("0123456789abcdef"[(value >> (4 * i)) & 0xF]));
}

bool IsHex(NativeChar c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

uint32_t NameHash(const NativeString& name) {
    uint32_t h = 2166136261u;
    for (NativeChar c : name) {
        auto unit = static_cast<uint32_t>(static_cast<std::make_unsigned_t<NativeChar>>(c));
        for (size_t b = 0; b < sizeof(NativeChar); ++b) {
            h ^= (unit >> (8 * b)) & 0xFF;
            h *= 16777619u;
        }
    }
    return h;
}

// Whether a code unit continues the character before it, so that a name may
// not be cut before it.
bool ContinuesCharacter(NativeChar c) {
    const auto u = static_cast<uint32_t>(static_cast<std::make_unsigned_t<NativeChar>>(c));
    if constexpr (sizeof(NativeChar) == 1) return (u & 0xC0) == 0x80;  // UTF-8 continuation byte
    else return u >= 0xDC00 && u <= 0xDFFF;                            // low surrogate
}

NativeString HeadOf(const NativeString& target) {
    const size_t room = std::max(target.size(), AlwaysFits);
    size_t n = std::min(target.size(), room > MarkLength ? room - MarkLength : 0);
    while (n > 0 && n < target.size() && ContinuesCharacter(target[n])) --n;
    return target.substr(0, n);
}

NativeString MarkedHead(const NativeString& target) {
    NativeString s = Ascii(".") + HeadOf(target) + Ascii("~");
    AppendHex(s, NameHash(target), HashDigits);
    return s;
}

NativeString TemporaryName(const NativeString& target, uint32_t unique) {
    NativeString s = MarkedHead(target);
    AppendHex(s, unique, UniqueDigits);
    return s + Ascii(".tmp");
}

bool IsTemporaryNameOf(const NativeString& candidate, const NativeString& target) {
    const NativeString head = MarkedHead(target);
    if (candidate.size() != head.size() + UniqueDigits + 4 || candidate.compare(0, head.size(), head) != 0) return false;
    for (size_t i = head.size(); i < head.size() + UniqueDigits; ++i)
        if (!IsHex(candidate[i])) return false;
    return candidate.compare(head.size() + UniqueDigits, 4, Ascii(".tmp")) == 0;
}

uint32_t UniqueNumber() {
    static std::atomic<uint32_t> counter{0};
    static const uint32_t seed = std::random_device{}();
    return (seed + 0x9E3779B9u * counter++) & 0xFFFFFF;
}

// The file a save replaces: `path`, or the final target of the symbolic
// links it leads through (each relative to the folder of its link).
std::optional<fs::path> FinalTarget(const fs::path& path, int& error) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return p;
        p = next.is_absolute() ? next : FolderOf(p) / next;
    }
    error = ELOOP;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The platform's file calls

#ifdef _WIN32

// An errno value for a Windows error, for the reason told.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    }
    return EIO;
}

struct Existing {
    bool regular = false;
};

std::optional<int> RefusedForWriting(const fs::path& target, Existing& existing) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    existing.regular = true;
    if (attributes & FILE_ATTRIBUTE_READONLY) return EACCES;
    return std::nullopt;
}

int OpenNew(const fs::path& file) {
    return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// Windows refuses to delete a file another process holds open, so only a
// temporary file whose save has ended is removed.
void RemoveIfStale(const fs::path& file) { _wremove(file.c_str()); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size(), 1u << 30));
        const int n = _write(fd, bytes.data(), chunk);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// _commit is FlushFileBuffers on the file's handle.
bool FlushFile(int fd) { return _commit(fd) == 0; }
bool CloseFile(int fd) { return _close(fd) == 0; }
void Unlink(const fs::path& file) { _wremove(file.c_str()); }

// The rename waits until the new name is on the disk.
int Replace(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    return ErrnoOf(GetLastError());
}

#else

struct Existing {
    bool regular = false;
    struct stat info {};
};

std::optional<int> RefusedForWriting(const fs::path& target, Existing& existing) {
    if (::stat(target.c_str(), &existing.info) != 0 || !S_ISREG(existing.info.st_mode)) return std::nullopt;
    existing.regular = true;
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
    // Marked read-only for everyone: refused also where the process could
    // write it regardless (as root), as Windows refuses a read-only file.
    if ((existing.info.st_mode & 0222) == 0) return EACCES;
    return std::nullopt;
}

// Whether `fd` is still the file named `file` (a cleaner of another save
// may have removed it before this save took its lock).
bool SameFile(int fd, const fs::path& file) {
    struct stat opened {}, named {};
    return fstat(fd, &opened) == 0 && lstat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A new file, locked for as long as its save is under way.
int OpenNew(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fd;
    if (flock(fd, LOCK_EX) == 0 && !SameFile(fd, file)) {
        ::close(fd);
        errno = EEXIST;  // taken away: try another name
        return -1;
    }
    return fd;
}

// A temporary file nobody holds locked belongs to a save that has ended.
void RemoveIfStale(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, file)) ::unlink(file.c_str());
    ::close(fd);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool FlushFile(int fd) { return fsync(fd) == 0; }
bool CloseFile(int fd) { return ::close(fd) == 0; }
void Unlink(const fs::path& file) { ::unlink(file.c_str()); }

int Replace(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; }

// The owner, group and permission bits of the replaced file; the owner only
// where the process may give it (root), the group where it is one of the
// process's, the bits where the file system keeps them.
void TakeOverOwnerAndMode(int fd, const struct stat& from) {
    if (from.st_uid != geteuid() || from.st_gid != getegid()) {
        if (fchown(fd, from.st_uid, from.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), from.st_gid) != 0) {
            // The new file stays the saver's, as with any program that saves.
        }
    }
    if (fchmod(fd, from.st_mode & 07777) != 0) {
        // A file system without permission bits (FAT) has nothing to keep.
    }
}

#endif

// Flushes the folder's list of names, so that a rename or a new name in it
// is on the disk. File systems that cannot flush a folder, and Windows,
// where the rename writes through, count as flushed. 0 or the error.
int FlushFolder(const fs::path& folder) {
#ifdef _WIN32
    (void)folder;
    return 0;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? 0 : errno;
    int error = fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EBADF) error = 0;
    return error;
#endif
}

void RemoveStaleTemporaries(const fs::path& folder, const NativeString& target) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsTemporaryNameOf(it->path().filename().native(), target)) RemoveIfStale(it->path());
}

// Creates a new temporary file for `target`; -1 with errno on failure.
int CreateTemporary(const fs::path& folder, const NativeString& target, fs::path& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / TemporaryName(target, UniqueNumber());
        errno = 0;
        const int fd = OpenNew(temp);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

SaveResult WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    int error = 0;
    const std::optional<fs::path> resolved = FinalTarget(path, error);
    if (!resolved) return Fail(SaveStatus::CannotReplace, error);
    const fs::path& target = *resolved;
    const fs::path folder = FolderOf(target);
    const NativeString name = target.filename().native();

    Existing existing;
    if (const std::optional<int> refused = RefusedForWriting(target, existing))
        return Fail(SaveStatus::ReadOnly, *refused);
    RemoveStaleTemporaries(folder, name);

    fs::path temp;
    const int fd = CreateTemporary(folder, name, temp);
    if (fd < 0) return Fail(SaveStatus::CannotCreate, errno);
#ifndef _WIN32
    if (existing.regular) TakeOverOwnerAndMode(fd, existing.info);
#endif
    errno = 0;
    const bool written = WriteAll(fd, bytes) && FlushFile(fd);
    error = errno;
#ifdef _WIN32
    // The file is closed before the rename, which Windows refuses on an
    // open file.
    const bool closed = CloseFile(fd);
    if (!written || !closed) {
        if (error == 0) error = errno;
        Unlink(temp);
        return Fail(SaveStatus::WriteFailed, error);
    }
    if (const int renameError = Replace(temp, target); renameError != 0) {
        Unlink(temp);
        return Fail(SaveStatus::CannotReplace, renameError);
    }
#else
    // The file stays open, and locked, until its new name is on the disk.
    if (!written) {
        Unlink(temp);
        CloseFile(fd);
        return Fail(SaveStatus::WriteFailed, error);
    }
    if (const int renameError = Replace(temp, target); renameError != 0) {
        Unlink(temp);
        CloseFile(fd);
        return Fail(SaveStatus::CannotReplace, renameError);
    }
    const int folderError = FlushFolder(folder);
    // Closing cannot lose what fsync has written.
    CloseFile(fd);
    if (folderError != 0) return Fail(SaveStatus::WriteFailed, folderError);
#endif
    return {};
}

SaveResult KeepCopy(const fs::path& path, const fs::path& copy) {
    int error = 0;
    const std::optional<fs::path> resolved = FinalTarget(path, error);
    if (!resolved) return Fail(SaveStatus::CannotCreate, error);
    std::error_code ec;
    if (fs::symlink_status(copy, ec).type() != fs::file_type::not_found) return Fail(SaveStatus::CannotCreate, EEXIST);

    fs::create_hard_link(*resolved, copy, ec);
    if (!ec) {
        const int folderError = FlushFolder(FolderOf(copy));
        return folderError == 0 ? SaveResult{} : Fail(SaveStatus::WriteFailed, folderError);
    }
    // No hard links here (another drive, a file system without them): the
    // bytes are copied.
    const ReadOutcome original = ReadWholeFile(*resolved, size_t{1} << 30);
    if (!original.ok()) return {SaveStatus::CannotCreate, original.problem};
    errno = 0;
    const int fd = OpenNew(copy);
    if (fd < 0) return Fail(SaveStatus::CannotCreate, errno);
    errno = 0;
    bool written = WriteAll(fd, original.bytes) && FlushFile(fd);
    error = errno;
    written = CloseFile(fd) && written;
    if (!written) {
        Unlink(copy);
        return Fail(SaveStatus::WriteFailed, error);
    }
    const int folderError = FlushFolder(FolderOf(copy));
    return folderError == 0 ? SaveResult{} : Fail(SaveStatus::WriteFailed, folderError);
}

} // namespace rys
