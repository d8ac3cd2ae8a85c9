// Calculation driver: one member into CalcResult and its Judgement flags.
// Values the records keep as Singles are evaluated in double and rounded to a
// Single when stored, in the order of the steps below.
#include "model/rys_cal.h"

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"
#include "model/lib_cal.h"
#include "model/section_check.h"
#include "model/vf_dll_call.h"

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

// Simple beam: one girder-library call per row, the slots passed on from row
// to row.
Totals SimpleBeamTotals(const BeamRecord& beam, float unitFactor, float E, float I) {
    Totals t;
    int32_t status = 0;
    float span = 0, start = 0, loaded = 0, shape1 = 0, shape2 = 0, value = 0, height1 = 0,
          height2 = 0, reserved = 0, calcPos = 0;
    int32_t loadType = 0;
    float out13 = 0, out14 = 0, moment = 0, reactionL = 0, reactionR = 0, eiDeflection = 0,
          out19 = 0;
    const int rows = RowsInUse(beam);
    for (int i = 0; i < rows; ++i) {
        const int type = beam.LoadType[i];
        const auto& len = beam.LoadLen[i];
        span = beam.Span;
        start = len[0];
        loaded = type == LoadPoint ? 0.0f : ToSingle(double(len[1]) + double(len[2]) + double(len[3]));
        shape1 = (type == LoadRisingTriangle || type == LoadTrapezoid) ? len[1]
                 : type == LoadSymTriangle                             ? ToSingle(double(len[1]) / 2.0)
                                                                       : 0.0f;
        shape2 = type == LoadUniform ? len[1] : type == LoadTrapezoid ? len[2] : 0.0f;
        value = ToSingle(double(beam.LoadValue[i]) / double(unitFactor));
        height1 = beam.LoadHeight[i];
        height2 = beam.LoadHeight[i];
        loadType = type;
        reserved = 0;
        calcPos = beam.CalcPos;
        VF_CMQGIR(status, span, start, loaded, shape1, shape2, value, height1, height2, loadType,
                  reserved, calcPos, out13, out14, moment, reactionL, reactionR, eiDeflection,
                  out19);
        t.M = ToSingle(double(t.M) + double(moment));
        t.QL = ToSingle(double(t.QL) + double(reactionL));
        t.QR = ToSingle(double(t.QR) + double(reactionR));
        t.Delta = ToSingle(double(t.Delta) + double(DeflectionFromEI(eiDeflection, E, I)));
    }
    return t;
}

// Cantilever: the closed-form statics row by row; QR stays 0.
Totals CantileverTotals(const BeamRecord& beam, float unitFactor, float E, float I) {
    Totals t;
    const int rows = RowsInUse(beam);
    for (int i = 0; i < rows; ++i) {
        const float w = ToSingle(double(beam.LoadValue[i]) / double(unitFactor));
        const CantileverEffect e =
            CantileverLoadRow(beam.Span, beam.LoadType[i], w, beam.LoadLen[i], beam.LoadHeight[i]);
        t.M = ToSingle(double(t.M) + double(e.M));
        t.QL = ToSingle(double(t.QL) + double(e.Q));
        t.Delta = ToSingle(double(t.Delta) + double(DeflectionFromEI(e.EIDelta, E, I)));
    }
    return t;
}

} // namespace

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
    r.Ee = r.E * double(beam.ShortTerm == 1 ? beam.EffEoShort : beam.EffEoLong) / 100.0;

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
    const float E = ToSingle(r.Ee), I = ToSingle(r.I);
    Totals t;
    if (beam.Support == SupportSimple) {
        t = SimpleBeamTotals(beam, job.InputUnitFactor, E, I);
    } else if (beam.Support == SupportCantilever) {
        t = CantileverTotals(beam, job.InputUnitFactor, E, I);
    }

    // 6. Stresses, deflection and span ratio.
    ComputeStresses(beam, t.M, t.QL, t.QR, t.Delta, r);

    // 7. Judgement.
    job.CalcResult = r;
    job.Judgement[n - 1] = JudgeResult(r, SelectDeflectionLimits(beam, job.Defaults));
}

} // namespace rys
