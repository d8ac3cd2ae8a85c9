// The beams the verification checks: a fixed, seeded set covering every load
// type on both supports, loads at the ends, about mid-span and in between,
// partial lengths, mixed rows up to the row limit and spans from 0.5 m to 12 m.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace rys::verify {

enum class Support { Simple, Cantilever };

// One load row as the member stores it, in conventional units: a point load
// in t, an area load in t/m² that the height (m) turns into a line load.
struct LoadRow {
    int type = 1;                     // 1..6
    float value = 0;
    std::array<float, 4> len{};       // "長さ1".."長さ4", m
    float height = 1;                 // m; not used by a point load
};

struct Beam {
    std::string id;                   // "S4-03": support, load group, number
    std::string note;                 // what the beam shows, one line
    Support support = Support::Simple;
    int group = 0;                    // the load type of every row, 0 for mixed rows
    float span = 0;                   // m
    std::vector<LoadRow> rows;
    // Simple beam: the positions of the moment and the deflection, m from the
    // left end; the first is mid-span. A cantilever is checked at its ends.
    std::vector<float> positions;
    // The member's rectangle (mm) and Young's modulus (kgf/cm², taken at
    // 100 %): the beams cycle through a few sections and materials.
    float width = 120, depth = 240, eo = 100000;
};

// The sections and materials the beams cycle through, as "120 × 240 mm,
// E = 100000 kgf/cm²" …, for the document.
std::vector<std::string> SectionCycleText();

// Every beam of the verification, in table order: by support, then load type
// 1..6, then mixed rows. The same on every run and every machine.
std::vector<Beam> VerificationBeams();

// A few beams of that set for the quick check in the test suite: a point load
// on a support, a trapezoid and a full row of mixed loads, on both supports.
std::vector<Beam> QuickCheckBeams();

// The load type's label as the program shows it, "1:集中荷重" …; "mixed rows"
// for group 0.
std::string GroupLabel(int group);
std::string SupportLabel(Support support);  // "simple beam (単純梁)" …

} // namespace rys::verify
