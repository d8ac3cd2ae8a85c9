/*
 * Reads files into memory under a size limit, converts between UTF-8 text and file system paths,
 * and holds the wording of the read and save statuses. Both public readers go through one routine
 * and differ only in what happens at the limit. A failed read comes back as a status with its
 * text, and with no bytes.
 */
#include "base/file_io.h"

#include "base/system_reason.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace rys {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
    // The char8_t string makes the path constructor take the bytes as UTF-8; plain char would be
    // read in the ANSI code page on Windows.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string PathToUtf8(const fs::path& path) {
    std::u8string s = path.u8string();
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

namespace {

FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// Reads the file up to `maxBytes`; more than that is refused (TooLarge)
// unless `headOnly`, which stops reading there.
ReadOutcome ReadFile(const fs::path& path, size_t maxBytes, bool headOnly) {
    ReadOutcome out;
    std::error_code ec;
    // An error while looking also gives false, so it is reported as NotFound too.
    if (!fs::exists(path, ec)) {
        out.status = ReadStatus::NotFound;
        out.problem = Describe(out.status);
        return out;
    }
    // On POSIX systems fopen can open a directory for reading and only the read fails, so
    // directories are turned away first.
    if (fs::is_directory(path, ec)) {
        out.status = ReadStatus::CannotOpen;
        out.problem = ProblemText(Describe(out.status), EISDIR);
        return out;
    }
    // Cleared so that a value left by an earlier call is not reported as the reason.
    errno = 0;
    FILE* f = OpenFile(path, "rb");
    if (!f) {
        out.status = ReadStatus::CannotOpen;
        out.problem = ProblemText(Describe(out.status), errno);
        return out;
    }
    char buf[65536];
    size_t n;
    // One byte past the limit tells a larger file.
    const size_t wanted = headOnly ? maxBytes : maxBytes + 1;
    // With maxBytes 100000 a whole read wants 100001: after 65536 bytes it asks for 34465, and
    // getting them all means TooLarge. A head read wants exactly 100000 and so is never refused.
    while (out.bytes.size() < wanted &&
           (n = std::fread(buf, 1, std::min(sizeof buf, wanted - out.bytes.size()), f)) > 0) {
        if (out.bytes.size() + n > maxBytes) {
            std::fclose(f);
            out.bytes.clear();
            out.status = ReadStatus::TooLarge;
            out.problem = Describe(out.status);
            return out;
        }
        out.bytes.append(buf, n);
    }
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        // Drops the part already read, so that it cannot pass for the whole file.
        out.bytes.clear();
        out.status = ReadStatus::ReadFailed;
        out.problem = ProblemText(Describe(out.status), error);
    }
    return out;
}

} // namespace

ReadOutcome ReadWholeFile(const fs::path& path, size_t maxBytes) { return ReadFile(path, maxBytes, false); }

ReadOutcome ReadFileHead(const fs::path& path, size_t maxBytes) { return ReadFile(path, maxBytes, true); }

const char* Describe(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok: return "";
    case ReadStatus::NotFound: return "ファイルが見つかりません";
    case ReadStatus::CannotOpen: return "ファイルを開けません";
    case ReadStatus::ReadFailed: return "ファイルを読み込めませんでした";
    case ReadStatus::TooLarge: return "ファイルが大きすぎます";
    }
    return "原因不明のエラーです";
}

const char* Describe(SaveStatus status) {
    switch (status) {
    case SaveStatus::Ok: return "";
    case SaveStatus::ReadOnly: return "書き込みが許可されていないファイルです";
    case SaveStatus::CannotCreate: return "フォルダーにファイルを作れません";
    case SaveStatus::WriteFailed: return "ファイルを書き込めませんでした";
    case SaveStatus::CannotReplace: return "ファイルを置き換えられません";
    }
    return "原因不明のエラーです";
}

} // namespace rys
