#include "tools/verify/engine_run.h"

#include <memory>

#include "materials/default_data_file.h"
#include "model/rys_cal.h"

namespace rys::verify {

BeamRecord EngineMember(const Beam& beam, float position) {
    BeamRecord b;
    b.Name = beam.id;
    b.Width = beam.width;
    b.Depth = beam.depth;
    b.Span = beam.span;
    b.Fbo = 95;
    b.Fso = 9;
    b.Eo = beam.eo;
    b.EffEoLong = 100;
    b.EffEoShort = 100;
    b.EffZ = 100;
    b.EffA = 100;
    b.Cf = 1;
    b.Cb = 1;
    b.SectionShape = ShapeRectangle;
    b.ShapeFactor = 1.5f;
    b.SpeciesClass = 1;
    b.Support = beam.support == Support::Simple ? SupportSimple : SupportCantilever;
    // The comparison is exact, so a mid-span position must be formed as span / 2 in Single: with a
    // span of 6, 3.0 selects mid-span and 2.99 is entered as given. A cantilever takes this branch
    // whatever the position.
    const bool midSpan = beam.support == Support::Cantilever || position == beam.span / 2.0f;
    b.CalcPosMode = midSpan ? CalcPosMidSpan : CalcPosGiven;
    b.CalcPos = midSpan ? beam.span / 2.0f : position;
    b.LoadCount = int16_t(beam.rows.size());
    for (size_t i = 0; i < beam.rows.size() && i < size_t(MaxLoadRows); ++i) {
        const LoadRow& r = beam.rows[i];
        b.LoadType[i] = int16_t(r.type);
        b.LoadValue[i] = r.value;
        b.LoadLen[i] = r.len;
        b.LoadHeight[i] = r.height;
    }
    return b;
}

namespace {

// The stiffness term of the calculation's deflection: (E / 1000) × I in
// t·cm², with E and I rounded to Singles as the calculation rounds them.
double StiffnessTerm(const CalcResultRecord& r) {
    return (double(float(r.Ee)) / 1000.0) * double(float(r.I));
}

} // namespace

double EngineStiffness(const Beam& beam) {
    Beam probe = beam;
    probe.rows.clear();
    auto job = std::make_unique<Job>();
    job->Defaults = BuiltInDefaults();
    job->Beam(1) = EngineMember(probe, probe.span / 2.0f);
    job->Factor(1) = {1.1f, 1.0f, {}};
    CalculateMember(*job, 1);
    // 1 m² is 10⁴ cm², so 2,000,000 t·cm² gives 200 t·m².
    return StiffnessTerm(job->CalcResult) / 1.0e4;  // t·cm² → t·m²
}

EngineResult RunEngine(const Beam& beam, float position) {
    auto job = std::make_unique<Job>();
    job->Defaults = BuiltInDefaults();
    job->InputUnit = UnitConventional;
    job->OutputUnit = UnitConventional;
    job->Info.MemberCount = 1;
    job->Beam(1) = EngineMember(beam, position);
    job->Factor(1) = {1.1f, 1.0f, {}};
    SetUnitFactors(*job);
    CalculateMember(*job, 1);
    // With δ = 0.5 cm and a stiffness term of 2,000,000 t·cm², the product is 10⁶ t·cm³, returned
    // as 1 t·m³.
    const CalcResultRecord& r = job->CalcResult;
    // δ (cm) = EIδ × 10⁶ / ((E / 1000) × I), read backwards.
    return {r.M, r.QL, r.QR, double(r.Delta) * StiffnessTerm(r) / 1.0e6};
}

} // namespace rys::verify
