// Calculation driver: one member into CalcResult and its Judgement flags.
// Values the records keep as Singles are evaluated in double and rounded to a
// Single when stored, in the order of the steps below.
#include "model/rys_cal.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "model/lib_cal.h"
#include "model/load_pieces.h"
#include "model/section_check.h"
#include "model/span_forms.h"

namespace rys {
namespace {

// Running totals over the load rows, each kept as a Single.
struct Totals {
    float M = 0, QL = 0, QR = 0, Delta = 0;
};

// Rows in use; a count outside 0..20 from a damaged file never reads past the
// row arrays.
int RowsInUse(const BeamRecord& beam) {
    return std::clamp<int>(beam.LoadCount, 0, MaxLoadRows);
}

// Simple beam: each row's pieces at the moment position, through the piece
// evaluator the girder routine is made of; the row's results rounded to
// Singles as the routine returns them, then summed. The divisions are taken
// once a member: a load value times the unit factor's reciprocal rounds to the
// same Single as the quotient (checked over every Single from 1e-4 to 1e5).
// Every row's sums come first and its results and their totals after, in a
// loop of their own: a row's chain from its inputs to its rounded results is
// long, and the rows overlap better split so. The row arrays are filled as far
// as the rows in use go, and read no further.
Totals SimpleBeamTotals(const BeamRecord& beam, float unitFactor, double deflectionScale) {
    const double L = beam.Span, x = beam.CalcPos;
    const double invL = 1.0 / L, invL6 = invL / 6.0, perUnit = 1.0 / double(unitFactor);
    const int rows = RowsInUse(beam);
    std::array<SimpleBeamSums::Kept, MaxLoadRows> kept;
    std::array<bool, MaxLoadRows> known;
    for (int i = 0; i < rows; ++i) {
        SimpleBeamSums row;
        known[i] = ForEachPieceOfSimpleBeamRow(
            beam, i, perUnit, [&](const LoadPiece& p) QUIMRYS_LAMBDA_INLINE { AddPieceAt(p, L, x, row); });
        kept[i] = row.Keep();
    }
    const span::SimpleMomentAndDeflectionAt forms(L, x);
    const span::SimpleMomentAndDeflectionAt::Pair perL{invL, invL6};
    Totals t;
    for (int i = 0; i < rows; ++i) {
        float moment = 0, reactionL = 0, reactionR = 0, eiDeflection = 0;
        if (known[i]) {
            const SimpleBeamSums row(kept[i]);
            const SpanSums s = row.Sums();
            const auto md = forms.TimesL(row) * perL;
            moment = static_cast<float>(md[0]);
            reactionL = static_cast<float>(span::SimpleReactionLTimesL(s, L) * invL);
            reactionR = static_cast<float>(span::SimpleReactionRTimesL(s, L) * invL);
            eiDeflection = static_cast<float>(md[1]);
        }
        t.M = ToSingle(double(t.M) + double(moment));
        t.QL = ToSingle(double(t.QL) + double(reactionL));
        t.QR = ToSingle(double(t.QR) + double(reactionR));
        t.Delta = ToSingle(double(t.Delta) + double(ToSingle(double(eiDeflection) * deflectionScale)));
    }
    return t;
}

// Cantilever: the closed-form statics row by row, then their totals in a loop
// of their own (as above); QR stays 0.
Totals CantileverTotals(const BeamRecord& beam, float unitFactor, double deflectionScale) {
    const double perUnit = 1.0 / double(unitFactor);
    const int rows = RowsInUse(beam);
    std::array<float, MaxLoadRows> M, Q, eiDelta;
    for (int i = 0; i < rows; ++i) {
        const float w = ToSingle(double(beam.LoadValue[i]) * perUnit);
        const CantileverEffect e =
            CantileverLoadRow(beam.Span, beam.LoadType[i], w, beam.LoadLen[i], beam.LoadHeight[i]);
        M[i] = e.M, Q[i] = e.Q, eiDelta[i] = e.EIDelta;
    }
    Totals t;
    for (int i = 0; i < rows; ++i) {
        t.M = ToSingle(double(t.M) + double(M[i]));
        t.QL = ToSingle(double(t.QL) + double(Q[i]));
        t.Delta = ToSingle(double(t.Delta) + double(ToSingle(double(eiDelta[i]) * deflectionScale)));
    }
    return t;
}

// Young's modulus with its effective ratio, long- or short-term.
double EffectiveYoungsModulus(const BeamRecord& beam) {
    return double(beam.Eo) * double(beam.ShortTerm == 1 ? beam.EffEoShort : beam.EffEoLong) / 100.0;
}

} // namespace

double MemberDeflectionScale(const BeamRecord& beam) {
    return DeflectionScale(ToSingle(EffectiveYoungsModulus(beam)), ToSingle(ComputeSectionProperties(beam).I));
}

void SetUnitFactors(Job& job) {
    job.InputUnitFactor = job.InputUnit == UnitSI ? UnitConversion : 1.0f;
    job.OutputUnitFactor = job.OutputUnit == UnitSI ? UnitConversion : 1.0f;
}

void CalculateMember(Job& job, int n) {
    if (n < 1 || n > MaxMembers) return;
    const BeamRecord& beam = job.Beam(n);
    const BeamFactors& factors = job.Factor(n);
    CalcResultRecord r;

    // 1. Young's modulus and its effective value.
    r.E = beam.Eo;
    r.Ee = EffectiveYoungsModulus(beam);

    // 2. Allowable stresses.
    r.fb = ToSingle(double(factors.DurationFactor) * double(beam.Fbo) * double(beam.Cf) *
                  double(beam.Cb) * double(factors.Fsys));
    r.fs = ToSingle(double(factors.DurationFactor) * double(beam.Fso) * double(factors.Fsys));

    // 3. Section properties and their effective values.
    const SectionProperties p = ComputeSectionProperties(beam);
    r.I = p.I;
    r.Z = p.Z;
    r.A = p.A;
    r.Ze = r.Z * double(beam.EffZ) / 100.0;
    r.Ae = r.A * double(beam.EffA) / 100.0;

    // 4. and 5. Load effects, summed from zero.
    const double scale = DeflectionScale(ToSingle(r.Ee), ToSingle(r.I));
    Totals t;
    if (beam.Support == SupportSimple) {
        t = SimpleBeamTotals(beam, job.InputUnitFactor, scale);
    } else if (beam.Support == SupportCantilever) {
        t = CantileverTotals(beam, job.InputUnitFactor, scale);
    }

    // 6. Stresses, deflection and span ratio.
    ComputeStresses(beam, t.M, t.QL, t.QR, t.Delta, r);

    // 7. Judgement.
    job.CalcResult = r;
    job.Judgement[n - 1] = JudgeResult(r, SelectDeflectionLimits(beam, job.Defaults));
}

} // namespace rys
