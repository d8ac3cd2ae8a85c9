// The design members. Each starts as a new member starts (the default data's
// ratios, Cf = Cb = 1, duration factor 1.10, Fsys 1.000) and changes what it
// shows. Loads are stored as the program stores them: the typed value ÷ 1000,
// in t (t/m²) for conventional input and kN (kN/m²) for SI input.
#include "tools/verify/design_set.h"

#include <cmath>

#include "tools/verify/design_check.h"

namespace rys::verify {
namespace {

struct Load {
    int type;
    double typed;                // kg, kg/m², N or N/m² as the user types it
    // Metres. len[0] is the position of a point load or the start of a line load. len[1] is the
    // loaded length, except for type 5, where len[1] to len[3] are rise, flat part and fall.
    std::array<float, 4> len;
    float height;
};

DesignMember Member(std::string id, std::string note, int support, int shape, float width, float depth, float span,
                    int speciesClass, const char* species, int inputUnit, int outputUnit) {
    DesignMember m;
    m.id = std::move(id);
    m.note = std::move(note);
    m.inputUnit = inputUnit;
    m.outputUnit = outputUnit;
    BeamRecord& b = m.beam;
    // Read from m.id because the parameter id has already been moved from.
    b.Name = m.id;
    b.Width = width;
    b.Depth = depth;
    b.Span = span;
    b.EffEoLong = 50;
    b.EffEoShort = 100;
    b.EffZ = 80;
    b.EffA = 80;
    b.Cf = 1;
    b.Cb = 1;
    b.SectionShape = int16_t(shape);
    // 3/2 and 4/3 are the textbook ratios of the largest to the mean shear stress in a rectangle
    // and a circle; a typed-in section gets 1.
    b.ShapeFactor = shape == ShapeRectangle ? 1.5f : shape == ShapeRoundLog ? float(4.0 / 3.0) : 1.0f;
    b.Support = int16_t(support);
    b.CalcPosMode = CalcPosMidSpan;
    b.CalcPos = span / 2;
    b.SpeciesClass = int16_t(speciesClass);
    b.SpeciesName = species;
    b.DeflLimitLong = 2.0f;
    b.DeflLimitShort = 3.0f;
    b.SpanRatioLong = 300;
    b.SpanRatioShort = 200;
    // Duration factor first, then Fsys; the empty braces leave the remaining member at its zero or
    // default state.
    m.factors = {1.1f, 1.0f, {}};
    return m;
}

void SetLoads(DesignMember& m, const std::vector<Load>& loads) {
    BeamRecord& b = m.beam;
    b.LoadCount = int16_t(loads.size());
    for (size_t i = 0; i < loads.size(); ++i) {
        b.LoadType[i] = int16_t(loads[i].type);
        b.LoadValue[i] = float(loads[i].typed / 1000.0);
        b.LoadLen[i] = loads[i].len;
        b.LoadHeight[i] = loads[i].type == 1 ? 0.0f : loads[i].height;
    }
}

// Sets the term and the factor together. A long-term member with another factor, such as D04 with
// 1.43, changes the factor alone.
void ShortTerm(DesignMember& m, float duration) {
    m.beam.ShortTerm = 1;
    m.factors.DurationFactor = duration;
}

void OwnLimits(DesignMember& m, float longCm, int longN, float shortCm, int shortN) {
    m.beam.OwnDeflLimits = 1;
    m.beam.DeflLimitLong = longCm;
    m.beam.SpanRatioLong = longN;
    m.beam.DeflLimitShort = shortCm;
    m.beam.SpanRatioShort = shortN;
}

// Both fields are needed: the position counts only while the mode is CalcPosGiven.
void GivenPosition(DesignMember& m, float x) {
    m.beam.CalcPosMode = CalcPosGiven;
    m.beam.CalcPos = x;
}

// Scales the member's loads so that judgement `which` reaches `target` of its
// limit, the typed values kept to two decimals.
DesignMember LoadedTo(DesignMember m, int which, double target) {
    // The four ratios grow in proportion to the loads, so one scale is enough: a ratio of 0.5 with
    // target 0.999 gives 1.998, and a 1000 kg load becomes 1998 kg. The present ratio must not be
    // 0. The member is a copy, so the caller's base keeps its loads.
    const double now = ExpectedDesign(m).Ratios()[size_t(which)];
    const double scale = target / now;
    for (int i = 0; i < m.beam.LoadCount; ++i) {
        // Back to the typed unit, then rounded to 0.01. The target is therefore met closely, not
        // exactly; the rounding error of at most 0.005 must stay well below the 0.1 % distance
        // from the limit.
        const double typed = std::round(double(m.beam.LoadValue[size_t(i)]) * 1000.0 * scale * 100.0) / 100.0;
        m.beam.LoadValue[size_t(i)] = float(typed / 1000.0);
    }
    return m;
}

} // namespace

std::vector<DesignMember> DesignMembers() {
    // The order of push_back is the order of the rows and tables in the document. The ids W1 to W3
    // must match kWorkedMembers.
    std::vector<DesignMember> set;
    const int C = UnitConventional, S = UnitSI, simple = SupportSimple, cant = SupportCantilever;

    // The three worked examples.
    {
        DesignMember m = Member("W1", "rectangle, simple beam, uniform load and a point load at mid-span; "
                                      "conventional units, long term, class 1, default limits",
                                simple, ShapeRectangle, 120, 240, 3.64f, 1, "べいまつ", C, C);
        // The uniform load makes 150 × 1.82 = 273 kg/m, and the point load stands at half of the
        // 3.64 m span.
        SetLoads(m, {{4, 150, {0, 3.64f, 0, 0}, 1.82f}, {1, 200, {1.82f, 0, 0, 0}, 0}});
        set.push_back(m);
    }
    {
        DesignMember m = Member("W2", "round log, cantilever, uniform load; SI units, short term (2.00), "
                                      "class 4, the member's own limits",
                                cant, ShapeRoundLog, 0, 180, 1.5f, 4, "べいすぎ", S, S);
        SetLoads(m, {{4, 4500, {0, 1.5f, 0, 0}, 0.91f}});
        ShortTerm(m, 2.0f);
        OwnLimits(m, 1.5f, 250, 1.2f, 180);
        set.push_back(m);
    }
    {
        DesignMember m = Member("W3", "typed-in section, simple beam at a given position, a point load and an "
                                      "upward uniform load; conventional input, SI output, user class with its "
                                      "own allowable stresses, Cf, Cb, Fsys and the long-term snow factor",
                                simple, ShapeTypedIn, 0, 0, 4.55f, 5, "集成材", C, S);
        // Width and depth are 0 for this shape, so the section properties have to be given
        // directly, in cm⁴, cm³ and cm².
        m.beam.Io = 38880, m.beam.Zo = 2160, m.beam.Ao = 432;
        m.classFbo = 100, m.classFso = 9, m.classEo = 110000;
        m.beam.Cf = 0.9f, m.beam.Cb = 0.95f;
        m.factors = {1.43f, 1.15f, {}};
        GivenPosition(m, 1.6f);
        // A negative typed value is an upward load: here -150 × 0.91 = -136.5 kg/m against 1800 kg
        // downward.
        SetLoads(m, {{1, 1800, {1.2f, 0, 0, 0}, 0}, {4, -150, {0, 4.55f, 0, 0}, 0.91f}});
        set.push_back(m);
    }

    // Shapes, units, terms, classes and limits.
    {
        DesignMember m = Member("D01", "class 2, SI in and out, uniform load and a point load at a third",
                                simple, ShapeRectangle, 105, 240, 3.64f, 2, "ひのき", S, S);
        SetLoads(m, {{4, 2900, {0, 3.64f, 0, 0}, 0.91f}, {1, 4500, {1.21f, 0, 0, 0}, 0}});
        set.push_back(m);
    }
    {
        DesignMember m = Member("D02", "class 3, cantilever, conventional input with SI output, own limits, "
                                      "triangle rising to the free end",
                                cant, ShapeRectangle, 120, 300, 1.82f, 3, "べいつが", C, S);
        SetLoads(m, {{2, 350, {0, 1.82f, 0, 0}, 1.82f}});
        OwnLimits(m, 0.8f, 200, 1.5f, 150);
        set.push_back(m);
    }
    {
        DesignMember m = Member("D03", "class 3a, round log, SI input with conventional output, short term (1.60), "
                                      "trapezoid, moment taken at a given position",
                                simple, ShapeRoundLog, 0, 240, 4.55f, 7, "あかまつ", S, C);
        // Starts at 0.3 m, reaches full load at 1.5 m, holds it to 3.3 m and ends at 4.3 m, inside
        // the 4.55 m span.
        SetLoads(m, {{5, 3400, {0.3f, 1.2f, 1.8f, 1.0f}, 1.82f}});
        ShortTerm(m, 1.6f);
        GivenPosition(m, 2.0f);
        set.push_back(m);
    }
    {
        DesignMember m = Member("D04", "class 3b, typed-in section, cantilever, long-term snow (1.43), a point load "
                                      "at the free end and an upward one",
                                cant, ShapeTypedIn, 0, 0, 2.0f, 8, "からまつ", C, C);
        m.beam.Io = 20000, m.beam.Zo = 1250, m.beam.Ao = 300;
        // Only the factor changes and the member stays long term.
        m.factors.DurationFactor = 1.43f;
        // The two loads partly cancel: the moment at the fixed end is 400 × 2.0 - 150 × 1.0 = 650
        // kg·m.
        SetLoads(m, {{1, 400, {2.0f, 0, 0, 0}, 0}, {1, -150, {1.0f, 0, 0, 0}, 0}});
        set.push_back(m);
    }
    {
        DesignMember m = Member("D05", "user class 2 with its own allowable stresses, short term, own limits, "
                                      "every load upward (symmetric triangle): σ, δ and L/δ negative",
                                simple, ShapeRectangle, 150, 150, 2.73f, 6, "その他", S, S);
        m.classFbo = 90, m.classFso = 8.5f, m.classEo = 80000;
        ShortTerm(m, 2.0f);
        OwnLimits(m, 1.0f, 300, 0.6f, 400);
        SetLoads(m, {{6, -4000, {0.2f, 2.4f, 0, 0}, 0.91f}});
        set.push_back(m);
    }
    {
        DesignMember m = Member("D06", "user class 1 from the default data (集成材), cantilever, short term with "
                                      "the default limits, falling triangle",
                                cant, ShapeRectangle, 120, 360, 2.5f, 5, "集成材", C, C);
        ShortTerm(m, 2.0f);
        SetLoads(m, {{3, 700, {0, 2.5f, 0, 0}, 1.82f}});
        set.push_back(m);
    }

    // Each judgement just under and just over its limit.
    struct Limit {
        const char* name;  // of the member's id
        const char* symbol;
        // Index into Ratios(): 0 bending, 1 shear, 2 deflection, 3 span ratio.
        int which;
        DesignMember base;
    };
    std::vector<Limit> limits;
    {
        DesignMember m = Member("", "bending", simple, ShapeRectangle, 120, 300, 2.4f, 1, "べいまつ", C, C);
        SetLoads(m, {{1, 1000, {1.2f, 0, 0, 0}, 0}});
        limits.push_back({"bend", "σ", 0, m});
    }
    {
        DesignMember m = Member("", "shear", simple, ShapeRectangle, 120, 300, 1.0f, 1, "べいまつ", C, C);
        // Close to the support the load gives much shear and little moment: 1000 × 0.88 = 880 kg,
        // but only 880 × 0.12 = 105.6 kg·m.
        SetLoads(m, {{1, 1000, {0.12f, 0, 0, 0}, 0}});
        limits.push_back({"shear", "τ", 1, m});
    }
    {
        DesignMember m = Member("", "deflection", simple, ShapeRectangle, 150, 450, 7.28f, 4, "べいすぎ", C, C);
        // On this span L/300 is 728 / 300 = 2.43 cm, so a 2.0 cm limit is reached before the span
        // ratio.
        SetLoads(m, {{4, 100, {0, 7.28f, 0, 0}, 1.82f}});
        limits.push_back({"defl", "δ", 2, m});
    }
    {
        DesignMember m = Member("", "span ratio", cant, ShapeRectangle, 120, 360, 2.0f, 1, "べいまつ", C, C);
        // Here L/300 is 200 / 300 = 0.67 cm, so the span ratio is reached long before a 2.0 cm
        // limit.
        SetLoads(m, {{4, 100, {0, 2.0f, 0, 0}, 1.82f}});
        limits.push_back({"ratio", "L/δ", 3, m});
    }
    for (const Limit& l : limits) {
        for (double target : {0.999, 1.001}) {
            DesignMember m = LoadedTo(l.base, l.which, target);
            // The bases carry an empty id, so it is set here, as in R-bend-under and R-bend-over.
            // The record's name is shorter, R1- and R1+, and has to be set as well because Member
            // copied the empty id into it.
            m.id = std::string("R-") + l.name + (target < 1 ? "-under" : "-over");
            m.beam.Name = "R" + std::to_string(l.which + 1) + (target < 1 ? "-" : "+");
            m.note = std::string(l.which == 3 ? "N / (L/δ)" : std::string("|") + l.symbol + "| / limit") +
                     (target < 1 ? " just under 1 (" : " just over 1 (") + l.base.note + ")";
            set.push_back(m);
        }
    }
    return set;
}

} // namespace rys::verify
