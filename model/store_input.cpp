#include "model/store_input.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/load_line.h"

namespace rys {

namespace {

bool ValidMember(const Job& job) { return job.CurrentMember >= 1 && job.CurrentMember <= MaxMembers; }

} // namespace

float DurationFactorFromText(std::string_view text) {
    return ParseSingle(FirstCharacters(TrimSpaces(text), 4));
}

std::string DurationFactorText(float factor) {
    static constexpr struct {
        float factor;
        const char* suffix;
    } listed[] = {{1.1f, " (長期)"}, {1.43f, " (長期雪)"}, {1.6f, " (短期雪)"}, {2.0f, " (短期)"}};
    for (const auto& entry : listed)
        if (factor == entry.factor) return FormatPattern(factor, "#0.00") + entry.suffix;
    return GeneralText(factor);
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
        const LoadRow row = DecodeLoadLine(loadLines[i]);
        b.LoadType[i] = static_cast<int16_t>(row.type);
        // A row of an unknown type keeps the rest of what the slot held.
        if (row.type < LoadPoint || row.type > LoadSymTriangle) continue;
        b.LoadValue[i] = row.value;
        b.LoadLen[i] = row.len;
        b.LoadHeight[i] = row.height;
    }
    return true;
}

bool StoreInputArea(Job& job, const InputArea& area) {
    if (!StoreInputToMember(job, area)) return false;
    return StoreLoadListToMember(job, area.LoadLines);
}

} // namespace rys
