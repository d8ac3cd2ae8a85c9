// The textbook values of the simplest beams, the program's value beside each:
// the cantilever closed forms (P·L, P·L³/3, qL²/2, qL⁴/8, 11qL⁴/120,
// qL⁴/30, …) and the simple-beam values (qL²/8, 5qL⁴/384, PL/4, PL³/48, …).
#pragma once

#include <string>
#include <vector>

namespace rys::verify {

struct TextbookValue {
    std::string beam;       // "cantilever, point load P at the free end"
    std::string quantity;   // "M (fixed end)"
    std::string formula;    // "P·L"
    std::string unit;
    double textbook = 0;    // the formula with the stored Single inputs, in double
    double program = 0;

    double RelativeDifference() const;
};

// The beams: L = 3.64 m, P = 1.2 t, q = 0.3 t/m² × 1.82 m.
std::vector<TextbookValue> TextbookValues();

// The inputs of those beams as text, for the document.
std::string TextbookInputs();

} // namespace rys::verify
