/*
 * Reads and writes the settings by line position: the section lines are written but not checked on
 * reading, so SettingsBytes must keep the order ReadSettings expects. Values are UTF-8 in memory
 * and code page 932 in the file, converted line by line on the way in and out.
 */
#include "app/settings_file.h"

#include <algorithm>

#include "base/codepage.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/rys_type.h"

namespace rys {

namespace {

std::string Value(std::string_view cp932Line) { return Cp932ToUtf8(TrimBlanks(cp932Line)); }

} // namespace

ReadResult ReadSettings(Settings& settings, const std::filesystem::path& file) {
    // Ten paths and a folder are a few kilobytes: a file larger than the
    // limit is read as far as its last whole line before it.
    ReadOutcome in = ReadFileHead(file, MaxSettingsBytes + 1);
    if (!in.ok()) return {in.status, std::move(in.problem)};
    std::string_view bytes = in.bytes;
    // One byte more than the limit was asked for, so a longer result means a larger file; with no
    // line end within the limit nothing is kept.
    if (bytes.size() > MaxSettingsBytes) {
        const size_t end = bytes.find_last_of("\r\n", MaxSettingsBytes - 1);
        bytes = bytes.substr(0, end == std::string_view::npos ? 0 : end + 1);
    }
    std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() >= 2) settings.DataDir = Value(lines[1]);
    if (lines.size() >= 4) settings.JobPath = Value(lines[3]);
    if (lines.size() >= 6) {
        double n = ParseNumber(lines[5]);
        size_t count = 0;
        if (n > 0) count = static_cast<size_t>(std::max<int32_t>(RoundToLong(n), 0));
        // There are at least 6 lines here, so the subtraction cannot wrap. A count of 12 in a file
        // of 9 lines gives min(12, 10, 3) = 3.
        count = std::min({count, MaxHistory, lines.size() - 6});
        settings.History.clear();
        for (size_t i = 0; i < count; ++i) settings.History.push_back(Value(lines[6 + i]));
    }
    return {};
}

std::string SettingsBytes(const Settings& settings) {
    const size_t n = std::min(settings.History.size(), MaxHistory);
    std::string out;
    auto line = [&out](std::string_view utf8) {
        out += Utf8ToCp932(utf8);
        out += "\r\n";
    };
    line("[DataDir]");
    line(settings.DataDir);
    line("[DataName]");
    line(settings.JobPath);
    line("[DataHistory]");
    line(std::to_string(n));
    for (size_t i = 0; i < n; ++i) line(settings.History[i]);
    return out;
}

SaveResult WriteSettings(const Settings& settings, const std::filesystem::path& file) {
    return WriteFileAtomically(file, SettingsBytes(settings));
}

void AddToHistory(std::vector<std::string>& history, std::string_view jobPath) {
    // A copy, since `jobPath` may view an entry of `history`, which the erase and insert below
    // move.
    const std::string p(TrimBlanks(jobPath));
    if (p == NewJobPath) return;
    auto found = std::find_if(history.begin(), history.end(),
                              [&p](const std::string& entry) { return TrimBlanks(entry) == p; });
    if (found != history.end()) history.erase(found);
    history.insert(history.begin(), p);
    if (history.size() > MaxHistory) history.resize(MaxHistory);
}

} // namespace rys
