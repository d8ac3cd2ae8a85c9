// quimrys-batch size JOB.Rys [--keep-width] [--format text|json]
//                            [--apply -o NEW.Rys] [--defaults FILE]:
// the smallest standard section of every member that passes all four
// checks, with its ratios and the check that governs it; --apply writes the
// job with those sections and every other byte as it was.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/job_codec.h"
#include "app/load_case_file.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "batch.h"
#include "job_json.h"
#include "model/rys_cal.h"
#include "model/section_selection.h"

namespace rys::batch {

namespace {

// The limit handed to ReadWholeFile when --apply reads the job file again: 1 << 20 is 1,048,576
// bytes.
constexpr size_t MaxJobBytes = 1u << 20;

// A filled applyTo is the only sign that --apply was given, so ParseSizeOptions never lets an
// empty output name through with that switch.
struct SizeOptions {
    std::string jobPath;
    bool json = false;
    bool keepWidth = false;
    std::string applyTo;  // --apply -o FILE; empty: print only
    std::string defaultsPath;
};

// Wrong combinations throw UsageError, which main turns into the usage text and the usage exit
// status before any file is read or written.
SizeOptions ParseSizeOptions(const std::vector<std::string>& args) {
    static constexpr std::string_view withValue[] = {"--format", "--defaults", "-o", "--output"};
    static constexpr std::string_view switches[] = {"--keep-width", "--apply"};
    const ParsedArgs parsed = ParseArgs(args, withValue, switches);
    if (parsed.positional.size() != 1) throw UsageError{"size takes one job file"};
    SizeOptions o;
    o.jobPath = parsed.positional[0];
    o.json = FormatIsJson(parsed);
    if (const std::string* d = parsed.Find("--defaults")) o.defaultsPath = *d;
    o.keepWidth = parsed.Has("--keep-width");
    const std::string* output = parsed.Find("-o");
    // When both spellings are given, --output wins over -o.
    if (const std::string* longForm = parsed.Find("--output")) output = longForm;
    if (parsed.Has("--apply")) {
        // An empty name must stop here: RunSize reads an empty applyTo as print only and would end
        // with success without writing a file.
        if (!output || output->empty()) throw UsageError{"--apply needs -o NEW.Rys"};
        o.applyTo = *output;
    } else if (output) {
        throw UsageError{"-o goes with --apply"};
    }
    return o;
}

// The words go into the JSON and the text table alike. The switch has no default, so a compiler
// can warn when an enumerator is added; a value outside the enum gives an empty text.
const char* CheckKey(GoverningCheck check) {
    switch (check) {
    case GoverningCheck::Bending: return "bending";
    case GoverningCheck::Shear: return "shear";
    case GoverningCheck::Deflection: return "deflection";
    case GoverningCheck::SpanRatio: return "span-ratio";
    }
    return "";
}

const char* StatusKey(SelectionStatus status) {
    switch (status) {
    case SelectionStatus::Selected: return "selected";
    case SelectionStatus::NonePasses: return "none passes";
    case SelectionStatus::NotApplicable: return "typed-in section";
    }
    return "";
}

// "105x240" for a rectangle, "φ240" for a round log's diameter.
std::string SizeText(const BeamRecord& beam, const CandidateResult& c) {
    // The shape comes from the member and the sizes from the candidate, so one function serves the
    // current and the proposed section.
    const std::string depth = FormatPattern(c.Depth, "#0");
    if (beam.SectionShape == ShapeRoundLog) return "φ" + depth;
    if (beam.SectionShape == ShapeTypedIn) return "typed-in";
    return FormatPattern(c.Width, "#0") + "x" + depth;
}

Json CandidateJson(const CandidateResult& c) {
    Json j = Json::object();
    j["Width"] = SingleJson(c.Width);
    j["Depth"] = SingleJson(c.Depth);
    j["Area"] = DoubleJson(c.Area);
    j["Ratios"] = Json::object();
    static constexpr const char* names[] = {"Bending", "Shear", "Deflection", "SpanRatio"};
    // The names must stay in the index order of Ratios: 0 bending, 1 shear, 2 deflection, 3 span
    // ratio. PrintText takes its columns in the same order.
    for (size_t i = 0; i < 4; ++i) j["Ratios"][names[i]] = DoubleJson(c.Ratios[i]);
    j["Judgement"] = c.Judgement;
    j["Governing"] = CheckKey(c.Governing);
    return j;
}

// Entry i of selections belongs to job.Beams[i] and is shown as member i + 1, which holds because
// RunSize asks for the members from 1 upwards without gaps.
void PrintJson(const Job& job, const std::vector<SectionSelection>& selections, bool keepWidth) {
    Json out = Json::object();
    out["job"] = Json::object();
    out["job"]["MemberCount"] = job.Info.MemberCount;
    out["job"]["KeepWidth"] = keepWidth;
    Json members = Json::array();
    for (size_t i = 0; i < selections.size(); ++i) {
        const SectionSelection& s = selections[i];
        Json m = Json::object();
        m["No"] = i + 1;
        m["Name"] = job.Beams[i].Name;
        m["Status"] = StatusKey(s.status);
        m["Current"] = CandidateJson(s.current);
        // chosen is an index into candidates and may be empty, so it is tested before it is
        // dereferenced; without a choice the key stays, with the value null.
        m["Proposed"] = s.chosen ? CandidateJson(s.candidates[*s.chosen]) : Json(nullptr);
        m["Candidates"] = s.candidates.size();
        members.push_back(m);
    }
    out["members"] = members;
    // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8, where the
    // default handler would throw. The false argument leaves non-ASCII text unescaped.
    std::printf("%s\n", out.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
}

// Two decimals are for reading only: 0.996 shows as 1.00. The verdicts come from Passes and the
// selection, not from this text.
std::string Ratio(double r) { return FormatPattern(r, "#0.00", Precision::Double); }

// The heading and the member lines are padded separately, so a changed column width must be
// changed in both. The proposed section starts after 4 + 2 + 20 + 12 + 4 = 42 columns.
void PrintText(const Job& job, const std::vector<SectionSelection>& selections, bool keepWidth) {
    std::printf("%s\n", OnOneLine(job.Info.ReportTitle).c_str());
    std::printf("members: %d   keep width: %s\n", static_cast<int>(job.Info.MemberCount), keepWidth ? "yes" : "no");
    const std::string head = Pad("No", 4, true) + "  " + Pad("Name", 20) + Pad("current", 12) + Pad("", 4) +
                             Pad("proposed", 12) + Pad("area cm2", 10, true) + Pad("σ/fb", 7, true) +
                             Pad("τ/fs", 7, true) + Pad("δ/δa", 7, true) + Pad("N/(L/δ)", 9, true) + "  governing";
    std::printf("%s\n", head.c_str());
    for (size_t i = 0; i < selections.size(); ++i) {
        const SectionSelection& s = selections[i];
        const BeamRecord& beam = job.Beams[i];
        std::string line = Pad(std::to_string(i + 1), 4, true) + "  " + Pad(OnOneLine(beam.Name), 20) +
                           Pad(SizeText(beam, s.current), 12) + Pad(s.current.Passes() ? "OK" : "NG", 4);
        // The status text takes the place of all the proposed columns, as there is no candidate to
        // show.
        if (!s.chosen) {
            line += StatusKey(s.status);
        } else {
            const CandidateResult& c = s.candidates[*s.chosen];
            line += Pad(SizeText(beam, c), 12) + Pad(FormatPattern(c.Area, "#0.0", Precision::Double), 10, true) +
                    Pad(Ratio(c.Ratios[0]), 7, true) + Pad(Ratio(c.Ratios[1]), 7, true) +
                    Pad(Ratio(c.Ratios[2]), 7, true) + Pad(Ratio(c.Ratios[3]), 9, true) + "  " +
                    CheckKey(c.Governing);
        }
        std::printf("%s\n", line.c_str());
    }
}

// The job file's bytes with the chosen sizes written into the members' width
// and depth fields: the bytes the records' encoding changes, changed in the
// file as it was, so that nothing else moves (not even what a read repairs).
std::string BytesWithSections(const std::string& original, const Job& job,
                              const std::vector<SectionSelection>& selections) {
    // Only Width and Depth differ between the two jobs, so comparing their encodings finds those
    // fields without knowing their offsets. In IEEE single form 105 is 42D20000 and 120 is
    // 42F00000 in hex, so that change touches one byte, D2 to F0. The untouched bytes of a field
    // stay from the file, which therefore has to hold the same sizes as job.
    Job sized = job;
    for (size_t i = 0; i < selections.size(); ++i) {
        if (!selections[i].chosen) continue;
        const CandidateResult& c = selections[i].candidates[*selections[i].chosen];
        sized.Beams[i].Width = c.Width;
        sized.Beams[i].Depth = c.Depth;
    }
    const std::string before = EncodeJob(job), after = EncodeJob(sized);
    std::string bytes = original;
    // Stopping at the shortest of the three keeps the file's length, and bytes beyond the encoding
    // stay as they were.
    for (size_t k = 0; k < before.size() && k < after.size() && k < bytes.size(); ++k)
        if (before[k] != after[k]) bytes[k] = after[k];
    return bytes;
}

int RunSize(const std::vector<std::string>& args) {
    const SizeOptions o = ParseSizeOptions(args);
    Job job;
    if (!LoadDefaults(o.defaultsPath, job.Defaults)) return ExitFailed;
    if (!LoadJob(o.jobPath, job)) return ExitFailed;
    // Whatever this sets in job is the same in both encodings that BytesWithSections compares, so
    // it does not reach the written file.
    SetUnitFactors(job);

    std::vector<int> members;
    for (int n = 1; n <= job.Info.MemberCount; ++n) members.push_back(n);
    const std::vector<SectionSelection> selections = SelectSections(job, members, {.keepWidth = o.keepWidth, .widths = {}, .depths = {}});
    // The result is printed before anything is written, so it is still given when --apply fails
    // afterwards.
    if (o.json) PrintJson(job, selections, o.keepWidth);
    else PrintText(job, selections, o.keepWidth);

    if (!o.applyTo.empty()) {
        // The decoded job is not enough here: the patch needs the raw bytes. They are all in
        // memory before the output is written.
        const ReadOutcome file = ReadWholeFile(PathFromUtf8(o.jobPath), MaxJobBytes);
        if (!file.ok()) return Fail(o.jobPath, Describe(file.status));
        const SaveResult saved =
            WriteFileAtomically(PathFromUtf8(o.applyTo), BytesWithSections(file.bytes, job, selections));
        if (!saved.ok()) return Fail(o.applyTo, saved.problem.empty() ? Describe(saved.status) : saved.problem);
        // The load cases go with the job (the sections leave names and rows as they were).
        Job written = job;
        // The path decides where the load cases go, so the copy carries the new one. The new job
        // file is already in place by now and stays there if this step fails.
        written.JobPath = o.applyTo;
        const LoadCaseFileResult cases = WriteLoadCases(written);
        if (cases.status != LoadCaseFileStatus::Written)
            return Fail(PathToUtf8(LoadCaseFilePath(o.applyTo)), cases.problem);
    }
    // printf output is buffered, so a full disk or closed pipe may only show at the flush.
    return std::fflush(stdout) == 0 ? ExitOk : Fail("stdout", "cannot write the output");
}

} // namespace

// A const at namespace scope has internal linkage by default; this declaration lets the command
// table in main.cpp link to it.
extern const Command SizeCommand;
const Command SizeCommand{"size",
                          "  quimrys-batch size JOB.Rys [--keep-width] [--format text|json] [--apply -o NEW.Rys]\n"
                          "      the smallest standard section of every member that passes bending,\n"
                          "      shear, deflection and span ratio, with its ratios and the check that\n"
                          "      governs; --keep-width keeps each member's width; --apply writes the\n"
                          "      job with those sections, every other byte as it was\n",
                          RunSize};

} // namespace rys::batch
