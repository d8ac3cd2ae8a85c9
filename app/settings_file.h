// The settings file "QUIMRys.INI": the data folder, the last job and the list
// of the jobs used last, most recent first.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace rys {

inline constexpr size_t MaxHistory = 10;
// The part of a settings file that is read: far more than its values take.
inline constexpr size_t MaxSettingsBytes = 1u << 20;

struct Settings {
    std::string DataDir;               // UTF-8; may be empty
    std::string JobPath;               // UTF-8
    std::vector<std::string> History;  // at most MaxHistory paths, most recent first
};

// Reads the file by line position: line 2 the data folder, line 4 the job
// path, line 6 the count n, lines 7 .. 6 + n the recent files; every value
// trimmed of blanks. The recent files are replaced by those of the file; a
// count larger than the lines that follow takes the lines that are there, a
// count above 10 the first 10, a negative count none. A line missing at the
// end leaves its value as it was. Of a file larger than MaxSettingsBytes
// only the whole lines within that limit are read (the rest is never read,
// so that no file can hold up the start-up). A file that cannot be read
// changes nothing and fails with the reason.
ReadResult ReadSettings(Settings& settings, const std::filesystem::path& file);

// The contents WriteSettings writes: code page 932, CR LF lines, the three
// section lines, the values and the recent files.
std::string SettingsBytes(const Settings& settings);

// Replaces the settings file.
SaveResult WriteSettings(const Settings& settings, const std::filesystem::path& file);

// Puts the trimmed job path at the top of the recent files: nothing for
// "新規データ"; an entry of the same text (exact, case counts) moves to the
// top; otherwise the path is added at the top and the eleventh entry dropped.
void AddToHistory(std::vector<std::string>& history, std::string_view jobPath);

} // namespace rys
