#include "app/job_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "base/byte_io.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "base/version.h"

namespace rys {

namespace {

// The records held in a job file, decoded apart from the job so that a read
// that fails leaves the job as it was.
struct JobRecords {
    FileHeader Header;
    JobInfo Info;
    std::array<BeamRecord, MaxMembers> Beams;
    std::array<BeamFactors, MaxMembers> Factors;
};

void WriteHeader(ByteWriter& w, const FileHeader& h) {
    w.String(h.FileVersion);
    w.String(h.ProductTag);
}

void ReadHeader(ByteReader& r, FileHeader& h) {
    r.String(h.FileVersion);
    r.String(h.ProductTag);
}

void WriteBeam(ByteWriter& w, const BeamRecord& b) {
    w.String(b.Name);
    w.Single(b.Width);
    w.Single(b.Depth);
    w.Single(b.Span);
    w.Single(b.Fbo);
    w.Single(b.Fso);
    w.Single(b.Eo);
    w.Single(b.DeflLimitLong);
    w.Single(b.DeflLimitShort);
    w.Int32(b.SpanRatioLong);
    w.Int32(b.SpanRatioShort);
    w.Single(b.EffEoLong);
    w.Single(b.EffEoShort);
    w.Single(b.EffZ);
    w.Single(b.EffA);
    w.Single(b.Cf);
    w.Single(b.Cb);
    w.Int16(b.NoCalc);
    w.Int16(b.ShortTerm);
    w.Int16(b.SectionShape);
    w.Int16(b.OwnDeflLimits);
    w.Double(b.Io);
    w.Double(b.Zo);
    w.Double(b.Ao);
    w.Single(b.ShapeFactor);
    w.Int16(b.Support);
    w.Int16(b.CalcPosMode);
    w.Single(b.CalcPos);
    w.Int16(b.SpeciesClass);
    w.String(b.SpeciesName);
    w.Int16(b.LoadCount);
    for (int16_t v : b.LoadType) w.Int16(v);
    for (float v : b.LoadValue) w.Single(v);
    for (const auto& row : b.LoadLen)
        for (float v : row) w.Single(v);
    for (float v : b.LoadHeight) w.Single(v);
}

void ReadBeam(ByteReader& r, BeamRecord& b) {
    r.String(b.Name);
    r.Single(b.Width);
    r.Single(b.Depth);
    r.Single(b.Span);
    r.Single(b.Fbo);
    r.Single(b.Fso);
    r.Single(b.Eo);
    r.Single(b.DeflLimitLong);
    r.Single(b.DeflLimitShort);
    r.Int32(b.SpanRatioLong);
    r.Int32(b.SpanRatioShort);
    r.Single(b.EffEoLong);
    r.Single(b.EffEoShort);
    r.Single(b.EffZ);
    r.Single(b.EffA);
    r.Single(b.Cf);
    r.Single(b.Cb);
    r.Int16(b.NoCalc);
    r.Int16(b.ShortTerm);
    r.Int16(b.SectionShape);
    r.Int16(b.OwnDeflLimits);
    r.Double(b.Io);
    r.Double(b.Zo);
    r.Double(b.Ao);
    r.Single(b.ShapeFactor);
    r.Int16(b.Support);
    r.Int16(b.CalcPosMode);
    r.Single(b.CalcPos);
    r.Int16(b.SpeciesClass);
    r.String(b.SpeciesName);
    r.Int16(b.LoadCount);
    for (int16_t& v : b.LoadType) r.Int16(v);
    for (float& v : b.LoadValue) r.Single(v);
    for (auto& row : b.LoadLen)
        for (float& v : row) r.Single(v);
    for (float& v : b.LoadHeight) r.Single(v);
}

std::string Encode(const FileHeader& header, const JobInfo& info, const std::array<BeamRecord, MaxMembers>& beams,
                   const std::array<BeamFactors, MaxMembers>& factors) {
    ByteWriter w;
    WriteHeader(w, header);
    w.Int16(info.MemberCount);
    w.Int16(info.UnitMode);
    w.String(info.ReportTitle);
    w.Int16(info.PageNumbering);
    w.Int16(info.StartPage);
    for (const BeamRecord& b : beams) WriteBeam(w, b);
    for (const BeamFactors& f : factors) {
        w.Single(f.DurationFactor);
        w.Single(f.Fsys);
        for (float v : f.Reserved) w.Single(v);
    }
    return w.Take();
}

// Decodes blocks 1..4 into `rec`, which starts cleared, so that every field
// the file does not reach is an empty string or zero. Returns the problems
// found; an empty text means a sound file.
std::string Decode(std::string_view bytes, JobRecords& rec) {
    ByteReader r(bytes);
    ReadHeader(r, rec.Header);
    r.Int16(rec.Info.MemberCount);
    r.Int16(rec.Info.UnitMode);
    r.String(rec.Info.ReportTitle);
    r.Int16(rec.Info.PageNumbering);
    r.Int16(rec.Info.StartPage);
    for (BeamRecord& b : rec.Beams) ReadBeam(r, b);
    for (BeamFactors& f : rec.Factors) {
        r.Single(f.DurationFactor);
        r.Single(f.Fsys);
        for (float& v : f.Reserved) r.Single(v);
    }

    std::string problem;
    auto add = [&problem](const std::string& text) {
        if (!problem.empty()) problem += "; ";
        problem += text;
    };
    if (r.Truncated())
        add("the file ends early (" + std::to_string(bytes.size()) + " bytes), the rest is read as empty");
    if (rec.Info.MemberCount < 0 || rec.Info.MemberCount > MaxMembers) {
        add("MemberCount " + std::to_string(rec.Info.MemberCount) + " is outside 0.." + std::to_string(MaxMembers));
        rec.Info.MemberCount = static_cast<int16_t>(std::clamp<int>(rec.Info.MemberCount, 0, MaxMembers));
    }
    int badLoadCounts = 0;
    for (size_t i = 0; i < rec.Beams.size(); ++i) {
        BeamRecord& b = rec.Beams[i];
        if (b.LoadCount >= 0 && b.LoadCount <= MaxLoadRows) continue;
        if (++badLoadCounts <= 3)
            add("member slot " + std::to_string(i + 1) + ": LoadCount " + std::to_string(b.LoadCount) +
                " is outside 0.." + std::to_string(MaxLoadRows));
        b.LoadCount = static_cast<int16_t>(std::clamp<int>(b.LoadCount, 0, MaxLoadRows));
    }
    if (badLoadCounts > 3) add(std::to_string(badLoadCounts - 3) + " more slots with a LoadCount out of range");
    return problem;
}

void ApplyRepairs(JobRecords& rec) {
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

void ApplyUnits(Job& job) {
    const int mode = job.Info.UnitMode;
    if (mode >= 0 && mode <= 3) {
        job.InputUnit = mode / 2;
        job.OutputUnit = mode % 2;
    }
}

void AfterEffects(Job& job, std::string_view dataDir) {
    job.JobDirty = 0;
    job.InputDirty = 0;
    job.DataDir = std::string(dataDir);
    const BeamRecord& first = job.Beam(1);
    const int c = first.SpeciesClass;
    if (c >= 1 && c <= SpeciesClassCount) {
        job.ClassFbo[c - 1] = first.Fbo;
        job.ClassFso[c - 1] = first.Fso;
        job.ClassEo[c - 1] = first.Eo;
    }
}

} // namespace

std::string EncodeJob(const Job& job) { return Encode(job.Header, job.Info, job.Beams, job.Factors); }

JobFileResult ReadJob(Job& job, std::string_view dataDir) {
    JobFileResult result;
    if (job.JobPath == NewJobPath) {
        result.status = JobFileStatus::NewJob;
        return result;
    }
    ReadOutcome file = ReadWholeFile(PathFromUtf8(job.JobPath), MaxJobFileBytes);
    if (!file.ok()) {
        result.status = JobFileStatus::Failed;
        result.problem = Describe(file.status);
        return result;
    }

    JobRecords rec;  // cleared: empty strings and zeros
    result.problem = Decode(file.bytes, rec);
    if (rec.Header.ProductTag != ProductTagText) {
        result.status = JobFileStatus::Failed;
        result.problem = "not a QUIM-Rys job file";
        return result;
    }
    result.status = result.problem.empty() ? JobFileStatus::Ok : JobFileStatus::Damaged;
    ApplyRepairs(rec);

    job.Header = std::move(rec.Header);
    job.Info = std::move(rec.Info);
    job.Beams = std::move(rec.Beams);
    job.Factors = rec.Factors;
    ApplyUnits(job);
    AfterEffects(job, dataDir);
    return result;
}

JobFileResult WriteJob(Job& job, std::string_view dataDir) {
    JobFileResult result;
    if (job.JobPath == NewJobPath) {
        result.status = JobFileStatus::NewJob;
        return result;
    }
    const FileHeader previous = job.Header;
    job.Header.ProductTag = ProductTagText;
    job.Header.FileVersion = VersionText;
    SaveResult saved = WriteFileAtomically(PathFromUtf8(job.JobPath), EncodeJob(job));
    if (!saved.ok()) {
        job.Header = previous;
        result.status = JobFileStatus::Failed;
        result.problem = saved.problem;
        return result;
    }
    AfterEffects(job, dataDir);
    return result;
}

bool IsJobFile(Job& job, std::string_view path) {
    job.Header = FileHeader{};
    std::error_code ec;
    const std::filesystem::path p = PathFromUtf8(path);
    if (path.empty() || !std::filesystem::is_regular_file(p, ec)) return false;
    // The header is two strings of at most 65535 bytes each.
    std::string bytes(2 * (2 + 0xFFFF), '\0');
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    ByteReader r(bytes);
    ReadHeader(r, job.Header);
    return job.Header.ProductTag == ProductTagText;
}

} // namespace rys
