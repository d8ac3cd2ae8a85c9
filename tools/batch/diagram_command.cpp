// quimrys-batch diagram JOB.Rys [--member N] [--points K]: the moment, shear
// and deflection along the span of every member (or member N) as CSV, in the
// job's output units: K equidistant positions from end to end (201 unless
// told) and every load break point; at a point load inside the span two rows
// at the same x give the shear just left and just right of it.
#include <cstdio>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "batch.h"
#include "model/rys_cal.h"
#include "model/span_lines.h"

namespace rys::batch {

namespace {

struct DiagramOptions {
    std::string jobPath;
    int member = 0;  // 0: every member
    int points = 201;
};

// A whole number from min to max, else a usage error naming the option.
int WholeNumber(const std::string& text, std::string_view option, int min, int max) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < min || value > max)
        throw UsageError{std::string(option) + " is a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max)};
    return value;
}

DiagramOptions ParseDiagramOptions(const std::vector<std::string>& args) {
    static constexpr std::string_view withValue[] = {"--member", "--points"};
    const ParsedArgs parsed = ParseArgs(args, withValue);
    if (parsed.positional.size() != 1) throw UsageError{"diagram takes one job file"};
    DiagramOptions o;
    o.jobPath = parsed.positional[0];
    if (const std::string* m = parsed.Find("--member")) o.member = WholeNumber(*m, "--member", 1, MaxMembers);
    if (const std::string* k = parsed.Find("--points")) o.points = WholeNumber(*k, "--points", 2, 100000);
    return o;
}

// The inputs are Singles: so are the values printed, in the shortest text.
std::string Number(double v) { return GeneralText(ToSingle(v)); }

int RunDiagram(const std::vector<std::string>& args) {
    const DiagramOptions o = ParseDiagramOptions(args);
    Job job;
    if (!LoadJob(o.jobPath, job)) return ExitFailed;
    if (o.member > job.Info.MemberCount)
        return Fail(o.jobPath, "the job has " + std::to_string(job.Info.MemberCount) + " members, no member " +
                                   std::to_string(o.member));
    SetUnitFactors(job);
    const bool si = job.OutputUnit == UnitSI;
    const double k = job.OutputUnitFactor;
    std::printf("No,x_m,%s,%s,delta_cm\n", si ? "M_kN_m" : "M_t_m", si ? "Q_kN" : "Q_t");
    const int first = o.member ? o.member : 1, last = o.member ? o.member : job.Info.MemberCount;
    for (int n = first; n <= last; ++n) {
        const SpanLines lines(job.Beam(n), job.InputUnitFactor);
        for (const SpanPoint& p : lines.Sample(o.points))
            std::printf("%d,%s,%s,%s,%s\n", n, Number(p.x).c_str(), Number(p.M * k).c_str(), Number(p.Q * k).c_str(),
                        Number(p.delta).c_str());
    }
    return std::fflush(stdout) == 0 ? ExitOk : Fail("stdout", "cannot write the output");
}

} // namespace

extern const Command DiagramCommand;
const Command DiagramCommand{"diagram",
                             "  quimrys-batch diagram JOB.Rys [--member N] [--points K]\n"
                             "      moment, shear and deflection along the span as CSV in the output\n"
                             "      unit (sagging moment and downward deflection positive): K positions\n"
                             "      from end to end (201 unless told) and every load break point; at a\n"
                             "      point load two rows, the shear just left and just right of it\n",
                             RunDiagram};

} // namespace rys::batch
