// Jobs and members for the report tests.
#pragma once

#include <memory>
#include <string>

#include "materials/default_data_file.h"
#include "model/job.h"
#include "report/report_document.h"
#include "tests/support/sample_members.h"

namespace rys::report::testing {

// A job in the given unit mode (2 × input + output) with known default limits.
inline Job NewJob(int unitMode) {
    Job job;
    job.Defaults = BuiltInDefaults();
    job.Defaults.SimpleDeflLimitLong = 2.0f;
    job.Defaults.SimpleDeflLimitShort = 3.0f;
    job.Defaults.SimpleSpanRatioLong = 300;
    job.Defaults.SimpleSpanRatioShort = 200;
    job.Defaults.CantDeflLimitLong = 1.0f;
    job.Defaults.CantDeflLimitShort = 1.5f;
    job.Defaults.CantSpanRatioLong = 150;
    job.Defaults.CantSpanRatioShort = 100;
    job.Info.UnitMode = static_cast<int16_t>(unitMode);
    job.InputUnit = unitMode / 2;
    job.OutputUnit = unitMode % 2;
    job.OutputUnitFactor = job.OutputUnit == UnitSI ? UnitConversion : 1.0f;
    job.InputUnitFactor = job.InputUnit == UnitSI ? UnitConversion : 1.0f;
    job.Info.ReportTitle = "梁桁断面算定結果";
    job.Info.PageNumbering = 2;
    job.Info.StartPage = 1;
    return job;
}

// A rectangular simple beam of すぎ, species class 1, with the usual factors.
inline BeamRecord RectangleBeam(std::string name, float width, float depth, float span) {
    BeamRecord b = SampleRectangle(std::move(name), width, depth, span, SugiLike);
    b.CalcPosMode = CalcPosMidSpan;
    b.SpeciesClass = 1;
    b.SpeciesName = "すぎ";
    return b;
}

inline void AddLoad(BeamRecord& b, int type, float value, float l1, float l2 = 0, float l3 = 0, float l4 = 0,
                    float height = 1.0f) {
    const auto i = static_cast<size_t>(b.LoadCount++);
    b.LoadType[i] = static_cast<int16_t>(type);
    b.LoadValue[i] = value;
    b.LoadLen[i] = {l1, l2, l3, l4};
    b.LoadHeight[i] = height;
}

// Appends a member with duration factor 1.10 and Fsys 1.0; returns its number.
inline int AddMember(Job& job, const BeamRecord& beam, float duration = 1.1f) {
    const int n = ++job.Info.MemberCount;
    job.Beam(n) = beam;
    job.Factor(n).DurationFactor = duration;
    job.Factor(n).Fsys = 1.0f;
    return n;
}

// Every character 100 twips wide per 10 pt (full-width ones twice that),
// lines 1.2 × the size: predictable layouts for the canvas tests.
class FixedMeasurer : public TextMeasurer {
public:
    double TextWidth(const FontSpec& font, std::string_view utf8) const override {
        double columns = 0;
        for (size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            const size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
            // Half-width katakana (U+FF61..U+FF9F, "\xEF\xBD\xA1".."\xEF\xBE\x9F") count one column.
            const bool halfKana = n == 3 && i + 2 < utf8.size() && lead == 0xEF &&
                                  ((static_cast<unsigned char>(utf8[i + 1]) == 0xBD &&
                                    static_cast<unsigned char>(utf8[i + 2]) >= 0xA1) ||
                                   static_cast<unsigned char>(utf8[i + 1]) == 0xBE);
            columns += (n == 1 || halfKana) ? 1 : 2;
            i += n;
        }
        return columns * font.size * 10;
    }
    double LineHeight(const FontSpec& font) const override { return font.size * 24; }
    double Ascent(const FontSpec& font) const override { return font.size * 20; }
};

} // namespace rys::report::testing
