// The folder of the running executable, for tools that look for the
// installation files beside themselves.
#pragma once

#include <filesystem>
#include <string_view>

namespace rys {

// The folder of the running executable; when the platform cannot tell, the
// folder of `argv0` (UTF-8, made absolute); empty when neither is known.
std::filesystem::path ExecutableFolder(std::string_view argv0 = {});

} // namespace rys
