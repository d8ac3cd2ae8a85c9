// Whole-file reading and safe replacement of a file. Paths are UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace rys {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

enum class ReadStatus { Ok, NotFound, CannotOpen, ReadFailed, TooLarge };

// A whole file's bytes, or why it could not be read (`problem` holds the
// system's reason where it gave one).
struct [[nodiscard]] ReadOutcome {
    ReadStatus status = ReadStatus::Ok;
    std::string problem;
    std::string bytes;
    bool ok() const { return status == ReadStatus::Ok; }
};

// The outcome of reading a file into a record: Ok, or why the file could not
// be read, with the system's reason in `problem`.
using ReadResult = Result<ReadStatus>;

// Reads a whole file; files larger than `maxBytes` are refused (TooLarge)
// without reading them.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, size_t maxBytes = 64u << 20);

// Reads the first `maxBytes` bytes of a file (all of a shorter one); the
// rest of a larger file is never read.
ReadOutcome ReadFileHead(const std::filesystem::path& path, size_t maxBytes);

enum class SaveStatus {
    Ok,
    ReadOnly,      // the file is read-only or the user may not write it; nothing was written
    CannotCreate,  // the temporary file could not be created (folder missing or read-only)
    WriteFailed,   // writing or flushing failed (disk full, I/O error)
    CannotReplace, // the complete temporary file could not be renamed over the target
};
// `problem`: the status described, and the system's reason.
using SaveResult = Result<SaveStatus>;

// Writes `bytes` to a temporary file in the folder of `path` and renames it
// over `path` only when it is complete and flushed to disk, then flushes the
// folder, so that a failed or interrupted save leaves the previous file as it
// was and a save told as done survives a power loss.
//  - A symbolic link is written through: its final target is replaced, the
//    link stays.
//  - An existing file keeps its permission bits (and its owner and group
//    where the process may set them). A file the user may not write, or one
//    marked read-only, is refused (ReadOnly) before anything is written.
//  - The temporary file's name is never longer than the longer of the
//    target's name and 64 characters, so it fits wherever the target's name
//    fits, and it marks the target it belongs to: a save removes what an
//    interrupted save of the same target left behind (never the temporary
//    file of a save still under way in another process). It is removed on
//    failure.
//  - WriteFailed after the rename (the folder could not be flushed) means the
//    file may hold the new bytes, not yet known to be on the disk.
SaveResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Keeps the current bytes of the file `path` under the name `copy` (in the
// same folder), as a hard link where the file system has them, else as a
// flushed copy; an existing `copy` is never replaced (CannotCreate).
SaveResult KeepCopy(const std::filesystem::path& path, const std::filesystem::path& copy);

// A short English description of a status, for command-line tools.
const char* Describe(ReadStatus status);
const char* Describe(SaveStatus status);

} // namespace rys
