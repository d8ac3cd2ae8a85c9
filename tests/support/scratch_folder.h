// A new folder of a test's own, for the files it writes.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace rys {

// Creates a folder named `prefix` and a random number in `parent` that did not
// exist before; empty when none can be created.
inline std::filesystem::path MakeScratchFolder(const std::filesystem::path& parent, std::string_view prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder = parent / (std::string(prefix) + std::to_string(random()));
        std::error_code ec;
        if (std::filesystem::create_directory(folder, ec)) return folder;
    }
    return {};
}

} // namespace rys
