// The clock both ends of the start-up yardstick read: CLOCK_MONOTONIC is one
// clock for every process of the machine.
#pragma once

#include <time.h>

namespace rys::bench {

inline long long MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

} // namespace rys::bench
