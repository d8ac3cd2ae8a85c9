#include "materials/default_data_file.h"

#include "base/byte_io.h"
#include "base/program_files.h"
#include "materials/species.h"

namespace rys {

namespace {

constexpr int32_t kEffEoLong = 50;
constexpr int32_t kEffEoShort = 100;
constexpr int32_t kEffZ = 80;
constexpr int32_t kEffA = 80;
constexpr float kSimpleDeflLong = 2.0f;
constexpr float kSimpleDeflShort = 3.0f;
constexpr int32_t kSimpleRatioLong = 300;
constexpr int32_t kSimpleRatioShort = 200;
constexpr float kCantDeflLong = 2.5f;
constexpr float kCantDeflShort = 3.5f;
constexpr int32_t kCantRatioLong = 250;
constexpr int32_t kCantRatioShort = 170;
constexpr int16_t kUnitMode = 3;
constexpr const char* kReportTitle = "梁桁断面算定結果";

// The base values are given in N/mm²; the record holds kgf/cm². The
// conversion constant is the single-precision one, the arithmetic in double,
// the result stored as a Single.
float ToKgfPerCm2(double nPerMm2) { return static_cast<float>(nPerMm2 / static_cast<double>(UnitConversion) * 100.0); }

template <typename T>
void FillIfZero(T& field, T builtIn) {
    if (field == 0) field = builtIn;
}

void Serialize(const DefaultData& d, ByteWriter& w) {
    w.Int16(d.DefClass);
    w.Int16(d.DefSpeciesIndex);
    for (const std::string& name : d.DefSpeciesName) w.String(name);
    w.Int32(d.DefEffEoLong);
    w.Int32(d.DefEffEoShort);
    w.Int32(d.DefEffZ);
    w.Int32(d.DefEffA);
    w.Single(d.DefCf);
    w.Single(d.DefCb);
    w.Int16(d.DefShortTerm);
    for (float v : d.DefFbo) w.Single(v);
    for (float v : d.DefFso) w.Single(v);
    for (float v : d.DefEo) w.Single(v);
    w.Single(d.SimpleDeflLimitLong);
    w.Single(d.SimpleDeflLimitShort);
    w.Int32(d.SimpleSpanRatioLong);
    w.Int32(d.SimpleSpanRatioShort);
    w.Single(d.CantDeflLimitLong);
    w.Single(d.CantDeflLimitShort);
    w.Int32(d.CantSpanRatioLong);
    w.Int32(d.CantSpanRatioShort);
    w.Int16(d.DefUnitMode);
    w.String(d.DefReportTitle);
    w.Int16(d.DefPageNumbering);
    w.Int16(d.DefStartPage);
    w.Int16(d.DefVersion);
}

void Deserialize(DefaultData& d, ByteReader& r) {
    r.Int16(d.DefClass);
    r.Int16(d.DefSpeciesIndex);
    for (std::string& name : d.DefSpeciesName) r.String(name);
    r.Int32(d.DefEffEoLong);
    r.Int32(d.DefEffEoShort);
    r.Int32(d.DefEffZ);
    r.Int32(d.DefEffA);
    r.Single(d.DefCf);
    r.Single(d.DefCb);
    r.Int16(d.DefShortTerm);
    for (float& v : d.DefFbo) r.Single(v);
    for (float& v : d.DefFso) r.Single(v);
    for (float& v : d.DefEo) r.Single(v);
    r.Single(d.SimpleDeflLimitLong);
    r.Single(d.SimpleDeflLimitShort);
    r.Int32(d.SimpleSpanRatioLong);
    r.Int32(d.SimpleSpanRatioShort);
    r.Single(d.CantDeflLimitLong);
    r.Single(d.CantDeflLimitShort);
    r.Int32(d.CantSpanRatioLong);
    r.Int32(d.CantSpanRatioShort);
    r.Int16(d.DefUnitMode);
    r.String(d.DefReportTitle);
    r.Int16(d.DefPageNumbering);
    r.Int16(d.DefStartPage);
    r.Int16(d.DefVersion);
}

} // namespace

void FillDefaults(DefaultData& d, int16_t versionNumber) {
    FillIfZero(d.DefEffEoLong, kEffEoLong);
    FillIfZero(d.DefEffEoShort, kEffEoShort);
    FillIfZero(d.DefEffZ, kEffZ);
    FillIfZero(d.DefEffA, kEffA);
    FillIfZero(d.DefCf, 1.0f);
    FillIfZero(d.DefCb, 1.0f);

    for (int c = 1; c <= SpeciesClassCount; ++c) {
        std::string& name = d.DefSpeciesName[c - 1];
        if (d.DefVersion < versionNumber) name.clear();
        if (name.empty()) name = DefaultSpeciesName(c);
    }

    if (d.DefFbo[0] == 0)
        for (int c = 1; c <= SpeciesClassCount; ++c) d.DefFbo[c - 1] = ToKgfPerCm2(BuiltInBaseValues(c).Fb / 3.0);
    if (d.DefFso[0] == 0)
        for (int c = 1; c <= SpeciesClassCount; ++c) d.DefFso[c - 1] = ToKgfPerCm2(BuiltInBaseValues(c).Fs / 3.0);
    if (d.DefEo[0] == 0)
        for (int c = 1; c <= SpeciesClassCount; ++c) d.DefEo[c - 1] = ToKgfPerCm2(BuiltInBaseValues(c).E);

    FillIfZero(d.SimpleDeflLimitLong, kSimpleDeflLong);
    FillIfZero(d.SimpleDeflLimitShort, kSimpleDeflShort);
    FillIfZero(d.SimpleSpanRatioLong, kSimpleRatioLong);
    FillIfZero(d.SimpleSpanRatioShort, kSimpleRatioShort);
    FillIfZero(d.CantDeflLimitLong, kCantDeflLong);
    FillIfZero(d.CantDeflLimitShort, kCantDeflShort);
    FillIfZero(d.CantSpanRatioLong, kCantRatioLong);
    FillIfZero(d.CantSpanRatioShort, kCantRatioShort);

    d.DefUnitMode = kUnitMode;

    if (d.DefPageNumbering == 0) {
        d.DefPageNumbering = 2;
        d.DefStartPage = 1;
        d.DefReportTitle = kReportTitle;
    }
}

DefaultData BuiltInDefaults() {
    DefaultData d;
    // DefVersion 0 is below every version, so the species names are the
    // built-in ones too.
    FillDefaults(d, VersionNumber);
    return d;
}

std::string DefaultDataBytes(const DefaultData& data) {
    ByteWriter w;
    Serialize(data, w);
    return w.Take();
}

bool ReadDefaults(DefaultData& data, const std::filesystem::path& file, std::string* problem, int16_t versionNumber) {
    // One record is at most 184 bytes plus nine strings of 65535 bytes.
    ReadOutcome in = ReadWholeFile(file, 1u << 20);
    if (!in.ok()) {
        if (problem) *problem = Describe(in.status);
        FillDefaults(data, versionNumber);
        return false;
    }
    DefaultData read;
    ByteReader r(in.bytes);
    Deserialize(read, r);
    if (r.Truncated()) {
        if (problem) *problem = "shorter than one default data record";
        FillDefaults(read, versionNumber);
        data = std::move(read);
        return false;
    }
    data = std::move(read);
    return true;
}

bool LoadRunDefaults(DefaultData& data, const std::filesystem::path& namedFile,
                     const std::filesystem::path& programFolder, std::string* problem, DefaultsSource* source) {
    if (!namedFile.empty()) {
        if (source) *source = DefaultsSource::NamedFile;
        data = DefaultData{};
        return ReadDefaults(data, namedFile, problem);
    }
    std::error_code ec;
    const std::filesystem::path installed = programFolder / files::DefaultData;
    if (!programFolder.empty() && std::filesystem::is_regular_file(installed, ec)) {
        if (source) *source = DefaultsSource::ProgramFolder;
        data = DefaultData{};
        ReadDefaults(data, installed);
        return true;
    }
    if (source) *source = DefaultsSource::BuiltIn;
    data = BuiltInDefaults();
    return true;
}

SaveResult WriteDefaults(DefaultData& data, const std::filesystem::path& file, int16_t versionNumber) {
    data.DefVersion = versionNumber;
    return WriteFileAtomically(file, DefaultDataBytes(data));
}

} // namespace rys
