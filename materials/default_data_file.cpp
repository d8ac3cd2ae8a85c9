/*
 * Completes, reads and writes the default data record. VisitDefaults is the single description of
 * the file layout, run over a const record to write and over an empty one to read. A whole record
 * is taken as read, zeros included, while a missing, unreadable or short file goes through
 * FillDefaults. LoadRunDefaults chooses between a named file, the program folder and the built-in
 * values, and WriteDefaults stamps the version that FillDefaults later compares.
 */
#include "materials/default_data_file.h"

#include "base/byte_io.h"
#include "base/program_files.h"
#include "materials/species.h"
#include "materials/strength_units.h"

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

template <typename T>
void FillIfZero(T& field, T builtIn) {
    // Zero means missing, so a stored 0 cannot survive a fill. Both parameters deduce T, so the
    // constant must have exactly the field's type.
    if (field == 0) field = builtIn;
}

// The layout of the file: the record's fields once, in file order, run by a
// FieldWriter to write the record and by a FieldReader to read it. The
// encoding of a field follows from its type (base/byte_io.h).
template <typename Io, typename D>
void VisitDefaults(Io& io, D& d) {
    // The order of these calls is the file format: inserting, moving or retyping a field shifts
    // everything after it and makes existing files read wrongly.
    io(d.DefClass);
    io(d.DefSpeciesIndex);
    io(d.DefSpeciesName);
    io(d.DefEffEoLong);
    io(d.DefEffEoShort);
    io(d.DefEffZ);
    io(d.DefEffA);
    io(d.DefCf);
    io(d.DefCb);
    io(d.DefShortTerm);
    io(d.DefFbo);
    io(d.DefFso);
    io(d.DefEo);
    io(d.SimpleDeflLimitLong);
    io(d.SimpleDeflLimitShort);
    io(d.SimpleSpanRatioLong);
    io(d.SimpleSpanRatioShort);
    io(d.CantDeflLimitLong);
    io(d.CantDeflLimitShort);
    io(d.CantSpanRatioLong);
    io(d.CantSpanRatioShort);
    io(d.DefUnitMode);
    io(d.DefReportTitle);
    io(d.DefPageNumbering);
    io(d.DefStartPage);
    io(d.DefVersion);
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
        // Names from an older version are dropped even when filled in, so this must come before
        // the test for an empty name. DefVersion itself is left unchanged here.
        if (d.DefVersion < versionNumber) name.clear();
        if (name.empty()) name = DefaultSpeciesName(c);
    }

    // The first class stands for the whole array: a zero there replaces all eight values, while a
    // zero in a later class alone is kept. For class 1, 28.2 N/mm² is stored as 28.2 / 3 / 9.80665
    // × 100, about 95.85 kgf/cm².
    if (d.DefFbo[0] == 0)
        for (int c = 1; c <= SpeciesClassCount; ++c) d.DefFbo[c - 1] = StoredStrength(BuiltInBaseValues(c).Fb);
    if (d.DefFso[0] == 0)
        for (int c = 1; c <= SpeciesClassCount; ++c) d.DefFso[c - 1] = StoredStrength(BuiltInBaseValues(c).Fs);
    if (d.DefEo[0] == 0)
        for (int c = 1; c <= SpeciesClassCount; ++c) d.DefEo[c - 1] = StoredModulus(BuiltInBaseValues(c).E);

    FillIfZero(d.SimpleDeflLimitLong, kSimpleDeflLong);
    FillIfZero(d.SimpleDeflLimitShort, kSimpleDeflShort);
    FillIfZero(d.SimpleSpanRatioLong, kSimpleRatioLong);
    FillIfZero(d.SimpleSpanRatioShort, kSimpleRatioShort);
    FillIfZero(d.CantDeflLimitLong, kCantDeflLong);
    FillIfZero(d.CantDeflLimitShort, kCantDeflShort);
    FillIfZero(d.CantSpanRatioLong, kCantRatioLong);
    FillIfZero(d.CantSpanRatioShort, kCantRatioShort);

    // Set without a test, so a fill replaces the unit mode that was read.
    d.DefUnitMode = kUnitMode;

    // A page numbering of 0 marks all three report settings as unset, so a title or start page
    // that was read is replaced too.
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
    FieldWriter io(w);
    VisitDefaults(io, data);
    return w.Take();
}

DefaultsResult ReadDefaults(DefaultData& data, const std::filesystem::path& file, int16_t versionNumber) {
    // One record is at most 184 bytes plus nine strings of 65535 bytes.
    ReadOutcome in = ReadWholeFile(file, 1u << 20);
    // No record was read, so the caller's own data is completed instead.
    if (!in.ok()) {
        FillDefaults(data, versionNumber);
        return {in.status == ReadStatus::NotFound ? DefaultsStatus::NotFound : DefaultsStatus::Unreadable,
                std::move(in.problem)};
    }
    DefaultData read;
    ByteReader r(in.bytes);
    FieldReader io(r);
    VisitDefaults(io, read);
    // The record is still handed over, completed, although the status is Short.
    if (r.Truncated()) {
        FillDefaults(read, versionNumber);
        data = std::move(read);
        return {DefaultsStatus::Short, "デフォルトデータ 1 件分の長さがありません"};
    }
    data = std::move(read);
    return {};
}

DefaultsResult LoadRunDefaults(DefaultData& data, const std::filesystem::path& namedFile,
                               const std::filesystem::path& programFolder, DefaultsSource* source) {
    if (!namedFile.empty()) {
        if (source) *source = DefaultsSource::NamedFile;
        // Starts from an empty record, so if the file cannot be read the caller gets the built-in
        // values, not its earlier data, along with the failure status.
        data = DefaultData{};
        return ReadDefaults(data, namedFile);
    }
    std::error_code ec;
    const std::filesystem::path installed = programFolder / files::DefaultData;
    // An empty folder would turn the path into one relative to the current directory. With the
    // error code the check does not throw, and a failed check leads to the built-in values.
    if (!programFolder.empty() && std::filesystem::is_regular_file(installed, ec)) {
        if (source) *source = DefaultsSource::ProgramFolder;
        data = DefaultData{};
        // As at start-up: whatever the file holds, completed by the built-in values.
        static_cast<void>(ReadDefaults(data, installed));
        return {};
    }
    if (source) *source = DefaultsSource::BuiltIn;
    data = BuiltInDefaults();
    return {};
}

SaveResult WriteDefaults(DefaultData& data, const std::filesystem::path& file, int16_t versionNumber) {
    // Must precede DefaultDataBytes so the file carries the version. The caller's record keeps the
    // new version even if writing fails.
    data.DefVersion = versionNumber;
    return WriteFileAtomically(file, DefaultDataBytes(data));
}

} // namespace rys
