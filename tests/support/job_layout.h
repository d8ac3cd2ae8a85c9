// The layout of the job file as a table of (field, offset, encoding) per
// record, for the tests that pin it and the tests that give every field of a
// job a value of their choosing.
#pragma once

#include <string>

#include "model/rys_type.h"
#include "tests/support/record_layout.h"

namespace rys::layout {

// Offsets count from the start
// of each group: JobInfo's first group from its start, its second from the
// first byte after the title's text; a member slot's groups from the first
// byte after the text of Name and of SpeciesName.
inline Table InfoBeforeTitle(JobInfo& i) {
    return {{"MemberCount", 0, Encoding::Integer, &i.MemberCount}, {"UnitMode", 2, Encoding::Integer, &i.UnitMode}};
}
constexpr size_t TitleAt = 4;

inline Table InfoAfterTitle(JobInfo& i) {
    return {{"PageNumbering", 0, Encoding::Integer, &i.PageNumbering},
            {"StartPage", 2, Encoding::Integer, &i.StartPage}};
}
constexpr size_t InfoAfterTitleBytes = 4;

inline Table BeamAfterName(BeamRecord& b) {
    return {
        {"Width", 0, Encoding::Single, &b.Width},
        {"Depth", 4, Encoding::Single, &b.Depth},
        {"Span", 8, Encoding::Single, &b.Span},
        {"Fbo", 12, Encoding::Single, &b.Fbo},
        {"Fso", 16, Encoding::Single, &b.Fso},
        {"Eo", 20, Encoding::Single, &b.Eo},
        {"DeflLimitLong", 24, Encoding::Single, &b.DeflLimitLong},
        {"DeflLimitShort", 28, Encoding::Single, &b.DeflLimitShort},
        {"SpanRatioLong", 32, Encoding::Long, &b.SpanRatioLong},
        {"SpanRatioShort", 36, Encoding::Long, &b.SpanRatioShort},
        {"EffEoLong", 40, Encoding::Single, &b.EffEoLong},
        {"EffEoShort", 44, Encoding::Single, &b.EffEoShort},
        {"EffZ", 48, Encoding::Single, &b.EffZ},
        {"EffA", 52, Encoding::Single, &b.EffA},
        {"Cf", 56, Encoding::Single, &b.Cf},
        {"Cb", 60, Encoding::Single, &b.Cb},
        {"NoCalc", 64, Encoding::Integer, &b.NoCalc},
        {"ShortTerm", 66, Encoding::Integer, &b.ShortTerm},
        {"SectionShape", 68, Encoding::Integer, &b.SectionShape},
        {"OwnDeflLimits", 70, Encoding::Integer, &b.OwnDeflLimits},
        {"Io", 72, Encoding::Double, &b.Io},
        {"Zo", 80, Encoding::Double, &b.Zo},
        {"Ao", 88, Encoding::Double, &b.Ao},
        {"ShapeFactor", 96, Encoding::Single, &b.ShapeFactor},
        {"Support", 100, Encoding::Integer, &b.Support},
        {"CalcPosMode", 102, Encoding::Integer, &b.CalcPosMode},
        {"CalcPos", 104, Encoding::Single, &b.CalcPos},
        {"SpeciesClass", 108, Encoding::Integer, &b.SpeciesClass},
    };
}
constexpr size_t SpeciesNameAt = 110;

inline Table BeamAfterSpeciesName(BeamRecord& b) {
    Table rows = {{"LoadCount", 0, Encoding::Integer, &b.LoadCount}};
    for (size_t i = 0; i < static_cast<size_t>(MaxLoadRows); ++i) {
        const std::string row = "[" + std::to_string(i + 1) + "]";
        rows.push_back({"LoadType" + row, 2 + 2 * i, Encoding::Integer, &b.LoadType[i]});
        rows.push_back({"LoadValue" + row, 42 + 4 * i, Encoding::Single, &b.LoadValue[i]});
        for (size_t k = 0; k < 4; ++k)
            rows.push_back({"LoadLen" + row + "[" + std::to_string(k + 1) + "]", 122 + 16 * i + 4 * k,
                            Encoding::Single, &b.LoadLen[i][k]});
        rows.push_back({"LoadHeight" + row, 442 + 4 * i, Encoding::Single, &b.LoadHeight[i]});
    }
    return rows;
}
constexpr size_t BeamAfterSpeciesNameBytes = 522;

inline Table FactorBlock(BeamFactors& f) {
    Table rows = {{"DurationFactor", 0, Encoding::Single, &f.DurationFactor},
                          {"Fsys", 4, Encoding::Single, &f.Fsys}};
    for (size_t i = 0; i < f.Reserved.size(); ++i)
        rows.push_back({"Reserved[" + std::to_string(i + 1) + "]", 8 + 4 * i, Encoding::Single, &f.Reserved[i]});
    return rows;
}
constexpr size_t FactorBlockBytes = 160;

} // namespace rys::layout
