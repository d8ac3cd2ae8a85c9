// Record types of a job: one member with its load rows, its factor block,
// the two job header records and the result record of the member calculated
// last. The job file stores these fields in exactly this order and width.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rys {

inline constexpr int MaxMembers = 50;   // members per job
inline constexpr int MaxLoadRows = 20;  // load rows per member
inline constexpr int SpeciesClassCount = 8;

// Conversion constant between conventional (kgf) and SI (N) units, and the
// unit factor of a unit system (1.0 conventional, 9.80665 SI), single precision.
inline constexpr float UnitConversion = 9.80665f;

// Load types of a load row.
enum LoadKind : int16_t {
    LoadPoint = 1,         // "1:集中荷重"
    LoadRisingTriangle = 2,  // "2:右上がり三角荷重"
    LoadFallingTriangle = 3, // "3:左上がり三角荷重"
    LoadUniform = 4,       // "4:等分布荷重"
    LoadTrapezoid = 5,     // "5:台形荷重"
    LoadSymTriangle = 6,   // "6:三角荷重"
};

// Load case of a load row. A row without a case is a fixed or live load, as
// every row of a job without load cases is.
enum LoadCaseKind : int8_t {
    LoadCaseNone = 0,
    LoadCaseFixed = 1,  // 固定 G
    LoadCaseLive = 2,   // 積載 P
    LoadCaseSnow = 3,   // 積雪 S
};

enum SectionShapeKind : int16_t { ShapeRectangle = 0, ShapeRoundLog = 1, ShapeTypedIn = 2 };
enum SupportKind : int16_t { SupportSimple = 0, SupportCantilever = 1 };
enum CalcPosKind : int16_t { CalcPosMidSpan = 0, CalcPosGiven = 1 };
enum UnitSystem : int16_t { UnitConventional = 0, UnitSI = 1 };

// One member ("部材"). Strings are UTF-8 in memory; the job file holds them
// in code page 932.
struct BeamRecord {
    std::string Name;
    float Width = 0;          // b, mm
    float Depth = 0;          // h (diameter of a round log), mm
    float Span = 0;           // L, m
    float Fbo = 0;            // Fb/3, kgf/cm²
    float Fso = 0;            // Fs/3, kgf/cm²
    float Eo = 0;             // Young's modulus, kgf/cm²
    float DeflLimitLong = 0;  // cm
    float DeflLimitShort = 0; // cm
    int32_t SpanRatioLong = 0;
    int32_t SpanRatioShort = 0;
    float EffEoLong = 0;      // %
    float EffEoShort = 0;     // %
    float EffZ = 0;           // %
    float EffA = 0;           // %
    float Cf = 0;
    float Cb = 0;
    int16_t NoCalc = 0;
    int16_t ShortTerm = 0;
    int16_t SectionShape = 0;
    int16_t OwnDeflLimits = 0;
    double Io = 0;            // cm⁴
    double Zo = 0;            // cm³
    double Ao = 0;            // cm²
    float ShapeFactor = 0;    // α
    int16_t Support = 0;
    int16_t CalcPosMode = 0;
    float CalcPos = 0;        // m from the left end
    int16_t SpeciesClass = 0; // 1..8
    std::string SpeciesName;
    int16_t LoadCount = 0;    // 0..20
    std::array<int16_t, MaxLoadRows> LoadType{};
    std::array<float, MaxLoadRows> LoadValue{};
    std::array<std::array<float, 4>, MaxLoadRows> LoadLen{};
    std::array<float, MaxLoadRows> LoadHeight{};

    // Not in the job file: the load case of each row (LoadCaseKind) and the
    // user's wish to check the load combinations, kept in the job's own
    // side file (app/load_case_file.h).
    std::array<int8_t, MaxLoadRows> LoadCase{};
    int8_t CheckCombinations = 0;

    bool operator==(const BeamRecord&) const = default;
};

// Per-member factor block: 40 Singles.
struct BeamFactors {
    float DurationFactor = 0;
    float Fsys = 0;
    std::array<float, 38> Reserved{};

    bool operator==(const BeamFactors&) const = default;
};

struct FileHeader {
    std::string FileVersion;
    std::string ProductTag;

    bool operator==(const FileHeader&) const = default;
};

struct JobInfo {
    int16_t MemberCount = 0;
    int16_t UnitMode = 3;     // 2 × input unit + output unit
    std::string ReportTitle;
    int16_t PageNumbering = 0; // 1 none, 2 in the footer
    int16_t StartPage = 0;

    bool operator==(const JobInfo&) const = default;
};

// Results of the member calculated last, in t, m, cm and kgf/cm².
struct CalcResultRecord {
    double E = 0, Ee = 0, I = 0, Z = 0, Ze = 0, A = 0, Ae = 0;
    float fb = 0, fs = 0;
    float M = 0, QL = 0, QR = 0, AlphaQL = 0, AlphaQR = 0;
    float Delta = 0, Sigma = 0, Tau = 0, SpanRatio = 0;
};

// Indices into a member's judgement flags.
enum JudgementFlag { JudgeBending = 0, JudgeShear = 1, JudgeDeflection = 2, JudgeSpanRatio = 3, JudgeAny = 4 };

inline constexpr const char* ProductTagText = "QUIM-Rys";
inline constexpr const char* NewJobPath = "新規データ";

} // namespace rys
