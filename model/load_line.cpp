/*
 * Converts load rows between their stored form and the text lines of the load list.
 * LoadLineFromRecord and LoadLineFromInput both lay out their columns through BuildLine, each with
 * its own table of decimals, and DecodeLoadLine reads the numbers back by position. A load case
 * travels as a mark at the very end of the line, which the case functions add, find or strip
 * without touching the numbers. A change to the column order therefore has to be made in the
 * builder and the decoder together.
 */
#include "model/load_line.h"

#include <vector>

#include "base/number_splitter.h"
#include "base/numbers.h"

namespace rys {

namespace {

// The decimal value a Single of a list line stands for.
double DecimalOf(float v) { return ParseNumber(GeneralText(v)); }

// Widths of the columns of a line: value, 高さ, 長さ1..長さ4.
constexpr size_t ValueWidth = 9;
constexpr size_t HeightWidth = 8;
constexpr size_t LengthWidth = 7;

// How many decimals a length column shows for a value v: none from 100000 on
// (where `wholeFrom100000`), one above 99.994, `from10` from 10 on, four below.
struct LengthDecimals {
    // Where this is false, a value of 100000 or more still shows one decimal.
    bool wholeFrom100000;
    // Used as an index into the patterns of LengthText, so it must stay within 0..4.
    int from10;
};

// The columns 高さ, 長さ1, 長さ2, 長さ3, 長さ4 of a line rebuilt from the member
// and of a line made from the typed fields.
constexpr std::array<LengthDecimals, 5> RecordDecimals = {{{true, 3}, {true, 3}, {false, 3}, {false, 3}, {false, 3}}};
// Entry 0 is the height and entry 1 + i is length i, the order in which BuildLine indexes the
// table.
constexpr std::array<LengthDecimals, 5> InputDecimals = {{{true, 2}, {false, 2}, {false, 2}, {false, 2}, {false, 3}}};

// A text wider than its column is kept whole: the line grows and no digit is cut.
std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The limits are tested from the largest down, so the first match decides. A height of 9.5 shows
// as 9.5000, and 12.5 as 12.500 in a line from a record but 12.50 in one from typed fields.
std::string LengthText(float v, LengthDecimals d) {
    static const char* const patterns[] = {"#0", "#0.0", "#0.00", "#0.000", "#0.0000"};
    int decimals = 4;
    if (d.wholeFrom100000 && v >= 100000)
        decimals = 0;
    else if (v > 99.994f)
        decimals = 1;
    else if (v >= 10)
        decimals = d.from10;
    return FormatPattern(v, patterns[decimals]);
}

std::string ValueText(float v) { return FormatPattern(v, v >= 1000000 ? "#0" : "#0.0"); }

// The line of a row: value as listed (× 1000 of the stored value), height and
// the four lengths, with the columns each type shows.
std::string BuildLine(int type, float value, float height, const std::array<float, 4>& len,
                      const std::array<LengthDecimals, 5>& decimals) {
    std::string line = std::to_string(type) + RightAligned(ValueText(value), ValueWidth);
    // The height column is blank and holds no number, so the position is the third number of the
    // line, where DecodeLoadLine looks for it.
    if (type == LoadPoint) {
        line += std::string(HeightWidth, ' ');
        return line + RightAligned(LengthText(len[0], decimals[1]), LengthWidth);
    }
    line += RightAligned(LengthText(height, decimals[0]), HeightWidth);
    const int lengths = type == LoadTrapezoid ? 4 : 2;
    for (int i = 0; i < lengths; ++i) line += RightAligned(LengthText(len[i], decimals[1 + i]), LengthWidth);
    return line;
}

} // namespace

LoadRow DecodeLoadLine(std::string_view line) {
    std::vector<float> n = SplitNumbers(line, 7);
    // Pads a short line with zeros, so that n[0] to n[6] can be read below without further checks.
    n.resize(7, 0.0f);
    LoadRow row;
    row.type = RoundToInteger(n[0]);
    // Undoes the × 1000 of LoadLineFromRecord: a listed 1500.0 is stored as 1.5.
    row.value = n[1] / 1000.0f;
    switch (row.type) {
    case LoadPoint:
        row.len = {n[2], 0, 0, 0};
        row.height = n[3];
        break;
    case LoadTrapezoid:
        row.len = {n[3], n[4], n[5], n[6]};
        row.height = n[2];
        break;
    // Unknown types are decoded like the two-length ones and keep their type number, leaving it to
    // the caller to reject them. After the type, the numbers 1500, 2, 0.5, 3 give value 1.5,
    // height 2 and lengths 0.5 and 3.
    default:
        row.len = {n[3], n[4], 0, 0};
        row.height = n[2];
        break;
    }
    return row;
}

// There is no range check here, unlike in LoadLineFromRecord: i must be a valid row index.
LoadRow LoadRowOf(const BeamRecord& beam, int i) {
    LoadRow row;
    row.type = beam.LoadType[i];
    row.value = beam.LoadValue[i];
    row.height = beam.LoadHeight[i];
    row.len = beam.LoadLen[i];
    return row;
}

std::string LoadLineFromRecord(const BeamRecord& beam, int row, int type) {
    if (row < 0 || row >= MaxLoadRows) return {};
    return WithLoadCase(BuildLine(type, beam.LoadValue[row] * 1000.0f, beam.LoadHeight[row], beam.LoadLen[row],
                                  RecordDecimals),
                        beam.LoadCase[row]);
}

namespace {

// Indexed by the load case number, so the order must follow the LoadCase constants.
constexpr const char* CaseLabels[] = {"", "固定", "積載", "積雪"};

// The two leading blanks belong to the mark, so stripping it gives back exactly the line before it
// was added. The case must already be in range, as it is used directly as an index.
std::string CaseMark(int loadCase) { return std::string("  [") + CaseLabels[loadCase] + "]"; }

} // namespace

const char* LoadCaseLabel(int loadCase) {
    return loadCase > LoadCaseNone && loadCase <= LoadCaseSnow ? CaseLabels[loadCase] : "";
}

std::string WithLoadCase(std::string line, int loadCase) {
    if (loadCase > LoadCaseNone && loadCase <= LoadCaseSnow) line += CaseMark(loadCase);
    return line;
}

// The result is a view into the caller's text and is valid only as long as that text is.
std::string_view WithoutLoadCase(std::string_view line) {
    for (int c = LoadCaseFixed; c <= LoadCaseSnow; ++c) {
        const std::string mark = CaseMark(c);
        if (line.ends_with(mark)) return line.substr(0, line.size() - mark.size());
    }
    return line;
}

// The mark must be the very end of the line; a single blank after it makes the line count as
// having no case.
int LoadCaseOfLine(std::string_view line) {
    for (int c = LoadCaseFixed; c <= LoadCaseSnow; ++c)
        if (line.ends_with(CaseMark(c))) return c;
    return LoadCaseNone;
}

// The height sits in a different field depending on the panel: the sixth for a trapezoid, the
// fourth for the other distributed loads. Fields a type doesn't use are parsed but ignored, and no
// case mark is added.
std::string LoadLineFromInput(int type, const std::array<std::string, 6>& fields) {
    std::array<float, 6> f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = ParseSingle(fields[i]);
    switch (type) {
    case LoadPoint: return BuildLine(type, f[0], 0, {f[1], 0, 0, 0}, InputDecimals);
    case LoadTrapezoid: return BuildLine(type, f[0], f[5], {f[1], f[2], f[3], f[4]}, InputDecimals);
    default: return BuildLine(type, f[0], f[3], {f[1], f[2], 0, 0}, InputDecimals);
    }
}

double LoadEndOf(const LoadRow& row) {
    switch (row.type) {
    case LoadPoint: return DecimalOf(row.len[0]);
    case LoadRisingTriangle:
    case LoadFallingTriangle:
    case LoadUniform:
    // Each length is turned into its decimal value before adding; converting the finished sum
    // would keep the binary error. For the symmetric triangle L2 is the whole base, so it is added
    // once.
    case LoadSymTriangle: return DecimalOf(row.len[0]) + DecimalOf(row.len[1]);
    case LoadTrapezoid:
        return DecimalOf(row.len[0]) + DecimalOf(row.len[1]) + DecimalOf(row.len[2]) + DecimalOf(row.len[3]);
    default: return 0;
    }
}

} // namespace rys
