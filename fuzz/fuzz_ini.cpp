// The settings file reader on hostile text. Property: at most 10 recent
// files; the settings write back and read again to the same values, and the
// bytes on disk are what SettingsBytes makes of them.
#include <cstdint>
#include <string>

#include "app/settings_file.h"
#include "fuzz/fuzz_support.h"

using namespace rys;
using namespace rys::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path in = ScratchFile("in.INI");
    static const std::filesystem::path out = ScratchFile("out.INI");
    PutFile(in, std::string_view(reinterpret_cast<const char*>(data), size));

    Settings first;
    if (!ReadSettings(first, in).ok()) Violated("ini", "an existing file did not read");
    if (first.History.size() > MaxHistory) Violated("ini", "more than 10 recent files");

    Settings expected = first;
    expected.DataDir = ThroughCp932(expected.DataDir);
    expected.JobPath = ThroughCp932(expected.JobPath);
    for (auto& h : expected.History) h = ThroughCp932(h);
    if (WriteSettings(first, out) != SaveStatus::Ok) Violated("ini", "writing back failed");
    Settings again;
    if (!ReadSettings(again, out).ok()) Violated("ini", "the written file did not read");
    if (again.DataDir != expected.DataDir) Violated("ini", "DataDir differs: \"" + expected.DataDir + "\" / \"" + again.DataDir + "\"");
    if (again.JobPath != expected.JobPath) Violated("ini", "JobPath differs: \"" + expected.JobPath + "\" / \"" + again.JobPath + "\"");
    if (again.History != expected.History) Violated("ini", "recent files differ");
    const ReadOutcome bytes = ReadWholeFile(out);
    if (!bytes.ok() || bytes.bytes != SettingsBytes(again)) Violated("ini", "the written bytes are not stable");
    return 0;
}
