// The species table file reader on hostile text. Property: every count is in
// 0..15 and names past it are empty; the table writes back and reads again to
// the same table, and the bytes on disk are what SpeciesTableBytes makes of it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "materials/species.h"

using namespace rys;
using namespace rys::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path in = ScratchFile("in.TBL");
    static const std::filesystem::path out = ScratchFile("out.TBL");
    PutFile(in, std::string_view(reinterpret_cast<const char*>(data), size));

    SpeciesNameTable first;
    first.Count[0] = 3;
    first.Names[0][0] = "stale";
    if (!ReadSpeciesTable(first, in).ok()) Violated("tbl", "an existing file did not read");
    for (int c = 0; c < SpeciesClassCount; ++c) {
        if (first.Count[c] < 0 || first.Count[c] > MaxSpeciesNames) Violated("tbl", "count out of range");
        for (int i = first.Count[c]; i < MaxSpeciesNames; ++i)
            if (!first.Names[c][i].empty()) Violated("tbl", "a name past the count");
    }

    SpeciesNameTable expected = first;
    for (auto& names : expected.Names)
        for (auto& n : names) n = ThroughCp932(n);
    if (WriteSpeciesTable(first, out) != SaveStatus::Ok) Violated("tbl", "writing back failed");
    SpeciesNameTable again;
    if (!ReadSpeciesTable(again, out).ok()) Violated("tbl", "the written file did not read");
    for (int c = 0; c < SpeciesClassCount; ++c) {
        if (expected.Count[c] != again.Count[c])
            Violated("tbl", "class " + std::to_string(c + 1) + ": count differs after the round trip");
        for (int i = 0; i < MaxSpeciesNames; ++i)
            if (expected.Names[c][i] != again.Names[c][i])
                Violated("tbl", "class " + std::to_string(c + 1) + " name " + std::to_string(i + 1) + ": \"" +
                                    expected.Names[c][i] + "\" reads back as \"" + again.Names[c][i] + "\"");
    }
    const ReadOutcome bytes = ReadWholeFile(out);
    if (!bytes.ok() || bytes.bytes != SpeciesTableBytes(again)) Violated("tbl", "the written bytes are not stable");
    return 0;
}
