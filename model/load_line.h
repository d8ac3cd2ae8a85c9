// One load row as the load list shows it and as a member stores it. A load
// list line holds the row's numbers in order: type, value (as entered), then
// for a point load its position L1 and height H, for the other types the
// height H and the lengths L1, L2 (trapezoid: L1..L4). Every reader of a list
// line — the storing of the list, the length check and the diagram — decodes
// it here, and the two builders of a line are beside the decoder.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/rys_type.h"

namespace rys {

struct LoadRow {
    int type = 0;                 // 1..6; other values come from damaged input
    float value = 0;              // as stored: the entered value ÷ 1000 (t, t/m², kN, kN/m²)
    float height = 0;             // H, m
    std::array<float, 4> len{};   // L1..L4, m (a point load uses L1 only)
};

// The row of a list line, from its first seven numbers (missing ones 0).
// The type is the first number rounded, halves to even.
LoadRow DecodeLoadLine(std::string_view line);

// Row i (0-based) of a member as stored.
LoadRow LoadRowOf(const BeamRecord& beam, int i);

// Where the row's load ends, m from the left end of the span: L1 for a point
// load, L1 + L2 for the triangles and the uniform load, L1 + .. + L4 for a
// trapezoid, 0 for any other type. Summed from the decimal values of the
// lengths as they are shown, so that a load ending exactly at a long span
// (0.1 + 49.9 = 50) is not put a few 1e-6 m past it by the binary values.
double LoadEndOf(const LoadRow& row);

// The load list line of row `row` (0-based) of a member as it stores it (its
// load case after the numbers), for
// the load type `type` (the caller's current load type, set to the row's).
// Seven texts, each right-aligned in its column: the type code (no width),
// the value × 1000 (9), 高さ (8), 長さ1..長さ4 (7 each); a point load has an
// empty 高さ of 8 blanks and no 長さ2..4, the triangles and the uniform load
// no 長さ3, 4. Lengths of 10 m and more show three decimals.
std::string LoadLineFromRecord(const BeamRecord& beam, int row, int type);

// The load list line of the texts typed into the panel of `type`: fields[i]
// is field i of that panel (Text1..Text6), read with the lenient parse; an
// empty field reads as 0. The columns are those of LoadLineFromRecord, but
// 高さ, 長さ1..長さ3 of 10 m and more show two decimals.
std::string LoadLineFromInput(int type, const std::array<std::string, 6>& fields);

// A row's load case in its list line: after the numbers, "  [固定]", "  [積載]"
// or "  [積雪]", nothing for a row without a case (so the line of every job
// without cases is as it always was). The numbers are read as they were.
const char* LoadCaseLabel(int loadCase);  // "固定", "積載", "積雪"; "" for none
std::string WithLoadCase(std::string line, int loadCase);
int LoadCaseOfLine(std::string_view line);
std::string_view WithoutLoadCase(std::string_view line);  // the numbers' part of a line

} // namespace rys
