// Shared helpers of the fuzz targets and the robustness tests: a private
// scratch folder for the readers that take a path, the way text changes on a
// trip through code page 932, and bitwise comparison of the job records
// (a NaN equals the same NaN, 0.0 differs from -0.0).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <unistd.h>

#include "base/codepage.h"
#include "materials/default_data.h"
#include "materials/species_table.h"
#include "model/job.h"

namespace rys::fuzz {

// A folder of this process only, in memory when /dev/shm is there; removed
// when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        std::filesystem::path f = base / ("quimrys-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(f, ec);
        std::atexit([] {
            std::error_code e;
            std::filesystem::remove_all(ScratchFolder(), e);
        });
        return f;
    }();
    return folder;
}

inline std::filesystem::path ScratchFile(const char* name) { return ScratchFolder() / name; }

// Replaces the file with exactly these bytes (plain write: the scratch
// folder is private, and the target under test is the reader).
inline void PutFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) std::abort();
}

// What a UTF-8 text becomes after it is written to a file and read back.
inline std::string ThroughCp932(const std::string& utf8) { return Cp932ToUtf8(Utf8ToCp932(utf8)); }

template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_arithmetic_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
template <class T, size_t N>
bool SameBits(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (size_t i = 0; i < N; ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}
inline bool SameBits(const std::string& a, const std::string& b) { return a == b; }

// Calls f(name, a.field, b.field) for every field of the records.
template <class F>
bool EachField(const BeamRecord& a, const BeamRecord& b, F f) {
#define RYS_FIELD(x) f(#x, a.x, b.x)
    return RYS_FIELD(Name) && RYS_FIELD(Width) && RYS_FIELD(Depth) && RYS_FIELD(Span) && RYS_FIELD(Fbo) &&
           RYS_FIELD(Fso) && RYS_FIELD(Eo) && RYS_FIELD(DeflLimitLong) && RYS_FIELD(DeflLimitShort) &&
           RYS_FIELD(SpanRatioLong) && RYS_FIELD(SpanRatioShort) && RYS_FIELD(EffEoLong) && RYS_FIELD(EffEoShort) &&
           RYS_FIELD(EffZ) && RYS_FIELD(EffA) && RYS_FIELD(Cf) && RYS_FIELD(Cb) && RYS_FIELD(NoCalc) &&
           RYS_FIELD(ShortTerm) && RYS_FIELD(SectionShape) && RYS_FIELD(OwnDeflLimits) && RYS_FIELD(Io) &&
           RYS_FIELD(Zo) && RYS_FIELD(Ao) && RYS_FIELD(ShapeFactor) && RYS_FIELD(Support) &&
           RYS_FIELD(CalcPosMode) && RYS_FIELD(CalcPos) && RYS_FIELD(SpeciesClass) && RYS_FIELD(SpeciesName) &&
           RYS_FIELD(LoadCount) && RYS_FIELD(LoadType) && RYS_FIELD(LoadValue) && RYS_FIELD(LoadLen) &&
           RYS_FIELD(LoadHeight);
}
template <class F>
bool EachField(const BeamFactors& a, const BeamFactors& b, F f) {
    return RYS_FIELD(DurationFactor) && RYS_FIELD(Fsys) && RYS_FIELD(Reserved);
}
template <class F>
bool EachField(const JobInfo& a, const JobInfo& b, F f) {
    return RYS_FIELD(MemberCount) && RYS_FIELD(UnitMode) && RYS_FIELD(ReportTitle) && RYS_FIELD(PageNumbering) &&
           RYS_FIELD(StartPage);
}
template <class F>
bool EachField(const FileHeader& a, const FileHeader& b, F f) {
    return RYS_FIELD(FileVersion) && RYS_FIELD(ProductTag);
}
template <class F>
bool EachField(const DefaultData& a, const DefaultData& b, F f) {
    return RYS_FIELD(DefClass) && RYS_FIELD(DefSpeciesIndex) && RYS_FIELD(DefSpeciesName) &&
           RYS_FIELD(DefEffEoLong) && RYS_FIELD(DefEffEoShort) && RYS_FIELD(DefEffZ) && RYS_FIELD(DefEffA) &&
           RYS_FIELD(DefCf) && RYS_FIELD(DefCb) && RYS_FIELD(DefShortTerm) && RYS_FIELD(DefFbo) &&
           RYS_FIELD(DefFso) && RYS_FIELD(DefEo) && RYS_FIELD(SimpleDeflLimitLong) &&
           RYS_FIELD(SimpleDeflLimitShort) && RYS_FIELD(SimpleSpanRatioLong) && RYS_FIELD(SimpleSpanRatioShort) &&
           RYS_FIELD(CantDeflLimitLong) && RYS_FIELD(CantDeflLimitShort) && RYS_FIELD(CantSpanRatioLong) &&
           RYS_FIELD(CantSpanRatioShort) && RYS_FIELD(DefUnitMode) && RYS_FIELD(DefReportTitle) &&
           RYS_FIELD(DefPageNumbering) && RYS_FIELD(DefStartPage) && RYS_FIELD(DefVersion);
#undef RYS_FIELD
}

struct BitwiseCompare {
    const char** differing;  // name of the first field that differs
    template <class T>
    bool operator()(const char* name, const T& a, const T& b) const {
        if (SameBits(a, b)) return true;
        if (differing) *differing = name;
        return false;
    }
    bool operator()(const char* name, const std::array<std::string, SpeciesClassCount>& a,
                    const std::array<std::string, SpeciesClassCount>& b) const {
        if (a == b) return true;
        if (differing) *differing = name;
        return false;
    }
};

// Whether two records hold the same bits in every field; `differing` (when
// given) names the first field that does not.
template <class R>
bool SameRecord(const R& a, const R& b, const char** differing = nullptr) {
    return EachField(a, b, BitwiseCompare{differing});
}

// Each text field of a record replaced by what it becomes through code page 932.
inline void NormaliseTexts(BeamRecord& b) {
    b.Name = ThroughCp932(b.Name);
    b.SpeciesName = ThroughCp932(b.SpeciesName);
}
inline void NormaliseTexts(JobInfo& i) { i.ReportTitle = ThroughCp932(i.ReportTitle); }
inline void NormaliseTexts(FileHeader& h) {
    h.FileVersion = ThroughCp932(h.FileVersion);
    h.ProductTag = ThroughCp932(h.ProductTag);
}
inline void NormaliseTexts(DefaultData& d) {
    for (auto& s : d.DefSpeciesName) s = ThroughCp932(s);
    d.DefReportTitle = ThroughCp932(d.DefReportTitle);
}

// Whether the stored records of two jobs (job info and every slot; the file
// header when `withHeader`) hold the same bits. `where` tells the first
// difference.
inline bool SameJobRecords(const Job& a, const Job& b, bool withHeader, std::string* where = nullptr) {
    const char* field = nullptr;
    auto fail = [&](const std::string& what) {
        if (where) *where = what + (field ? std::string(".") + field : std::string());
        return false;
    };
    if (withHeader && !SameRecord(a.Header, b.Header, &field)) return fail("FileHeader");
    if (!SameRecord(a.Info, b.Info, &field)) return fail("JobInfo");
    for (int i = 0; i < MaxMembers; ++i) {
        if (!SameRecord(a.Beams[i], b.Beams[i], &field)) return fail("Beams[" + std::to_string(i) + "]");
        if (!SameRecord(a.Factors[i], b.Factors[i], &field)) return fail("Factors[" + std::to_string(i) + "]");
    }
    return true;
}

// Stops the run with a message: the fuzzer records the input as a crash.
[[noreturn]] inline void Violated(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s: property violated: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace rys::fuzz
