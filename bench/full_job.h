// The job the speed measurements report on: 50 members with 20 load rows
// each, 25 pages.
#pragma once

#include <string>

#include "materials/default_data_file.h"
#include "model/job.h"

namespace rys::bench {

inline Job FullJob() {
    Job job;
    job.Defaults = BuiltInDefaults();
    job.Info.UnitMode = 0;
    job.InputUnit = job.OutputUnit = UnitConventional;
    job.Info.ReportTitle = "梁桁断面算定結果";
    job.Info.PageNumbering = 2;
    job.Info.StartPage = 1;
    job.JobPath = "/data/bench.Rys";
    job.Info.MemberCount = MaxMembers;
    for (int n = 1; n <= MaxMembers; ++n) {
        BeamRecord& b = job.Beam(n);
        b.Name = "大梁 G" + std::to_string(n);
        b.Width = 120;
        b.Depth = 300;
        b.Span = 5.46f;
        b.Fbo = 74, b.Fso = 6, b.Eo = 70000;
        b.EffEoLong = b.EffEoShort = b.EffZ = b.EffA = 100;
        b.Cf = b.Cb = 1;
        // The member's own deflection limits as a new member has them (the
        // member check refuses ratios of 0 even when they are not used).
        b.DeflLimitLong = 2.0f, b.DeflLimitShort = 2.0f;
        b.SpanRatioLong = 300, b.SpanRatioShort = 300;
        b.ShapeFactor = 1.5f;
        b.Support = n % 5 == 0 ? SupportCantilever : SupportSimple;
        b.CalcPos = b.Span / 2;
        b.SpeciesClass = 1;
        b.SpeciesName = "べいまつ";
        b.LoadCount = MaxLoadRows;
        for (size_t i = 0; i < MaxLoadRows; ++i) {
            b.LoadType[i] = static_cast<int16_t>(1 + i % 6);
            b.LoadValue[i] = 0.05f + 0.01f * static_cast<float>(i);
            b.LoadLen[i] = {0.2f * static_cast<float>(i % 5), 1.0f, i % 6 == 4 ? 1.0f : 0.0f, i % 6 == 4 ? 1.0f : 0.0f};
            if (b.LoadType[i] == 1) b.LoadLen[i] = {0.25f * static_cast<float>(i % 20), 0, 0, 0};
            b.LoadHeight[i] = 0.91f;
        }
        job.Factor(n).DurationFactor = 1.1f;
        job.Factor(n).Fsys = 1.0f;
    }
    return job;
}

} // namespace rys::bench
