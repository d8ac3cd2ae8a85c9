/*
 * Turns a member's record and factors into the texts and choices of the input area, and stores
 * such an area back into the job's current member. Many texts show fewer digits than the record
 * holds, so storing first renders the record again: a text equal to that rendering keeps the
 * stored value, and any other is parsed. The load list works likewise by whole lines, matching
 * each against the lines the old rows would show. This holds for AreaTexts::FromMember only;
 * otherwise every text is read afresh.
 */
#include "model/store_input.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text_lines.h"
#include "model/load_line.h"

namespace rys {

namespace {

bool ValidMember(const Job& job) { return job.CurrentMember >= 1 && job.CurrentMember <= MaxMembers; }

} // namespace

// Four characters are enough for the number in front of a label: "1.43 (長期雪)" gives 1.43. A longer
// number is cut, so "1.125" reads as 1.12.
float DurationFactorFromText(std::string_view text) {
    return ParseSingle(FirstCharacters(TrimSpaces(text), 4));
}

std::string DurationFactorText(float factor) {
    // The factors are compared exactly as floats, so one that differs in its last bit gets the
    // plain text without a label. Each listed factor prints as four characters, such as "1.10",
    // which is the length DurationFactorFromText reads back.
    static constexpr struct {
        float factor;
        const char* suffix;
    } listed[] = {{1.1f, " (長期)"}, {1.43f, " (長期雪)"}, {1.6f, " (短期雪)"}, {2.0f, " (短期)"}};
    for (const auto& entry : listed)
        if (factor == entry.factor) return FormatPattern(factor, "#0.00") + entry.suffix;
    return GeneralText(factor);
}

// LoadLines is not filled here, and StoreInputArea takes the row count from it, so the caller has
// to supply the lines before storing the area.
InputArea MemberInputArea(const BeamRecord& b, const BeamFactors& f) {
    InputArea a;
    a.Name = b.Name;
    a.Span = GeneralText(b.Span);
    a.Depth = GeneralText(b.Depth);
    a.Width = GeneralText(b.Width);
    const std::array<double, 3> props = {b.Io, b.Zo, b.Ao};
    // A property of zero or below gets no text. Left alone, it still matches the rendering and
    // keeps its stored value.
    for (size_t i = 0; i < props.size(); ++i)
        if (props[i] > 0) a.Props[i] = GeneralText(props[i]);
    a.EffRatios = {GeneralText(b.EffEoLong), GeneralText(b.EffEoShort), GeneralText(b.EffZ), GeneralText(b.EffA)};
    a.AdjFactors = {FormatPattern(b.Cf, "#0.00"), FormatPattern(b.Cb, "#0.00")};
    a.DeflLimits = {FormatPattern(b.DeflLimitLong, "#0.0"), FormatPattern(b.DeflLimitShort, "#0.0"),
                    FormatPattern(float(b.SpanRatioLong), "#0"), FormatPattern(float(b.SpanRatioShort), "#0")};
    if (b.CalcPosMode == CalcPosGiven) a.CalcPos = GeneralText(b.CalcPos);
    a.Fsys = FormatPattern(f.Fsys, "#0.000");
    a.Duration = DurationFactorText(f.DurationFactor);
    a.Species = b.SpeciesName;
    a.SectionShape = b.SectionShape;
    // The option counts from 0 and the class from 1; StoreInputToMember adds the 1 back.
    a.ClassOption = b.SpeciesClass - 1;
    a.Support = b.Support;
    a.CalcPosMode = b.CalcPosMode;
    // Only a stored 1 shows as ticked. The flag lambda in StoreInputToMember keeps any other
    // stored value as long as the box stays unticked.
    a.NoCalc = b.NoCalc == 1;
    a.ShortTerm = b.ShortTerm == 1;
    a.OwnDeflLimits = b.OwnDeflLimits == 1;
    return a;
}

bool StoreInputToMember(Job& job, const InputArea& area, AreaTexts texts) {
    if (!ValidMember(job)) return false;
    BeamRecord& b = job.Beam(job.CurrentMember);
    BeamFactors& f = job.Factor(job.CurrentMember);
    // Copies, because b and f refer into the job and are overwritten below, while later steps
    // still compare with the old values.
    const BeamRecord was = b;
    const BeamFactors factorsWere = f;
    const bool fromMember = texts == AreaTexts::FromMember;
    const InputArea shown = fromMember ? MemberInputArea(was, factorsWere) : InputArea{};

    // A text still as it was shown keeps the stored value; any other is read.
    auto single = [fromMember](const std::string& text, const std::string& shownText, float stored) {
        // For example, a stored Cf of 1.234 shows as "1.23"; parsing that untouched text would
        // lose the last digit, so the stored 1.234 stays.
        return fromMember && text == shownText ? stored : ParseSingle(text);
    };
    auto ratio = [fromMember](const std::string& text, const std::string& shownText, int32_t stored) {
        // The span ratios are whole numbers, so a typed "300.4" is stored as 300.
        return fromMember && text == shownText ? stored : static_cast<int32_t>(RoundToLong(ParseNumber(text)));
    };
    auto property = [fromMember](const std::string& text, const std::string& shownText, double stored) {
        return fromMember && text == shownText ? stored : ParseNumber(text);
    };
    auto flag = [fromMember](bool ticked, bool shownTicked, int16_t stored) -> int16_t {
        return fromMember && ticked == shownTicked ? stored : (ticked ? 1 : 0);
    };

    // 1. Fields read as they are typed.
    b.Name = fromMember && area.Name == shown.Name ? was.Name : std::string(TrimSpaces(area.Name));
    b.Depth = single(area.Depth, shown.Depth, was.Depth);
    b.Width = single(area.Width, shown.Width, was.Width);
    // The span has to be stored before step 4, which compares it with the old one and halves it
    // for the mid-span.
    b.Span = single(area.Span, shown.Span, was.Span);
    b.NoCalc = flag(area.NoCalc, shown.NoCalc, was.NoCalc);
    b.ShortTerm = flag(area.ShortTerm, shown.ShortTerm, was.ShortTerm);
    b.EffEoLong = single(area.EffRatios[0], shown.EffRatios[0], was.EffEoLong);
    b.EffEoShort = single(area.EffRatios[1], shown.EffRatios[1], was.EffEoShort);
    b.EffZ = single(area.EffRatios[2], shown.EffRatios[2], was.EffZ);
    b.EffA = single(area.EffRatios[3], shown.EffRatios[3], was.EffA);
    b.Cf = single(area.AdjFactors[0], shown.AdjFactors[0], was.Cf);
    b.Cb = single(area.AdjFactors[1], shown.AdjFactors[1], was.Cb);
    b.OwnDeflLimits = flag(area.OwnDeflLimits, shown.OwnDeflLimits, was.OwnDeflLimits);
    b.DeflLimitLong = single(area.DeflLimits[0], shown.DeflLimits[0], was.DeflLimitLong);
    b.DeflLimitShort = single(area.DeflLimits[1], shown.DeflLimits[1], was.DeflLimitShort);
    b.SpanRatioLong = ratio(area.DeflLimits[2], shown.DeflLimits[2], was.SpanRatioLong);
    b.SpanRatioShort = ratio(area.DeflLimits[3], shown.DeflLimits[3], was.SpanRatioShort);

    // 2. Material.
    b.SpeciesClass = static_cast<int16_t>(area.ClassOption + 1);
    b.SpeciesName = area.Species;

    // 3. Section shape; the typed-in properties only for that shape. The
    //    shape factor follows the shape; a shape left as it was keeps it.
    b.SectionShape = static_cast<int16_t>(area.SectionShape);
    const bool sameShape = fromMember && b.SectionShape == was.SectionShape;
    // For shapes other than the typed-in one, Io, Zo and Ao stay in the record whatever area.Props
    // holds. A shape outside the three cases is stored but leaves the shape factor unchanged.
    switch (area.SectionShape) {
    case ShapeRectangle: b.ShapeFactor = sameShape ? was.ShapeFactor : 1.5f; break;
    case ShapeRoundLog: b.ShapeFactor = sameShape ? was.ShapeFactor : 4.0f / 3.0f; break;
    case ShapeTypedIn:
        b.ShapeFactor = sameShape ? was.ShapeFactor : 1.0f;
        b.Io = property(area.Props[0], shown.Props[0], was.Io);
        b.Zo = property(area.Props[1], shown.Props[1], was.Zo);
        b.Ao = property(area.Props[2], shown.Props[2], was.Ao);
        break;
    default: break;
    }

    // 4. Support and the position of the design moment: the typed position
    //    for a simple beam with a given position, else the mid-span (kept as
    //    stored while the span, support and mode are as they were).
    b.Support = static_cast<int16_t>(area.Support);
    b.CalcPosMode = static_cast<int16_t>(area.CalcPosMode);
    // With a span of 4 changed to 5, a mid-span position moves from 2 to 2.5. A given position is
    // parsed again once any of the three differs, since the old mode may have shown no position
    // text to compare with.
    const bool samePlace = fromMember && b.Span == was.Span && b.Support == was.Support &&
                           b.CalcPosMode == was.CalcPosMode;
    if (b.Support == SupportSimple && b.CalcPosMode == CalcPosGiven)
        b.CalcPos = samePlace ? single(area.CalcPos, shown.CalcPos, was.CalcPos) : ParseSingle(area.CalcPos);
    else
        b.CalcPos = samePlace ? was.CalcPos : b.Span / 2;

    // 5. Factor block.
    f.DurationFactor = fromMember && area.Duration == shown.Duration ? factorsWere.DurationFactor
                                                                     : DurationFactorFromText(area.Duration);
    f.Fsys = single(area.Fsys, shown.Fsys, factorsWere.Fsys);
    return true;
}

bool StoreLoadListToMember(Job& job, const std::vector<std::string>& loadLines, AreaTexts texts) {
    if (!ValidMember(job)) return false;
    BeamRecord& b = job.Beam(job.CurrentMember);
    // Rows are written in place, so the old ones must come from a copy: when two lines swap
    // places, row 0 is overwritten before row 1 needs its old content.
    const BeamRecord was = b;
    // The lines the list showed for the member's rows; each stands for its
    // row once.
    std::vector<std::string> shown;
    if (texts == AreaTexts::FromMember)
        for (int k = 0; k < std::clamp<int>(was.LoadCount, 0, MaxLoadRows); ++k)
            shown.push_back(LoadLineFromRecord(was, k, was.LoadType[k]));
    // Two rows may show the same line yet differ in digits not shown. Marking each as used lets
    // the first such line take the first row and the second line the next.
    std::vector<bool> taken(shown.size(), false);

    // Lines beyond MaxLoadRows are dropped without affecting the return value.
    const size_t rows = std::min(loadLines.size(), static_cast<size_t>(MaxLoadRows));
    b.LoadCount = static_cast<int16_t>(rows);
    // The case is taken from the line even for a row matched below, and slots past the last row
    // are reset to LoadCaseNone; their other fields are not cleared.
    for (size_t i = 0; i < MaxLoadRows; ++i)
        b.LoadCase[i] = static_cast<int8_t>(i < rows ? LoadCaseOfLine(loadLines[i]) : LoadCaseNone);
    for (size_t i = 0; i < rows; ++i) {
        size_t k = 0;
        // A row whose case alone was changed is still the row as stored.
        while (k < shown.size() && (taken[k] || WithoutLoadCase(shown[k]) != WithoutLoadCase(loadLines[i]))) ++k;
        // With k at the end no old row matches, which is also the outcome for each line when the
        // texts are not from the member, as shown is then empty.
        if (k < shown.size()) {
            taken[k] = true;
            b.LoadType[i] = was.LoadType[k];
            b.LoadValue[i] = was.LoadValue[k];
            b.LoadLen[i] = was.LoadLen[k];
            b.LoadHeight[i] = was.LoadHeight[k];
            continue;
        }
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

// Both steps fail only on an invalid current member, which the first checks before writing, so a
// false return means nothing was stored.
bool StoreInputArea(Job& job, const InputArea& area, AreaTexts texts) {
    if (!StoreInputToMember(job, area, texts)) return false;
    return StoreLoadListToMember(job, area.LoadLines, texts);
}

} // namespace rys
