// Storing the input area into the current member (the "変 更" and "梁追加"
// commands and a member selection).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/input_area.h"
#include "model/job.h"

namespace rys {

// The duration factor of a duration text: the number formed by the first
// four characters of the trimmed text ("1.10 (長期)" gives 1.1).
float DurationFactorFromText(std::string_view text);

// How the duration box shows a stored factor: exactly 1.1, 1.43, 1.6 or 2 as
// "1.10 (長期)", "1.43 (長期雪)", "1.60 (短期雪)", "2.00 (短期)", any other
// value as its general number text.
std::string DurationFactorText(float factor);

// Where the texts of the input area came from. FromMember: the area was
// filled from the current member (ShowMember, the load list from its rows),
// so a field or load line whose text is still the one shown for the stored
// value keeps that value exactly; the patterns show some values rounded (Cf
// "#0.00", the limits, Fsys, the load list), and looking at a member must
// not round it. Typed: the area holds a new member's texts, each read as it
// stands.
enum class AreaTexts { Typed, FromMember };

// The texts the input area shows for a member: name, span, sizes, effective
// ratios, Cf and Cb ("#0.00"), section properties (only those above 0),
// deflection limits ("#0.0") and span ratios ("#0"), the moment position
// (only for a given position), duration factor and Fsys ("#0.000"), and the
// options and check boxes. The species box shows `SpeciesName` only when
// its list holds it.
InputArea MemberInputArea(const BeamRecord& beam, const BeamFactors& factors);

// The member fields of the input area into Beam(CurrentMember) and
// Factor(CurrentMember): name (trimmed), sizes, span, flags, effective ratios,
// Cf, Cb, own deflection limits (span ratios rounded, halves to even); class
// and species; section shape with its shape factor, Io/Zo/Ao only for typed-in
// properties; support and moment position (the typed position only for a
// simple beam with a given position, else the mid-span); duration factor and
// Fsys. Fbo, Fso, Eo and the load rows are left alone. Does nothing and
// returns false when CurrentMember is not 1..MaxMembers.
bool StoreInputToMember(Job& job, const InputArea& area, AreaTexts texts = AreaTexts::Typed);

// The load rows of Beam(CurrentMember) rebuilt from load list lines: LoadCount
// = number of lines (at most MaxLoadRows), and for each line its numbers n0..n6
// (missing ones 0): type = n0 rounded, value = n1 ÷ 1000, lengths and height
// by type; the load case shown after the numbers (none past the rows). A
// type outside 1..6 keeps the rest of the row as it was. With
// texts FromMember, a line that is still the line of one of the member's
// rows takes that row as it is stored. Returns false (nothing changed) when
// CurrentMember is not 1..MaxMembers.
bool StoreLoadListToMember(Job& job, const std::vector<std::string>& loadLines,
                           AreaTexts texts = AreaTexts::Typed);

// Both of the above: the whole input area into the current member.
bool StoreInputArea(Job& job, const InputArea& area, AreaTexts texts = AreaTexts::Typed);

} // namespace rys
