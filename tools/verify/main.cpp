// quimrys-verify: checks the beam calculation and the design check against
// closed forms and CalculiX and writes the verification document with its
// plots.
//
//   quimrys-verify [--out DIR] [--ccx PROGRAM | --kept]
//
// Writes DIR/verification.md and DIR/verification/*.png (DIR defaults to
// "docs") and keeps the CalculiX decks and results in
// DIR/verification/calculix/. With --kept, ccx is not run: the kept results
// are read instead (after checking that each kept deck is today's deck).
// Exit status 0 when every compared value is within the tolerance, 1 when one
// is not or CalculiX failed (the document is written all the same, so the
// difference can be read), 2 on wrong usage or when ccx is missing.
#include <QDateTime>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/version.h"
#include "tools/verify/beam_set.h"
#include "tools/verify/calculix.h"
#include "tools/verify/comparison.h"
#include "tools/verify/document.h"
#include "tools/verify/plots.h"
#include "tools/verify/verification_run.h"

namespace {

using namespace rys::verify;

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "quimrys-verify: %s\n", problem);
    std::fprintf(stderr, "usage: quimrys-verify [--out DIR] [--ccx PROGRAM | --kept]\n");
    return 2;
}

const BeamCheck* Find(const std::vector<BeamCheck>& checks, const std::string& id) {
    for (const BeamCheck& c : checks) {
        if (c.beam.id == id) return &c;
    }
    return nullptr;
}

// One picture per load group, of the beam with three rows (one of fifteen
// mixed rows) on each support.
bool WritePlots(const DocumentInput& in, const std::filesystem::path& documentFolder) {
    for (const PlotFile& plot : in.plots) {
        const BeamCheck* simple = Find(in.checks, plot.simpleId);
        const BeamCheck* cantilever = Find(in.checks, plot.cantileverId);
        if (!simple || !cantilever) {
            std::fprintf(stderr, "quimrys-verify: no beam %s or %s to plot\n", plot.simpleId.c_str(),
                         plot.cantileverId.c_str());
            return false;
        }
        std::string problem;
        if (!WritePlot(*simple, *cantilever, GroupLabel(plot.group), (documentFolder / plot.path).string(),
                       problem)) {
            std::fprintf(stderr, "quimrys-verify: %s\n", problem.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "docs";
    CalculixSource source;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--out" || a == "--ccx") && i + 1 < argc) {
            if (a == "--out") out = argv[++i];
            else source.ccx = argv[++i];
        } else if (a == "--kept") {
            source.readKept = true;
        } else if (a == "-h" || a == "--help") {
            Usage(nullptr);
            return 0;
        } else {
            return Usage(("unknown argument " + a).c_str());
        }
    }
    if (source.readKept && !source.ccx.empty()) return Usage("--kept and --ccx exclude each other");
    if (!source.readKept && source.ccx.empty()) source.ccx = FindCcx();
    if (!source.readKept && source.ccx.empty()) {
        std::fprintf(stderr, "quimrys-verify: ccx (CalculiX) is not on the PATH; install the Debian package "
                             "calculix-ccx, name it with --ccx or read the kept results with --kept\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    source.folder = KeptCalculixFolder(out.string());
    std::filesystem::create_directories(source.folder);
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> problems;
    DocumentInput in = RunVerification(source, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "quimrys-verify: %s\n", p.c_str());

    RunInfo& run = in.run;
    run.date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")).toStdString();
    run.programVersion = rys::VersionDotted;
    if (source.readKept) {
        run.ccxVersion = KeptCcxVersion(source.folder);
    } else {
        run.ccxVersion = CcxVersion(source.ccx);
        if (!KeepCcxVersion(source.folder, run.ccxVersion)) {
            std::fprintf(stderr, "quimrys-verify: cannot write %s/ccx-version.txt\n", source.folder.c_str());
            return 1;
        }
    }
    if (!WritePlots(in, out)) return 1;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::filesystem::path document = out / "verification.md";
    std::ofstream file(document, std::ios::binary);
    file << VerificationDocument(in);
    if (!file.flush()) {
        std::fprintf(stderr, "quimrys-verify: cannot write %s\n", document.string().c_str());
        return 1;
    }
    const double largest = LargestDifference(in);
    std::fprintf(stderr, "quimrys-verify: %zu beams, largest relative difference %.1e, %.1f s; wrote %s\n",
                 in.checks.size(), largest, run.seconds, document.string().c_str());
    if (!problems.empty() || largest > kTolerance) {
        std::fprintf(stderr, "quimrys-verify: %s\n",
                     problems.empty() ? "a difference exceeds the tolerance" : "not every check passed (above)");
        return 1;
    }
    return 0;
}
