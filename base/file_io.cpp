#include "base/file_io.h"

#include <atomic>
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

} // namespace

ReadOutcome ReadWholeFile(const fs::path& path, size_t maxBytes) {
    ReadOutcome out;
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::is_directory(path, ec)) {
        out.status = ReadStatus::NotFound;
        return out;
    }
    FILE* f = OpenFile(path, "rb");
    if (!f) {
        out.status = ReadStatus::CannotOpen;
        return out;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (out.bytes.size() + n > maxBytes) {
            std::fclose(f);
            out.bytes.clear();
            out.status = ReadStatus::TooLarge;
            return out;
        }
        out.bytes.append(buf, n);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        out.bytes.clear();
        out.status = ReadStatus::ReadFailed;
    }
    return out;
}

SaveStatus WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path temp = TemporaryNameFor(path);
    FILE* f = OpenFile(temp, "wb");
    if (!f) return SaveStatus::CannotCreate;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = FlushToDisk(f) && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        fs::remove(temp, ec);
        return SaveStatus::WriteFailed;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return SaveStatus::CannotReplace;
    }
    return SaveStatus::Ok;
}

const char* Describe(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok: return "ok";
    case ReadStatus::NotFound: return "file not found";
    case ReadStatus::CannotOpen: return "cannot open the file";
    case ReadStatus::ReadFailed: return "reading the file failed";
    case ReadStatus::TooLarge: return "the file is too large";
    }
    return "unknown error";
}

const char* Describe(SaveStatus status) {
    switch (status) {
    case SaveStatus::Ok: return "ok";
    case SaveStatus::CannotCreate: return "cannot create a file in the folder";
    case SaveStatus::WriteFailed: return "writing the file failed";
    case SaveStatus::CannotReplace: return "cannot replace the file";
    }
    return "unknown error";
}

} // namespace rys
