/*
 * Asks the system for the running program's own path and returns its parent folder, turning to
 * argv0 only when that gives nothing.
 */
#include "base/program_folder.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/file_io.h"

namespace rys {

std::filesystem::path ExecutableFolder(std::string_view argv0) {
    std::error_code ec;
#ifdef _WIN32
    wchar_t buffer[32768];
    DWORD n = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    // A result equal to the buffer size means the path was cut short, so it is not used.
    if (n > 0 && n < std::size(buffer)) return std::filesystem::path(std::wstring(buffer, n)).parent_path();
#else
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
#endif
    if (argv0.empty()) return {};
    std::filesystem::path p = std::filesystem::absolute(PathFromUtf8(argv0), ec);
    if (ec) return {};
    return p.parent_path();
}

} // namespace rys
