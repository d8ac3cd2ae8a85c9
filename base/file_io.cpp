#include "base/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace rys {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view utf8) {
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

bool FlushToDisk(FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

fs::path TemporaryNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    fs::path name = target;
    name += ".tmp" + std::to_string(rd() % 100000) + "-" + std::to_string(counter++);
    return name;
}

// The system's reason for a failure, in the words the user reads; an error
// without words of its own is given by its number.
std::string SystemReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "ディスクの空き容量が足りません";
    case EROFS: return "書き込みできないドライブです";
    case ENOENT: return "ファイルまたはフォルダーがありません";
    case EISDIR: return "フォルダーです";
    case ENOTDIR: return "パスの途中がフォルダーではありません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EEXIST: return "すでに存在します";
    case EBUSY: return "使用中です";
    case EIO: return "入出力エラーが起きました";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case EFBIG: return "ファイルが大きすぎます";
    }
    return "システムエラー " + std::to_string(error);
}

// The status described, followed by the system's reason for the last failure.
std::string ProblemText(const char* what, int error) {
    std::string text = what;
    if (error != 0) text += "（" + SystemReason(error) + "）";
    return text;
}

// Reads the file up to `maxBytes`; more than that is refused (TooLarge)
// unless `headOnly`, which stops reading there.
ReadOutcome ReadFile(const fs::path& path, size_t maxBytes, bool headOnly) {
    ReadOutcome out;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        out.status = ReadStatus::NotFound;
        out.problem = Describe(out.status);
        return out;
    }
    if (fs::is_directory(path, ec)) {
        out.status = ReadStatus::CannotOpen;
        out.problem = ProblemText(Describe(out.status), EISDIR);
        return out;
    }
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
    const int error = errno;
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        out.bytes.clear();
        out.status = ReadStatus::ReadFailed;
        out.problem = ProblemText(Describe(out.status), error);
    }
    return out;
}

} // namespace

ReadOutcome ReadWholeFile(const fs::path& path, size_t maxBytes) { return ReadFile(path, maxBytes, false); }

ReadOutcome ReadFileHead(const fs::path& path, size_t maxBytes) { return ReadFile(path, maxBytes, true); }

SaveResult WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    auto failure = [](SaveStatus status, int error) {
        return SaveResult{status, ProblemText(Describe(status), error)};
    };
    const fs::path temp = TemporaryNameFor(path);
    errno = 0;
    FILE* f = OpenFile(temp, "wb");
    if (!f) return failure(SaveStatus::CannotCreate, errno);
    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = FlushToDisk(f) && ok;
    int error = errno;
    ok = std::fclose(f) == 0 && ok;
    if (error == 0) error = errno;
    std::error_code ec;
    if (!ok) {
        fs::remove(temp, ec);
        return failure(SaveStatus::WriteFailed, error);
    }
    fs::rename(temp, path, ec);
    if (ec) {
        const int renameError = ec.value();
        fs::remove(temp, ec);
        return failure(SaveStatus::CannotReplace, renameError);
    }
    return {};
}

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
    case SaveStatus::CannotCreate: return "フォルダーにファイルを作れません";
    case SaveStatus::WriteFailed: return "ファイルを書き込めませんでした";
    case SaveStatus::CannotReplace: return "ファイルを置き換えられません";
    }
    return "原因不明のエラーです";
}

} // namespace rys
