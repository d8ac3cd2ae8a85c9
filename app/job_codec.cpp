#include "app/job_codec.h"

#include <algorithm>

#include "base/byte_io.h"
#include "base/numbers.h"

namespace rys {

namespace {

// The layout of the file: each record's fields once, in file order. The
// encoding of a field follows from its type (base/byte_io.h): the records'
// types are those of the file. Encoding runs these lists with a FieldWriter,
// decoding with a FieldReader.

template <typename Io, typename H>
void VisitHeader(Io& io, H& h) {
    io(h.FileVersion);
    io(h.ProductTag);
}

template <typename Io, typename I>
void VisitInfo(Io& io, I& info) {
    io(info.MemberCount);
    io(info.UnitMode);
    io(info.ReportTitle);
    io(info.PageNumbering);
    io(info.StartPage);
}

template <typename Io, typename B>
void VisitBeam(Io& io, B& b) {
    io(b.Name);
    io(b.Width);
    io(b.Depth);
    io(b.Span);
    io(b.Fbo);
    io(b.Fso);
    io(b.Eo);
    io(b.DeflLimitLong);
    io(b.DeflLimitShort);
    io(b.SpanRatioLong);
    io(b.SpanRatioShort);
    io(b.EffEoLong);
    io(b.EffEoShort);
    io(b.EffZ);
    io(b.EffA);
    io(b.Cf);
    io(b.Cb);
    io(b.NoCalc);
    io(b.ShortTerm);
    io(b.SectionShape);
    io(b.OwnDeflLimits);
    io(b.Io);
    io(b.Zo);
    io(b.Ao);
    io(b.ShapeFactor);
    io(b.Support);
    io(b.CalcPosMode);
    io(b.CalcPos);
    io(b.SpeciesClass);
    io(b.SpeciesName);
    io(b.LoadCount);
    io(b.LoadType);
    io(b.LoadValue);
    io(b.LoadLen);  // row by row: the four lengths of row 1, then of row 2, ...
    io(b.LoadHeight);
}

template <typename Io, typename F>
void VisitFactors(Io& io, F& f) {
    io(f.DurationFactor);
    io(f.Fsys);
    io(f.Reserved);
}

// The blocks in file order: header, job info, all 50 slots, all 50 factor blocks.
template <typename Io, typename J>
void VisitJob(Io& io, J& job) {
    VisitHeader(io, job.Header);
    VisitInfo(io, job.Info);
    for (auto& b : job.Beams) VisitBeam(io, b);
    for (auto& f : job.Factors) VisitFactors(io, f);
}

// Clamps the counts of decoded records into their ranges; returns what was
// wrong, an empty text when nothing was.
std::string ClampCounts(JobRecords& rec) {
    std::string problem;
    auto add = [&problem](const std::string& text) {
        if (!problem.empty()) problem += "、";
        problem += text;
    };
    if (rec.Info.MemberCount < 0 || rec.Info.MemberCount > MaxMembers) {
        add("部材数 " + std::to_string(rec.Info.MemberCount) + " が 0～" + std::to_string(MaxMembers) + " の範囲外");
        rec.Info.MemberCount = static_cast<int16_t>(std::clamp<int>(rec.Info.MemberCount, 0, MaxMembers));
    }
    int badLoadCounts = 0;
    for (size_t i = 0; i < rec.Beams.size(); ++i) {
        BeamRecord& b = rec.Beams[i];
        if (b.LoadCount >= 0 && b.LoadCount <= MaxLoadRows) continue;
        if (++badLoadCounts <= 3)
            add("部材 " + std::to_string(i + 1) + " の荷重数 " + std::to_string(b.LoadCount) + " が 0～" +
                std::to_string(MaxLoadRows) + " の範囲外");
        b.LoadCount = static_cast<int16_t>(std::clamp<int>(b.LoadCount, 0, MaxLoadRows));
    }
    if (badLoadCounts > 3) add("ほかに " + std::to_string(badLoadCounts - 3) + " 部材の荷重数が範囲外");
    return problem;
}

void Repair(JobRecords& rec) {
    const int count = rec.Info.MemberCount;
    // Files of versions up to 2 kept no duration factor: long-term 1.0 or
    // short-term 2.0 follow from the member's ShortTerm flag.
    if (RoundToInteger(ParseNumber(rec.Header.FileVersion)) <= 2) {
        for (int i = 0; i < count; ++i) {
            if (rec.Beams[i].ShortTerm == 0) rec.Factors[i].DurationFactor = 1.0f;
            else if (rec.Beams[i].ShortTerm == 1) rec.Factors[i].DurationFactor = 2.0f;
        }
    }
    for (int i = 0; i < count; ++i)
        if (rec.Factors[i].Fsys < 0.000001f) rec.Factors[i].Fsys = 1.0f;
}

} // namespace

std::string EncodeJob(const Job& job) {
    ByteWriter w;
    FieldWriter io(w);
    VisitJob(io, job);
    return w.Take();
}

FileHeader DecodeJobHeader(std::string_view bytes) {
    FileHeader h;
    ByteReader r(bytes);
    FieldReader io(r);
    VisitHeader(io, h);
    return h;
}

DecodedJob DecodeJob(std::string_view bytes) {
    DecodedJob out;  // records cleared: empty strings and zeros
    ByteReader r(bytes);
    FieldReader io(r);
    VisitJob(io, out.records);
    if (out.records.Header.ProductTag != ProductTagText) {
        out.result = {{JobFileStatus::Failed, "QUIM-Rys のデータファイルではありません"}};
        return out;
    }

    std::string problem;
    if (r.Truncated())
        problem = "ファイルが途中で終わっています（" + std::to_string(bytes.size()) + " バイト）。続きは空として読みます";
    const std::string counts = ClampCounts(out.records);
    if (!counts.empty()) problem += (problem.empty() ? "" : "。") + counts;
    out.result = {{problem.empty() ? JobFileStatus::Ok : JobFileStatus::Damaged, problem}};
    Repair(out.records);
    return out;
}

} // namespace rys
