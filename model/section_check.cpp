// Section properties, stresses, span ratio and the OK/NG judgement.
#include "model/section_check.h"

#include <cmath>
#include <limits>

#include "base/numbers.h"

namespace rys {
namespace {

// The larger magnitude of two shears; NaN when either is NaN, so that an
// undefined shear is never hidden behind the other end's.
double LargerMagnitude(float a, float b) {
    // fmax returns the other operand when one is NaN, so the test has to come before it.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    return std::fmax(std::fabs(double(a)), std::fabs(double(b)));
}

// NG unless the value is known to be within its limit.
int16_t NgAbove(float value, float limit) { return std::fabs(value) <= limit ? 0 : 1; }
// The mirror of NgAbove, for a lower limit. Comparing with NaN is false, which selects 1, so the
// test must stay in the "within the limit" form.
int16_t NgBelow(float value, float limit) { return std::fabs(value) >= limit ? 0 : 1; }

} // namespace

float SinglePi() {
    static const float pi = ToSingle(4.0 * std::atan(1.0));
    return pi;
}

SectionProperties ComputeSectionProperties(const BeamRecord& beam) {
    SectionProperties p;
    switch (beam.SectionShape) {
    case ShapeRectangle: {
        // Rounded to a Single in cm before the products are formed in double: 120 × 240 mm gives b
        // = 12 and h = 24, hence I = 13824, Z = 1152 and A = 288.
        const double b = ToSingle(double(beam.Width) / 10.0);
        const double h = ToSingle(double(beam.Depth) / 10.0);
        p.I = b * h * h * h / 12.0;
        p.Z = b * h * h / 6.0;
        p.A = b * h;
        break;
    }
    case ShapeRoundLog: {
        const double pi = SinglePi();
        const double d = ToSingle(double(beam.Depth) / 10.0);
        p.I = pi * d * d * d * d / 64.0;
        p.Z = pi * d * d * d / 32.0;
        p.A = pi * d * d / 4.0;
        break;
    }
    case ShapeTypedIn:
        p.I = beam.Io;
        p.Z = beam.Zo;
        p.A = beam.Ao;
        break;
    // The zeros left here make Ze and Ae zero as well, so the stresses come out as infinity or NaN
    // and a finite limit judges them NG.
    default:
        break;
    }
    return p;
}

DeflectionLimits SelectDeflectionLimits(const BeamRecord& beam, const DefaultData& d) {
    const bool shortTerm = beam.ShortTerm == 1;
    // The member's own limits come before its support type, and the deflection and the ratio are
    // taken as a pair, not mixed with the defaults.
    if (beam.OwnDeflLimits == 1) {
        return shortTerm ? DeflectionLimits{beam.DeflLimitShort, beam.SpanRatioShort}
                         : DeflectionLimits{beam.DeflLimitLong, beam.SpanRatioLong};
    }
    if (beam.Support == SupportCantilever) {
        return shortTerm ? DeflectionLimits{d.CantDeflLimitShort, d.CantSpanRatioShort}
                         : DeflectionLimits{d.CantDeflLimitLong, d.CantSpanRatioLong};
    }
    return shortTerm ? DeflectionLimits{d.SimpleDeflLimitShort, d.SimpleSpanRatioShort}
                     : DeflectionLimits{d.SimpleDeflLimitLong, d.SimpleSpanRatioLong};
}

void ComputeStresses(const BeamRecord& beam, float M, float QL, float QR, float delta,
                     CalcResultRecord& r) {
    const float L = ToSingle(double(beam.Span) * 100.0);
    r.M = M;
    r.QL = QL;
    r.QR = QR;
    r.Delta = delta;
    r.AlphaQL = ToSingle(double(QL) * double(beam.ShapeFactor));
    r.AlphaQR = ToSingle(double(QR) * double(beam.ShapeFactor));
    // 1 t·m is 10⁵ kgf·cm: M = 1.152 with Ze = 1152 gives 100 kgf/cm². Ze and Ae must already be
    // in r.
    r.Sigma = ToSingle(double(M) * 1.0e5 / r.Ze);
    // The shears carry the shape factor by now. Ends of 0.6 t and −0.9 t with Ae = 300 give 0.9 ·
    // 1000 / 300 = 3 kgf/cm².
    r.Tau = ToSingle(LargerMagnitude(r.AlphaQL, r.AlphaQR) * 1.0e3 / r.Ae);
    // A deflection of exactly 0 has no ratio; a NaN deflection gives a NaN ratio
    // rather than the "no deflection" value.
    r.SpanRatio = delta == 0 ? 1.0e7f : ToSingle(double(L) / double(delta));
}

std::array<int16_t, 5> JudgeResult(const CalcResultRecord& r, const DeflectionLimits& limits) {
    std::array<int16_t, 5> flags{};
    flags[JudgeBending] = NgAbove(r.Sigma, r.fb);
    flags[JudgeShear] = NgAbove(r.Tau, r.fs);
    flags[JudgeDeflection] = NgAbove(r.Delta, limits.Limit);
    flags[JudgeSpanRatio] = NgBelow(r.SpanRatio, static_cast<float>(limits.N));
    flags[JudgeAny] = (flags[0] | flags[1] | flags[2] | flags[3]) ? 1 : 0;
    return flags;
}

namespace {

double Ratio(double value, double limit) {
    // Returning before the division keeps 0 / 0 from turning into NaN; a NaN value fails this test
    // and is passed on through the quotient.
    if (value == 0) return 0;
    return value / limit;
}

} // namespace

std::array<double, 4> CheckRatios(const CalcResultRecord& r, const DeflectionLimits& limits) {
    // The span ratio has a lower limit, so its quotient is inverted: N = 300 against a ratio of
    // 400 gives 0.75.
    return {Ratio(std::fabs(r.Sigma), r.fb), Ratio(std::fabs(r.Tau), r.fs), Ratio(std::fabs(r.Delta), limits.Limit),
            Ratio(limits.N, std::fabs(r.SpanRatio))};
}

} // namespace rys
