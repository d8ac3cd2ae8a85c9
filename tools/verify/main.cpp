// quimrys-verify: checks the beam calculation against closed forms and
// CalculiX and writes the verification document with its plots.
//
//   quimrys-verify [--out DIR] [--ccx PROGRAM]
//
// Writes DIR/verification.md and DIR/verification/*.png (DIR defaults to
// "docs"). Exit status 0 when every compared value is within the tolerance,
// 1 when one is not or CalculiX failed (the document is written all the same,
// so the difference can be read), 2 on wrong usage or when ccx is missing.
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

namespace {

using namespace rys::verify;

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "quimrys-verify: %s\n", problem);
    std::fprintf(stderr, "usage: quimrys-verify [--out DIR] [--ccx PROGRAM]\n");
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
bool WritePlots(const std::vector<BeamCheck>& checks, const std::filesystem::path& folder,
                std::vector<PlotFile>& plots) {
    std::filesystem::create_directories(folder);
    for (int group : {1, 2, 3, 4, 5, 6, 0}) {
        const std::string g = group == 0 ? "M" : std::to_string(group);
        const std::string name = group == 0 ? "mixed.png" : "type" + g + ".png";
        PlotFile plot{group, folder.filename().string() + "/" + name, "S" + g + (group ? "-07" : "-04"),
                      "C" + g + (group ? "-07" : "-04")};
        const BeamCheck* simple = Find(checks, plot.simpleId);
        const BeamCheck* cantilever = Find(checks, plot.cantileverId);
        if (!simple || !cantilever) {
            std::fprintf(stderr, "quimrys-verify: no beam %s or %s to plot\n", plot.simpleId.c_str(),
                         plot.cantileverId.c_str());
            return false;
        }
        std::string problem;
        if (!WritePlot(*simple, *cantilever, GroupLabel(group), (folder / name).string(), problem)) {
            std::fprintf(stderr, "quimrys-verify: %s\n", problem.c_str());
            return false;
        }
        plots.push_back(plot);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = "docs";
    std::string ccx;
    std::string command = argc > 0 ? argv[0] : "quimrys-verify";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--out" || a == "--ccx") && i + 1 < argc) {
            if (a == "--out") out = argv[++i];
            else ccx = argv[++i];
            command += " " + a + " " + argv[i];
        } else if (a == "-h" || a == "--help") {
            Usage(nullptr);
            return 0;
        } else {
            return Usage(("unknown argument " + a).c_str());
        }
    }
    if (ccx.empty()) ccx = FindCcx();
    if (ccx.empty()) {
        std::fprintf(stderr, "quimrys-verify: ccx (CalculiX) is not on the PATH; install the Debian package "
                             "calculix-ccx or name it with --ccx\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const auto started = std::chrono::steady_clock::now();
    std::vector<BeamCheck> checks;
    bool allSolved = true;
    double largest = 0;
    for (const Beam& beam : VerificationBeams()) {
        checks.push_back(CheckBeam(beam, ccx));
        const BeamCheck& c = checks.back();
        if (!c.hasCalculix) {
            std::fprintf(stderr, "quimrys-verify: CalculiX failed on %s: %s\n", beam.id.c_str(), c.problem.c_str());
            allSolved = false;
        }
        largest = std::max(largest, c.LargestDifference());
    }

    std::vector<PlotFile> plots;
    if (!WritePlots(checks, out / "verification", plots)) return 1;

    RunInfo run;
    run.date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")).toStdString();
    run.programVersion = rys::VersionDotted;
    run.ccxVersion = CcxVersion(ccx);
    run.command = command;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::filesystem::path document = out / "verification.md";
    std::ofstream file(document, std::ios::binary);
    file << VerificationDocument(checks, run, plots);
    if (!file.flush()) {
        std::fprintf(stderr, "quimrys-verify: cannot write %s\n", document.string().c_str());
        return 1;
    }
    std::fprintf(stderr, "quimrys-verify: %zu beams, largest relative difference %.1e, %.1f s; wrote %s\n",
                 checks.size(), largest, run.seconds, document.string().c_str());
    if (!allSolved || largest > kTolerance) {
        std::fprintf(stderr, "quimrys-verify: %s\n",
                     allSolved ? "a difference exceeds the tolerance" : "CalculiX did not solve every beam");
        return 1;
    }
    return 0;
}
