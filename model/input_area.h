// What the main window's input area shows for the member being edited: the
// field texts as typed, the selected options and the lines of the load list.
// The window fills it from its controls; the input checks and the storing of
// the input area into the current member read it, so the window and the
// tests share one implementation.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace rys {

// Number of fields of the load panel of each load type 1..6 (Text1..Text6).
inline constexpr std::array<int, 6> LoadPanelFieldCount = {2, 4, 4, 4, 6, 4};

struct InputArea {
    std::string Name;                     // Text7(0)
    std::string Span;                     // Text7(1), m
    std::string Depth;                    // Combo1(0), mm (the diameter of a round log)
    std::string Width;                    // Combo1(1), mm
    std::array<std::string, 3> Props;     // Text11(0..2): Io cm⁴, Zo cm³, Ao cm²
    std::array<std::string, 4> EffRatios; // Text9(0..3): Eo long, Eo short, Z, A, %
    std::array<std::string, 2> AdjFactors; // Text10(0..1): Cf, Cb
    // Text12(0..3): long-term and short-term deflection limits (cm), long-term
    // and short-term span ratios N.
    std::array<std::string, 4> DeflLimits;
    std::string CalcPos;                  // Text8, m
    std::string Fsys;                     // Text13
    std::string Duration;                 // Combo4 text, e.g. "1.10 (長期)"
    std::string Species;                  // Combo2 text

    int SectionShape = 0;  // Combo3 index: 0 rectangle, 1 round log, 2 typed-in properties
    int ClassOption = 0;   // Option1 index 0..7 (class − 1)
    int Support = 0;       // Option5 index: 0 simple beam, 1 cantilever
    int CalcPosMode = 0;   // Option6 index: 0 mid-span, 1 given position
    bool NoCalc = false;        // Check1(0)
    bool ShortTerm = false;     // Check1(1)
    bool OwnDeflLimits = false; // Check3

    // The load panel shown (1..6); 0 when no load type is selected.
    int CurrentLoadType = 1;
    // LoadFields[type − 1][i] is field i of the panel of that type
    // (Text1(i) .. Text6(i)); fields past the panel's count are unused.
    std::array<std::array<std::string, 6>, 6> LoadFields;

    // The lines of the load list List2, in order.
    std::vector<std::string> LoadLines;

    std::string& LoadField(int type, int index) { return LoadFields[type - 1][index]; }
    const std::string& LoadField(int type, int index) const { return LoadFields[type - 1][index]; }
};

} // namespace rys
