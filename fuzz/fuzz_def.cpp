// The default data file reader on hostile bytes. Property: whatever reads
// writes back and reads again to the same record (DefVersion set by the
// writer), and the bytes on disk are what DefaultDataBytes makes of it.
#include <cstdint>
#include <string>

#include "base/version.h"
#include "fuzz/fuzz_support.h"
#include "materials/default_data_file.h"

using namespace rys;
using namespace rys::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path in = ScratchFile("in.Def");
    static const std::filesystem::path out = ScratchFile("out.Def");
    PutFile(in, std::string_view(reinterpret_cast<const char*>(data), size));

    // A file shorter than one record reads as far as it goes (and says so);
    // either way the record comes out complete and must survive a round trip.
    DefaultData first;
    const DefaultsResult read = ReadDefaults(first, in);
    if (!read.ok() && read.problem.empty()) Violated("def", "a short read without a problem text");

    DefaultData expected = first;
    NormaliseTexts(expected);
    expected.DefVersion = VersionNumber;
    if (WriteDefaults(first, out, VersionNumber) != SaveStatus::Ok) Violated("def", "writing back failed");
    if (first.DefVersion != VersionNumber) Violated("def", "the writer did not set DefVersion");

    DefaultData again;
    const DefaultsResult back = ReadDefaults(again, out);
    if (!back.ok()) Violated("def", "the written file did not read whole: " + back.problem);
    const char* field = nullptr;
    if (!SameRecord(expected, again, &field))
        Violated("def", std::string("record differs after the round trip: ") + (field ? field : "?"));
    const ReadOutcome bytes = ReadWholeFile(out);
    if (!bytes.ok() || bytes.bytes != DefaultDataBytes(again)) Violated("def", "the written bytes are not stable");
    return 0;
}
