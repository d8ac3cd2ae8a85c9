// The number splitter on hostile text. Property: the count fits the array,
// v[0] and the entries past the count are never touched, every number is
// finite or ±infinity (never NaN), and the vector form gives the same numbers.
// Input: one byte for the array size (1..64), then the text.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/number_splitter.h"
#include "fuzz/fuzz_support.h"

using namespace rys;
using namespace rys::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t slots = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const float canary = -1234.5678f;
    std::vector<float> v(slots, canary);
    const int n = SplitNumbers(text, std::span<float>(v));
    if (n < 0 || static_cast<size_t>(n) > slots - 1) Violated("split", "count " + std::to_string(n) + " does not fit");
    if (!SameBits(v[0], canary)) Violated("split", "v[0] was written");
    for (size_t i = static_cast<size_t>(n) + 1; i < slots; ++i)
        if (!SameBits(v[i], canary)) Violated("split", "an entry past the count was written");
    for (int i = 1; i <= n; ++i)
        if (std::isnan(v[i])) Violated("split", "number " + std::to_string(i) + " is NaN");

    const std::vector<float> list = SplitNumbers(text, slots - 1);
    if (list.size() != static_cast<size_t>(n)) Violated("split", "the two forms count differently");
    for (int i = 0; i < n; ++i)
        if (!SameBits(list[i], v[i + 1])) Violated("split", "the two forms differ at " + std::to_string(i + 1));
    return 0;
}
