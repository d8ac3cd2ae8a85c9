// The design check of a member computed independently from its formulas,
// against the program's CalcResult and judgement and against the text the
// calculation report prints.
//
//   section   rectangle I = b·h³/12, Z = b·h²/6, A = b·h; round log π·d⁴/64,
//             π·d³/32, π·d²/4; typed-in Io, Zo, Ao; Ze = Z·EffZ/100, Ae = A·EffA/100
//   material  Fbo = Fb/3, Fso = Fs/3 (the class's base strengths or the user's
//             values), E = Eo, Ee = Eo·(EffEoShort or EffEoLong)/100
//   allowable fb = DurationFactor·Fbo·Cf·Cb·Fsys, fs = DurationFactor·Fso·Fsys
//   forces    the closed forms of the statics check, loads ÷ the input unit factor
//   stresses  σ = M·10⁵/Ze, τ = α·max(|QL|, |QR|)·10³/Ae, α by the shape
//   deflection δ = E·I·δ·10⁶/((Ee/1000)·I) cm, L/δ = 100·Span/δ (10⁷ for δ = 0)
//   limits    the member's own (long or short term) or the default data's by
//             support and term; NG when |σ| > fb, |τ| > fs, |δ| > limit, |L/δ| < N
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/verify/design_set.h"

namespace rys::verify {

struct DesignValues {
    double I = 0, Z = 0, A = 0, Ze = 0, Ae = 0;
    double Fbo = 0, Fso = 0, Eo = 0, E = 0, Ee = 0;
    double fb = 0, fs = 0, alpha = 0;
    double M = 0, QL = 0, QR = 0, alphaQL = 0, alphaQR = 0;
    double EIDelta = 0, delta = 0, sigma = 0, tau = 0, spanRatio = 0;
    double limit = 0;
    int N = 0;
    bool ownLimits = false;
    std::array<int, 4> ng{};   // bending, shear, deflection, span ratio (1 = NG)

    // The utilisation of each judgement: |σ|/fb, |τ|/fs, |δ|/limit, N/|L/δ|.
    std::array<double, 4> Ratios() const;
};

// The member's values from the formulas above. The base strengths of its
// class, or the class values of the member, give Fbo, Fso and Eo.
DesignValues ExpectedDesign(const DesignMember& member);

// One compared value of a member: the independent value, the program's and
// what the report prints.
struct DesignRow {
    std::string quantity;       // "σ = M·10⁵/Ze"
    std::string unit;           // internal unit: "kgf/cm²" …
    double expected = 0, program = 0;
    bool hasProgram = true;     // Fb and Fs have no field of their own in CalcResult
    std::string printed;        // the report's cell text (one line)
    double shown = 0;           // the number the report must print, from the expected value
    double unitOfShown = 0;     // the last digit of the printed number
    double printedNumber = 0;
    bool printedAgrees = false; // |printed − shown| within half its last digit
    double OwnDifference() const;
};

struct DesignCheck {
    DesignMember member;
    DesignValues expected;
    std::array<int, 4> programNg{};
    std::array<std::string, 29> printed;   // the calculation table's value cells, as the report composes them
    std::array<std::string, 29> labels;
    std::vector<DesignRow> rows;
    std::array<bool, 4> verdictPrinted{};   // the report prints the expected OK or NG of each judgement
    double LargestDifference() const;
    bool AllAgree() const;                  // every printed number and verdict, and every flag
};

// The member entered into a job as the program takes it (its class values
// from the default data or the user's), calculated, and its report composed.
DesignCheck CheckDesign(const DesignMember& member);

// The relative difference a design value must stay within.
inline constexpr double kDesignTolerance = 1e-5;

} // namespace rys::verify
