// quimrys-batch calc JOB.Rys [--format json|text] [--defaults FILE]:
// calculates every member 1..MemberCount (NoCalc members included) with the
// job's units and prints the results; the JSON adds each member's largest
// moment, shear and deflection along the span with their positions.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/codepage.h"
#include "base/file_io.h"
#include "base/numbers.h"
#include "base/text_lines.h"
#include "batch.h"
#include "job_json.h"
#include "model/load_combinations.h"
#include "model/rys_cal.h"
#include "model/span_lines.h"

namespace rys::batch {

namespace {

struct CalcOptions {
    std::string jobPath;
    bool json = false;          // --format json; text otherwise
    std::string defaultsPath;   // --defaults FILE; the program's own defaults when empty
};

// Throws UsageError for wrong arguments before any file is opened. When --defaults is absent,
// `defaultsPath` stays empty, which LoadDefaults takes as the request for the program's own
// defaults.
CalcOptions ParseCalcOptions(const std::vector<std::string>& args) {
    static constexpr std::string_view withValue[] = {"--format", "--defaults"};
    const ParsedArgs parsed = ParseArgs(args, withValue);
    if (parsed.positional.size() != 1) throw UsageError{"calc takes one job file"};
    CalcOptions o;
    o.jobPath = parsed.positional[0];
    o.json = FormatIsJson(parsed);
    if (const std::string* d = parsed.Find("--defaults")) o.defaultsPath = *d;
    return o;
}

// What the printers need of one member, copied out of the job so that it outlives the calculation
// of the next member.
struct MemberResult {
    CalcResultRecord r;
    std::array<int16_t, 5> judgement{};
    // Empty for a member not checked by combinations; both printers test this before they read it.
    std::optional<CombinationCheck> combinations;  // a member checked by load combinations
    SpanMaxima maxima;
    // False when SpanLines finds itself not valid; `maxima` is then not to be used, and MaximaJson
    // gives null instead.
    bool hasLines = false;
};

// The position is the check's index in `ratios` and `governing`, so this order must stay in step
// with those arrays.
const char* const CheckKeys[] = {"Bending", "Shear", "Deflection", "SpanRatio"};

Json CombinationsJson(const CombinationCheck& check);

// The values go out as calculated, without the output unit factor that PrintText applies. The
// helper must match the field's type: SingleJson finds the shortest decimal, so a Single holding
// 0.1 prints as 0.1, where plain widening would print 0.10000000149011612. With either helper, a
// value that is not finite becomes null.
Json ResultJson(const CalcResultRecord& r) {
    Json j = Json::object();
    j["E"] = DoubleJson(r.E);
    j["Ee"] = DoubleJson(r.Ee);
    j["I"] = DoubleJson(r.I);
    j["Z"] = DoubleJson(r.Z);
    j["Ze"] = DoubleJson(r.Ze);
    j["A"] = DoubleJson(r.A);
    j["Ae"] = DoubleJson(r.Ae);
    j["fb"] = SingleJson(r.fb);
    j["fs"] = SingleJson(r.fs);
    j["M"] = SingleJson(r.M);
    j["QL"] = SingleJson(r.QL);
    j["QR"] = SingleJson(r.QR);
    j["AlphaQL"] = SingleJson(r.AlphaQL);
    j["AlphaQR"] = SingleJson(r.AlphaQR);
    j["Delta"] = SingleJson(r.Delta);
    j["Sigma"] = SingleJson(r.Sigma);
    j["Tau"] = SingleJson(r.Tau);
    j["SpanRatio"] = SingleJson(r.SpanRatio);
    return j;
}

// Lists the combinations in the order of `results`, then names the governing one for each check.
// The names come from CombinationLabel in both places, so a reader of the JSON can match a
// governing entry to its list entry.
Json CombinationsJson(const CombinationCheck& check) {
    Json j = Json::object();
    Json list = Json::array();
    for (const CombinationResult& r : check.results) {
        Json c = Json::object();
        c["Name"] = CombinationLabel(r.combination);
        c["DurationFactor"] = SingleJson(r.combination.durationFactor);
        c["SnowFactor"] = SingleJson(r.combination.snowFactor);
        c["LongTerm"] = r.combination.longTerm;
        c["CalcResult"] = ResultJson(r.result);
        c["Ratios"] = Json::object();
        for (size_t k = 0; k < 4; ++k) c["Ratios"][CheckKeys[k]] = DoubleJson(r.ratios[k]);
        c["Judgement"] = r.judgement;
        list.push_back(c);
    }
    j["List"] = list;
    j["Governing"] = Json::object();
    for (size_t k = 0; k < 4; ++k) {
        // An index into `results`, or negative when no combination governs this check, which
        // becomes null. With governing = {1, 0, -1, -1}, Bending names the second combination,
        // Shear the first, and the other two are null.
        const int g = check.governing[k];
        j["Governing"][CheckKeys[k]] = g < 0 ? Json(nullptr) : Json(CombinationLabel(check.results[size_t(g)].combination));
    }
    j["Judgement"] = check.judgement;
    return j;
}

// {"M", "MAt", "Q", "QAt", "Delta", "DeltaAt"}: the largest magnitudes
// (signed: sagging moment, downward deflection positive) in t·m, t and cm and
// their positions in m, as Singles like the results; null without lines.
Json MaximaJson(const MemberResult& m) {
    if (!m.hasLines) return nullptr;
    Json j = Json::object();
    j["M"] = SingleJson(ToSingle(m.maxima.moment.value));
    j["MAt"] = SingleJson(ToSingle(m.maxima.moment.x));
    j["Q"] = SingleJson(ToSingle(m.maxima.shear.value));
    j["QAt"] = SingleJson(ToSingle(m.maxima.shear.x));
    j["Delta"] = SingleJson(ToSingle(m.maxima.deflection.value));
    j["DeltaAt"] = SingleJson(ToSingle(m.maxima.deflection.x));
    return j;
}

void PrintJson(const Job& job, const std::vector<MemberResult>& results) {
    Json out = Json::object();
    out["job"] = Json::object();
    out["job"]["MemberCount"] = job.Info.MemberCount;
    out["job"]["UnitMode"] = job.Info.UnitMode;
    out["job"]["ReportTitle"] = job.Info.ReportTitle;
    Json members = Json::array();
    for (size_t i = 0; i < results.size(); ++i) {
        // RunCalc appends results in member order, so results[i] and Beams[i] both belong to
        // member i + 1.
        const BeamRecord& b = job.Beams[i];
        Json m = Json::object();
        m["No"] = i + 1;
        m["Name"] = b.Name;
        m["NoCalc"] = b.NoCalc;
        m["CalcResult"] = ResultJson(results[i].r);
        m["Judgement"] = results[i].judgement;
        m["SpanMaxima"] = MaximaJson(results[i]);
        // The key is left out, not set to null, for a member without combinations.
        if (results[i].combinations) m["Combinations"] = CombinationsJson(*results[i].combinations);
        members.push_back(m);
    }
    out["members"] = members;
    // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
    // character; the default handler would throw instead.
    const std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
}

const char* Verdict(int16_t ng) { return ng ? "NG" : "OK"; }

void PrintText(const Job& job, const std::vector<MemberResult>& results) {
    const bool si = job.OutputUnit == UnitSI;
    // One factor serves moments, forces and stresses, because t to kN and kg/cm2 to N/cm2 are the
    // same ratio. The deflection, printed in cm, and the span ratio are not multiplied by it.
    const float k = job.OutputUnitFactor;
    const std::string moment = si ? "kN･m" : "t･m";
    const std::string force = si ? "kN" : "t";
    const std::string stress = si ? "N/cm2" : "kg/cm2";
    std::printf("%s\n", OnOneLine(job.Info.ReportTitle).c_str());
    std::printf("members: %d   input unit: %s   output unit: %s\n", static_cast<int>(job.Info.MemberCount),
                job.InputUnit == UnitSI ? "SI" : "conventional", si ? "SI" : "conventional");
    // These widths must equal those in `line` below: 4, two blanks, 20, 11, 10, 10, four times 13,
    // then 9 and 9. The verdict columns of 8, 6 and 11 are the lengths of "bending ", "shear " and
    // "deflection " with their blank.
    std::string head = Pad("No", 4, true) + "  " + Pad("Name", 20) + Pad("M " + moment, 11, true) +
                       Pad("QL " + force, 10, true) + Pad("QR " + force, 10, true) +
                       Pad("σ " + stress, 13, true) + Pad("fb " + stress, 13, true) +
                       Pad("τ " + stress, 13, true) + Pad("fs " + stress, 13, true) + Pad("δ cm", 9, true) +
                       Pad("L/δ", 9, true) + "  bending shear deflection span-ratio";
    std::printf("%s\n", head.c_str());
    // One table line: the number column, the name column, the values and the verdicts
    // ("-" for a check not judged).
    auto line = [&](const std::string& no, const std::string& name, const CalcResultRecord& r,
                    const std::array<int16_t, 5>& j, bool judgesDeflection) {
        // Flags from JudgeDeflection up depend on `judgesDeflection`. A member's own row passes
        // true; a combination's row passes its longTerm, so one that is not long-term shows "-"
        // there.
        const auto verdict = [&](int flag) { return judgesDeflection || flag < JudgeDeflection ? Verdict(j[flag]) : "-"; };
        return Pad(no, 4, true) + "  " + Pad(name, 20) +
               Pad(FormatPattern(double(r.M) * k, "#0.000", Precision::Single), 11, true) +
               Pad(FormatPattern(double(r.QL) * k, "#0.000", Precision::Single), 10, true) +
               Pad(FormatPattern(double(r.QR) * k, "#0.000", Precision::Single), 10, true) +
               Pad(FormatPattern(double(r.Sigma) * k, "#0.0", Precision::Single), 13, true) +
               Pad(FormatPattern(double(r.fb) * k, "#0.0", Precision::Single), 13, true) +
               Pad(FormatPattern(double(r.Tau) * k, "#0.0", Precision::Single), 13, true) +
               Pad(FormatPattern(double(r.fs) * k, "#0.0", Precision::Single), 13, true) +
               Pad(FormatPattern(r.Delta, "#0.000"), 9, true) + Pad(FormatPattern(r.SpanRatio, "#0"), 9, true) +
               "  " + Pad(verdict(JudgeBending), 8) + Pad(verdict(JudgeShear), 6) +
               Pad(verdict(JudgeDeflection), 11) + verdict(JudgeSpanRatio);
    };
    bool anySkipped = false;
    for (size_t i = 0; i < results.size(); ++i) {
        const BeamRecord& b = job.Beams[i];
        // The mark shares the four number columns: member 12 with NoCalc set prints as " 12*". Its
        // results are printed like any other member's.
        std::string no = std::to_string(i + 1) + (b.NoCalc ? "*" : "");
        anySkipped = anySkipped || b.NoCalc;
        std::printf("%s\n", line(no, OnOneLine(b.Name), results[i].r, results[i].judgement, true).c_str());
        if (!results[i].combinations) continue;
        const CombinationCheck& c = *results[i].combinations;
        for (const CombinationResult& r : c.results)
            std::printf("%s\n", line("", "  " + CombinationLabel(r.combination), r.result, r.judgement,
                                     r.combination.longTerm).c_str());
        std::string governing = "        governing:";
        // Same order as CheckKeys, since both are indexed by the number of the check.
        static constexpr const char* names[] = {"bending", "shear", "deflection", "span-ratio"};
        for (size_t check = 0; check < 4; ++check) {
            const int g = c.governing[check];
            if (g >= 0) governing += std::string(check ? "," : "") + " " + names[check] + " " +
                                     CombinationLabel(c.results[size_t(g)].combination);
        }
        // This verdict covers the combinations alone; the member's own row above shows its
        // separate judgement.
        std::printf("%s   combinations: %s\n", governing.c_str(), c.judgement[JudgeAny] ? "NG" : "OK");
    }
    if (anySkipped) std::printf("* not calculated in the report (NoCalc = 1)\n");
}

// Loads the defaults and the job, calculates every member, and only then prints, so a load that
// fails leaves stdout empty.
int RunCalc(const std::vector<std::string>& args) {
    const CalcOptions o = ParseCalcOptions(args);
    Job job;
    // The judgement takes its default deflection limits from job.Defaults, so they must be in
    // place before the first CalculateMember.
    if (!LoadDefaults(o.defaultsPath, job.Defaults)) return ExitFailed;
    if (!LoadJob(o.jobPath, job)) return ExitFailed;

    // Must follow LoadJob, which brings in the job's units, and precede the loop: SpanLines takes
    // InputUnitFactor, and PrintText later scales by OutputUnitFactor.
    SetUnitFactors(job);
    std::vector<MemberResult> results;
    // Members count from 1 here. A job with MemberCount 0 skips the loop and still prints, in JSON
    // with an empty "members" list.
    for (int n = 1; n <= job.Info.MemberCount; ++n) {
        CalculateMember(job, n);
        const SpanLines lines(job.Beam(n), job.InputUnitFactor);
        // job.CalcResult is one record shared by all members, so it is copied here before the next
        // calculation replaces it. Judgement has a slot per member, counted from 0: member 1 is in
        // Judgement[0].
        MemberResult m{job.CalcResult, job.Judgement[n - 1], std::nullopt, lines.Maxima(), lines.Valid()};
        if (ChecksCombinations(job.Beam(n))) m.combinations = CalculateCombinations(job, n);
        results.push_back(std::move(m));
    }
    if (o.json) PrintJson(job, results);
    else PrintText(job, results);
    // Output is buffered, so a full disk may show only at this flush; the exit code is then 1
    // instead of 0.
    return std::fflush(stdout) == 0 ? ExitOk : Fail("stdout", "cannot write the output");
}

} // namespace

// A const at namespace scope is otherwise private to its source file; this declaration gives it
// external linkage, so that a command table elsewhere can name it.
extern const Command CalcCommand;
const Command CalcCommand{"calc", "  quimrys-batch calc JOB.Rys [--format json|text] [--defaults FILE]\n"
                                  "      calculate every member; text (the default) in the output unit,\n"
                                  "      json in t, m, cm and kgf/cm2; --defaults takes the default\n"
                                  "      deflection limits from a default data file (without it: the\n"
                                  "      QuimRys.Def beside the program, else the built-in values)\n",
                          RunCalc};

} // namespace rys::batch
