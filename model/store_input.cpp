#include "model/store_input.h"

#include <algorithm>

#include "base/number_splitter.h"
#include "base/numbers.h"
#include "base/text_lines.h"

namespace rys {

namespace {

bool ValidMember(const Job& job) { return job.CurrentMember >= 1 && job.CurrentMember <= MaxMembers; }

} // namespace

float DurationFactorFromText(std::string_view text) {
    return ParseSingle(FirstCharacters(TrimSpaces(text), 4));
}

bool StoreInputToMember(Job& job, const InputArea& area) {
    if (!ValidMember(job)) return false;
    BeamRecord& b = job.Beam(job.CurrentMember);
    BeamFactors& f = job.Factor(job.CurrentMember);

    // 1. Fields read as they are typed.
    b.Name = std::string(TrimSpaces(area.Name));
    b.Depth = ParseSingle(area.Depth);
    b.Width = ParseSingle(area.Width);
    b.Span = ParseSingle(area.Span);
    b.NoCalc = area.NoCalc ? 1 : 0;
    b.ShortTerm = area.ShortTerm ? 1 : 0;
    b.EffEoLong = ParseSingle(area.EffRatios[0]);
    b.EffEoShort = ParseSingle(area.EffRatios[1]);
    b.EffZ = ParseSingle(area.EffRatios[2]);
    b.EffA = ParseSingle(area.EffRatios[3]);
    b.Cf = ParseSingle(area.AdjFactors[0]);
    b.Cb = ParseSingle(area.AdjFactors[1]);
    b.OwnDeflLimits = area.OwnDeflLimits ? 1 : 0;
    b.DeflLimitLong = ParseSingle(area.DeflLimits[0]);
    b.DeflLimitShort = ParseSingle(area.DeflLimits[1]);
    b.SpanRatioLong = RoundToLong(ParseNumber(area.DeflLimits[2]));
    b.SpanRatioShort = RoundToLong(ParseNumber(area.DeflLimits[3]));

    // 2. Material.
    b.SpeciesClass = static_cast<int16_t>(area.ClassOption + 1);
    b.SpeciesName = area.Species;

    // 3. Section shape; the typed-in properties only for that shape.
    b.SectionShape = static_cast<int16_t>(area.SectionShape);
    switch (area.SectionShape) {
    case ShapeRectangle: b.ShapeFactor = 1.5f; break;
    case ShapeRoundLog: b.ShapeFactor = 4.0f / 3.0f; break;
    case ShapeTypedIn:
        b.ShapeFactor = 1.0f;
        b.Io = ParseNumber(area.Props[0]);
        b.Zo = ParseNumber(area.Props[1]);
        b.Ao = ParseNumber(area.Props[2]);
        break;
    default: break;
    }

    // 4. Support and the position of the design moment.
    b.Support = static_cast<int16_t>(area.Support);
    b.CalcPosMode = static_cast<int16_t>(area.CalcPosMode);
    if (b.Support == SupportSimple && b.CalcPosMode == CalcPosGiven)
        b.CalcPos = ParseSingle(area.CalcPos);
    else
        b.CalcPos = b.Span / 2;

    // 5. Factor block.
    f.DurationFactor = DurationFactorFromText(area.Duration);
    f.Fsys = ParseSingle(area.Fsys);
    return true;
}

bool StoreLoadListToMember(Job& job, const std::vector<std::string>& loadLines) {
    if (!ValidMember(job)) return false;
    BeamRecord& b = job.Beam(job.CurrentMember);
    const size_t rows = std::min(loadLines.size(), static_cast<size_t>(MaxLoadRows));
    b.LoadCount = static_cast<int16_t>(rows);
    for (size_t i = 0; i < rows; ++i) {
        std::vector<float> n = SplitNumbers(loadLines[i], 7);
        n.resize(7, 0.0f);
        const int16_t type = RoundToInteger(n[0]);
        const float value = n[1] / 1000.0f;
        b.LoadType[i] = type;
        switch (type) {
        case LoadPoint:
            b.LoadValue[i] = value;
            b.LoadLen[i] = {n[2], 0, 0, 0};
            b.LoadHeight[i] = n[3];
            break;
        case LoadTrapezoid:
            b.LoadValue[i] = value;
            b.LoadLen[i] = {n[3], n[4], n[5], n[6]};
            b.LoadHeight[i] = n[2];
            break;
        case LoadRisingTriangle:
        case LoadFallingTriangle:
        case LoadUniform:
        case LoadSymTriangle:
            b.LoadValue[i] = value;
            b.LoadLen[i] = {n[3], n[4], 0, 0};
            b.LoadHeight[i] = n[2];
            break;
        default: break;
        }
    }
    return true;
}

bool StoreInputArea(Job& job, const InputArea& area) {
    if (!StoreInputToMember(job, area)) return false;
    return StoreLoadListToMember(job, area.LoadLines);
}

} // namespace rys
