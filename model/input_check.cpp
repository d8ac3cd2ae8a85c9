/*
 * Checks the input area and turns the resulting codes into messages. CheckMemberInput tests the
 * whole member in a fixed order and reports one code, CheckLoadLengths looks for a listed load
 * that runs past the span, and CheckDimensionRange tests sizes against their limits. 0 means no
 * error in each of them. The codes of CheckMemberInput belong to InputErrorMessage and those of
 * CheckDimensionRange to RangeMessage; the two sets overlap in number but not in meaning.
 */
#include "model/input_check.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "base/numbers.h"
#include "model/load_line.h"

namespace rys {

namespace {

// A load may end this far beyond the span (m) without counting as too long.
constexpr double kLengthTolerance = 1e-6;

// A field value as it will be stored (single precision).
float Value(const std::string& text) { return ParseSingle(text); }

// False for a NaN too, so the negated tests below refuse it.
bool Positive(float v) { return v > 0; }

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
}

} // namespace

int CheckMemberInput(const InputArea& area) {
    // 1. Span.
    float span = Value(area.Span);
    if (!Positive(span)) return 99;

    // 2. Section of the selected shape.
    int code = 0;
    switch (area.SectionShape) {
    case 0: {
        bool noDepth = !Positive(Value(area.Depth));
        bool noWidth = !Positive(Value(area.Width));
        if (noDepth) code = 91;
        if (noWidth) code = 92;
        // Must come last: with both sizes missing it replaces the 92 just set.
        if (noDepth && noWidth) code = 93;
        break;
    }
    case 1:
        // A round log keeps its diameter in the Depth field.
        if (!Positive(Value(area.Depth))) code = 94;
        break;
    case 2:
        for (const std::string& p : area.Props)
            if (!(ParseNumber(p) > 0)) code = 95;
        break;
    default:
        break;
    }
    if (code != 0) return code;

    // 3. Effective ratios, 4. adjustment factors, 5. Fsys.
    for (const std::string& r : area.EffRatios)
        if (!Positive(Value(r))) return 96;
    if (!Positive(Value(area.AdjFactors[0])) || !Positive(Value(area.AdjFactors[1]))) return 97;
    if (!Positive(Value(area.Fsys))) return 102;

    // 6. Deflection limits, whether or not the member uses its own.
    if (!(Value(area.DeflLimits[0]) >= 0) || !(Value(area.DeflLimits[1]) >= 0)) return 98;
    if (!Positive(Value(area.DeflLimits[2])) || !Positive(Value(area.DeflLimits[3]))) return 98;

    // 7. Width of a rectangle.
    if (area.SectionShape == 0 && !Positive(Value(area.Width))) return 92;

    // 8. The load row being edited.
    double end = 0;  // where the load ends, m
    const int type = area.CurrentLoadType;
    if (type >= 1 && type <= 6) {
        const auto& f = area.LoadFields[type - 1];
        // Tests the magnitude, because a negative load is allowed and only a zero one counts as
        // missing.
        bool noValue = !(std::fabs(Value(f[0])) > 0);
        if (type == 1) {
            if (noValue) return 1;
        } else {
            float loaded;
            float height;
            if (type == 5) {
                // f[1] moves the end of the load but is not loaded length. With f[1] = 1 and
                // lengths 2, 1 and 2, loaded is 5 and end is 6, too long for a 5 m span.
                loaded = Value(f[2]) + Value(f[3]) + Value(f[4]);
                end = ParseNumber(f[1]) + ParseNumber(f[2]) + ParseNumber(f[3]) + ParseNumber(f[4]);
                height = Value(f[5]);
            } else {
                loaded = Value(f[2]);
                end = ParseNumber(f[1]) + ParseNumber(f[2]);
                height = Value(f[3]);
            }
            if (noValue) code = 1;
            // The codes add up: no value (1) and no length (2) give 3.
            if (!Positive(loaded)) code += 2;
            // A missing height is reported only when value and length are both present.
            if (!Positive(height) && code == 0) code = 5;
        }
    }

    // 9. The load must end within the span.
    if (end - ParseNumber(area.Span) > kLengthTolerance) code = 4;
    return code;
}

std::pair<int, int> CheckLoadLengths(const InputArea& area) {
    const double span = ParseNumber(area.Span);
    int row = 0;
    for (const std::string& line : area.LoadLines) {
        // Raised before the test, so the row returned counts from 1; the first load that is too
        // long ends the search.
        ++row;
        if (LoadEndOf(DecodeLoadLine(line)) - span > kLengthTolerance) return {1, row};
    }
    return {0, 0};
}

int CheckDimensionRange(const InputArea& area) {
    float span = Value(area.Span);
    // An empty or blank span passes here, while a typed 0 gives 11.
    if (span < 0 || (span == 0 && !IsBlank(area.Span))) return 11;
    if (span > MaxSpan) return 1;
    if (area.SectionShape == 0) {
        float depth = Value(area.Depth);
        float width = Value(area.Width);
        // Only a negative size is refused; a zero one passes here and is caught by
        // CheckMemberInput.
        if (depth < 0) return 12;
        if (depth > MaxSectionSize) return 2;
        if (width < 0) return 13;
        if (width > MaxSectionSize) return 3;
    } else if (area.SectionShape == 1) {
        float diameter = Value(area.Depth);
        if (diameter < 0) return 14;
        if (diameter > MaxSectionSize) return 4;
    }
    return 0;
}

std::string InputErrorMessage(int code) {
    switch (code) {
    case 1: return "荷重データを入力してください。";
    case 2: return "長さデータを入力してください。";
    case 3: return "荷重、及び長さデータを入力(訂正)してください。";
    case 4:
        return "スパン長と荷重長さデータに矛盾があります。\r\r  ( スパン長 < 荷重長さの合計 )\r\r"
               "荷重長さデータを修正してください。";
    case 5: return "荷重高さデータを入力してください。";
    case 91: return "梁せいが入力されていないか、数値に誤りがあります。";
    case 92: return "梁幅が入力されていないか、数値に誤りがあります。";
    case 93: return "梁せい、梁幅が入力されていないか、数値に誤りがあります。";
    case 94: return "梁径が入力されていないか、数値に誤りがあります。";
    case 95: return "断面性能の数値に誤りがあります。";
    case 96: return "有効率の数値に誤りがあります。";
    case 97: return "調整係数の数値に誤りがあります。";
    case 98: return "たわみ許容値の数値に誤りがあります。";
    case 99: return "スパン長が入力されていないか、数値に誤りがあります。";
    case 100: return "入力した数値に誤りがあります。";
    case 101: return "入力した数値に誤りがあります。\r\rデフォルト値に戻します。";
    case 102: return "割増し係数 Fsys に誤りがあります。";
    default: return "";
    }
}

std::string RangeMessage(int code) {
    const std::string maxSpan = FormatPattern(MaxSpan, "#0");
    const std::string maxSize = FormatPattern(MaxSectionSize, "#0");
    // Remains null for codes outside the first switch. A new size code has to be added to both
    // switches, since building a std::string from null is undefined.
    const char* size = nullptr;
    switch (code) {
    case 2: case 12: size = "梁せい"; break;
    case 3: case 13: size = "梁幅"; break;
    case 4: case 14: size = "梁径"; break;
    default: break;
    }
    switch (code) {
    case 1: return "スパン長が最大値を超えています。 (Max: " + maxSpan + "m)";
    case 11: return "スパン長の数値に誤りがあります。";
    case 2: case 3: case 4: return std::string(size) + "が最大値を超えています。 (Max:" + maxSize + "mm)";
    case 12: case 13: case 14: return std::string(size) + "の数値に誤りがあります。";
    default: return "";
    }
}

} // namespace rys
