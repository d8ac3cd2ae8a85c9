// The number splitter of list lines: the numbers of a text such as a load
// list line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rys {

// The number splitter: reads the numbers of a text such as a load list line,
// written in plain decimal notation and separated by any other characters.
// "-" makes the next number negative; "E"/"e" after a number takes the next
// number as its power of ten (1.5E3 = 1500, 1.5e-3 = 0.0015); "r(a b …)"
// after a number r repeats the group r times in place of r (3(1.5 2) gives
// 1.5 2 1.5 2 1.5 2). Each number is formed in double precision and stored as
// a Single.
//
// The numbers go to v[1], v[2], … (v[0] is never touched); entries past the
// count keep what the caller put there. Returns the count n, at most
// v.size() − 1: numbers that do not fit are dropped. A group that follows no
// number is taken once.
int SplitNumbers(std::string_view text, std::span<float> v);

// The same, returning the numbers themselves (the first at index 0), at most
// `maxCount` of them.
std::vector<float> SplitNumbers(std::string_view text, size_t maxCount = 1000);

} // namespace rys
