// Girder library: the forces and the deflection that ONE load row produces on
// a simple beam (pinned at x = 0 and x = L).
//
// VF_CMQGIR takes 19 slots by reference, each 32 bits wide: Singles, except
// slot 1 (a status word) and slot 10 (the load type), which are 32-bit
// integers. Lengths in m, loads in t (point load) or t/m² (area load).
//
//   in/out  1 status       0 before the first row of a member, then passed on;
//                          the library sets 0 when the row was computed and 1
//                          for a load type outside 1..6 (all results are then 0)
//   in      2 span         L
//   in      3 start        position of a point load, start of a distributed load
//   in      4 loaded       len2 + len3 + len4 (0 for a point load)
//   in      5 shape1       len2 for types 2 and 5, len2 / 2 for type 6, else 0
//   in      6 shape2       len2 for type 4, len3 for type 5, else 0
//   in      7 value        point load P (t) or area load w (t/m²)
//   in      8 height1      load height H (m): line load q = w × H
//   in      9 height2      load height again (not read)
//   in     10 loadType     1..6 (LoadKind)
//   in     11 reserved     0 (not read)
//   in     12 calcPos      position x of the moment and the deflection
//   out    13 resultant    total load of the row, t
//   out    14 firstMoment  moment of the load about the left end, t·m (the
//                          resultant's position is firstMoment / resultant)
//   out    15 moment       bending moment at x, t·m (sagging positive)
//   out    16 reactionL    reaction at the left end, t (upward positive)
//   out    17 reactionR    reaction at the right end, t (upward positive)
//   out    18 eiDeflection E·I × deflection at x, t·m³ (downward positive)
//   out    19 shearAtPos   shear force just left of x, t (reactionL minus the
//                          load to the left of x)
//
// A distributed row is a trapezoid of line intensity value × height1: rising
// from 0 over the first length, constant over the second, falling to 0 over
// the third, read per type from slots 3..6:
//   2 rising triangle  rise = shape1
//   3 falling triangle fall = loaded
//   4 uniform          constant = shape2
//   5 trapezoid        rise = shape1, constant = shape2,
//                      fall = loaded − shape1 − shape2
//   6 symmetric        rise = shape1, fall = loaded − shape1 (peak at its middle)
// Every result is the exact elastic solution for any x in [0, L], inside a
// loaded length as well, computed in double and rounded to a Single. A zero
// span gives ±∞ or NaN; nothing traps.
#pragma once

#include <cstdint>

namespace rys {

void VF_CMQGIR(int32_t& status, float& span, float& start, float& loaded, float& shape1,
               float& shape2, float& value, float& height1, float& height2, int32_t& loadType,
               float& reserved, float& calcPos, float& resultant, float& firstMoment,
               float& moment, float& reactionL, float& reactionR, float& eiDeflection,
               float& shearAtPos);

} // namespace rys
