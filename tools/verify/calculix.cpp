/*
 * Solves a beam with the external program ccx and turns its printed output into reactions, moments
 * and deflections. SolveWithCcx drives the work: MeshFor places the nodes and spreads the loads
 * over them, DeckOf writes the model as input text, ccx runs in a temporary folder or a kept .dat
 * file is read, and ReadResults parses the result and hands it to SolutionOf. The steps share one
 * numbering: nodes alternate end, middle, end, so even indices in x, which are odd node numbers,
 * are element ends. A failed solve is reported as text in CcxRun::problem.
 */
#include "tools/verify/calculix.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace rys::verify {
namespace {

// Used for the version query, the start and the solve alike; the timeout message divides it by
// 1000 and so says 120 s.
constexpr int kTimeoutMs = 120000;

// Fourteen significant digits take at most 21 characters with sign and exponent, so the buffer
// holds any finite value. Kept decks are compared as text, so a change of format here makes the
// kept decks it alters stale.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", v);
    return text;
}

// Index of the element-end node nearest to x.
size_t NearestEndNode(const std::vector<double>& x, double at) {
    size_t best = 0;
    // Steps over the middle nodes. The strict comparison below keeps the left node on a tie, and a
    // force between two end nodes goes whole to the nearer one.
    for (size_t i = 0; i < x.size(); i += 2) {
        if (std::fabs(x[i] - at) < std::fabs(x[best] - at)) best = i;
    }
    return best;
}

// Node numbers (1-based) of the supports: the left end, and the right end of
// a simple beam.
std::vector<size_t> SupportNodes(const FeModel& m) {
    if (m.support == Support::Cantilever) return {1};
    // The last node number equals the node count: 241 for 120 elements.
    return {1, m.x.size()};
}

// The node lines of one block of a .dat file, "node v1 v2 v3", after the
// heading line that starts with `heading`.
bool ReadBlock(const std::string& dat, const std::string& heading, size_t nodes,
               std::vector<std::array<double, 3>>& values, std::vector<size_t>& ids) {
    // Callers pass empty values and ids, since the count in ids decides when to stop. Only the
    // first occurrence of the heading is read.
    const size_t at = dat.find(heading);
    if (at == std::string::npos) return false;
    std::istringstream in(dat.substr(dat.find('\n', at) + 1));
    std::string line;
    while (std::getline(in, line) && ids.size() < nodes) {
        std::istringstream fields(line);
        size_t id = 0;
        std::array<double, 3> v{};
        if (!(fields >> id >> v[0] >> v[1] >> v[2])) {
            if (ids.empty()) continue;  // blank lines before the first node
            // Once nodes have been read, a line that is no node ends the block, and the count
            // below decides whether it was complete.
            break;
        }
        ids.push_back(id);
        values.push_back(v);
    }
    return ids.size() == nodes;
}

// A file that cannot be opened gives an empty string, not an error. SolveWithCcx relies on that:
// an absent kept deck differs from the new deck, and an absent .dat file has no heading for
// ReadBlock to find.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first "*ERROR" message of a ccx run, on one line.
std::string FirstError(const QString& output) {
    const qsizetype at = output.indexOf(QStringLiteral("*ERROR"));
    if (at < 0) return {};
    // Takes at most 240 characters from the marker on; simplified() then turns line breaks and
    // runs of spaces into single spaces.
    QString message = output.mid(at, 240);
    return message.simplified().toStdString();
}

} // namespace

FeModel MeshFor(const Beam& beam, const Loading& loading, double stiffness, int elements) {
    FeModel m;
    m.support = beam.support;
    m.span = beam.span;
    m.side = m.span / 80.0;
    m.E = stiffness / (std::pow(m.side, 4) / 12.0);

    const std::vector<double> breaks = BreakPoints(beam, loading);
    m.x.push_back(breaks.front());
    for (size_t i = 1; i < breaks.size(); ++i) {
        const double a = breaks[i - 1], b = breaks[i];
        // Each stretch gets its share of the elements, but at least one. With breaks at 0, 1 and 4
        // m and 120 elements, the stretches get 30 and 90. Rounding can make the total differ
        // slightly from the number asked for.
        const int n = std::max(1, int(std::lround(elements * (b - a) / m.span)));
        for (int k = 1; k <= n; ++k) {
            // The last element of a stretch ends on the break point itself, not on a computed
            // value that rounding could shift.
            const double end = k == n ? b : a + (b - a) * k / n;
            // The middle node goes in before the end node, which keeps element ends at even
            // indices; x.back() is still the previous end here.
            m.x.push_back(0.5 * (m.x.back() + end));
            m.x.push_back(end);
        }
    }

    m.nodalLoad.assign(m.x.size(), 0.0);
    for (size_t e = 0; e + 2 < m.x.size(); e += 2) {
        const double x0 = m.x[e], x1 = m.x[e + 2], h = x1 - x0, mid = m.x[e + 1];
        for (const LinearLoad& l : loading.lines) {
            // Because load ends are break points, an element lies wholly inside or outside a line
            // load. Testing its middle avoids comparing coordinates that coincide at the ends.
            if (!(l.from < mid && mid < l.to)) continue;
            const double w0 = l.At(x0), w1 = l.At(x1);
            // The three shares add up to the element's whole load h·(w0 + w1)/2: h = 0.6, w0 = 1
            // and w1 = 2 give 0.1 + 0.6 + 0.2 = 0.9. They are added, not assigned, because
            // neighbouring elements share a node and line loads may overlap.
            m.nodalLoad[e] += h * w0 / 6.0;
            m.nodalLoad[e + 1] += h * (w0 + w1) / 3.0;
            m.nodalLoad[e + 2] += h * w1 / 6.0;
        }
    }
    for (const PointForce& p : loading.points) m.nodalLoad[NearestEndNode(m.x, p.at)] += p.force;
    return m;
}

std::string DeckOf(const FeModel& m) {
    std::ostringstream d;
    const size_t nodes = m.x.size();
    d << "*HEADING\nQUIM-Rys verification beam\n";
    d << "*NODE, NSET=NALL\n";
    for (size_t i = 0; i < nodes; ++i) d << i + 1 << ", " << Number(m.x[i]) << ", 0, 0\n";
    d << "*ELEMENT, TYPE=B32R, ELSET=EBEAM\n";
    // Consecutive elements share an end node: e = 0 writes element 1 with nodes 1, 2, 3 and e = 2
    // writes element 2 with nodes 3, 4, 5.
    for (size_t e = 0; e + 2 < nodes; e += 2) {
        d << e / 2 + 1 << ", " << e + 1 << ", " << e + 2 << ", " << e + 3 << "\n";
    }
    // The element-end nodes, whose displacements are read; the middle nodes
    // are not printed, which keeps the kept results small.
    d << "*NSET, NSET=NEND\n";
    // Breaks the list after every tenth node, so the first line runs from 1 to 19, and ends it
    // with a line break instead of a comma.
    for (size_t i = 0; i < nodes; i += 2) d << i + 1 << (i + 2 < nodes && (i / 2) % 10 != 9 ? ", " : "\n");
    d << "*NSET, NSET=NSUP\n";
    const std::vector<size_t> supports = SupportNodes(m);
    for (size_t i = 0; i < supports.size(); ++i) d << (i ? ", " : "") << supports[i];
    d << "\n";
    // Engineering constants: E1 E2 E3 ν12 ν13 ν23 G12 G13 / G23 temperature.
    const std::string E = Number(m.E), G = Number(m.shearFactor * m.E);
    d << "*MATERIAL, NAME=BEAMMAT\n*ELASTIC, TYPE=ENGINEERING CONSTANTS\n";
    // Eight constants fill the first data line, so G23 and the temperature go on a second one.
    d << E << ", " << E << ", " << E << ", 0, 0, 0, " << G << ", " << G << ",\n" << G << ", 0\n";
    // The section's first axis is z, so the load in −y bends it about z.
    d << "*BEAM SECTION, ELSET=EBEAM, MATERIAL=BEAMMAT, SECTION=RECT\n";
    d << Number(m.side) << ", " << Number(m.side) << "\n0, 0, 1\n";
    d << "*BOUNDARY\n";
    if (m.support == Support::Simple) {
        // A pin on the left (with torsion held), a roller on the right; z is
        // held at both, so the beam cannot move out of its plane.
        d << "1, 1, 3\n1, 4, 4\n" << nodes << ", 2, 3\n";
    } else {
        // Clamps all three displacements and all three rotations of the left node.
        d << "1, 1, 6\n";
    }
    d << "*STEP\n*STATIC\n*CLOAD\n";
    for (size_t i = 0; i < nodes; ++i) {
        // Loads are stored downward positive while direction 2 points up, hence the sign. Loads on
        // support nodes are written too; SolutionOf adds them back to the reactions.
        if (m.nodalLoad[i] != 0) d << i + 1 << ", 2, " << Number(-m.nodalLoad[i]) << "\n";
    }
    // The set names NEND and NSUP reappear in the headings that ReadResults searches for, so they
    // must change together.
    d << "*NODE PRINT, NSET=NEND\nU\n*NODE PRINT, NSET=NSUP\nRF\n*END STEP\n";
    return d.str();
}

FeSolution SolutionOf(const FeModel& m, const std::vector<double>& uy,
                      const std::vector<double>& reactionForces, double stiffness) {
    FeSolution s;
    // ccx's RF at a support is the whole nodal force there: the reaction plus
    // the load applied to that node.
    const std::vector<size_t> supports = SupportNodes(m);
    // reactionForces follows the order of SupportNodes, left first. An RF of 4.5 t at a node that
    // carries 0.5 t downward means a reaction of 5 t.
    s.reactionL = reactionForces[0] + m.nodalLoad[supports[0] - 1];
    s.reactionR = supports.size() > 1 ? reactionForces[1] + m.nodalLoad[supports[1] - 1] : 0.0;

    for (size_t k = 0; k < m.x.size(); k += 2) {
        const double xk = m.x[k];
        double moment = 0;
        if (m.support == Support::Simple) {
            // Takes x = 0 as the left support. With a span of 4 m and 2 t at the middle, the left
            // reaction is 1 t: the moment is 2 at x = 2 and 1·4 − 2·2 = 0 at x = 4. Middle nodes
            // carry load as well, so j runs over every node left of k.
            moment = s.reactionL * xk;
            for (size_t j = 0; j < k; ++j) moment -= m.nodalLoad[j] * (xk - m.x[j]);
        } else {
            for (size_t j = k + 1; j < m.x.size(); ++j) moment += m.nodalLoad[j] * (m.x[j] - xk);
        }
        s.x.push_back(xk);
        s.moment.push_back(moment);
        // uy is indexed by node, middle nodes included, and is positive upward; the sign change
        // makes the deflection downward positive.
        s.eiDeflection.push_back(-uy[k] * stiffness);
    }
    return s;
}

std::string FindCcx() { return QStandardPaths::findExecutable(QStringLiteral("ccx")).toStdString(); }

std::string CcxVersion(const std::string& ccx) {
    QProcess p;
    p.start(QString::fromStdString(ccx), {QStringLiteral("-v")});
    // Also false when the program cannot be started, so a wrong path gives an empty version.
    if (!p.waitForFinished(kTimeoutMs)) return {};
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Version ([0-9.]+)")).match(QString::fromLocal8Bit(p.readAll()));
    return match.hasMatch() ? match.captured(1).toStdString() : std::string();
}

std::string DeckName(const Beam& beam, int elements, double shearFactor) {
    // 30 elements and a shear factor of 10 turn the id B1 into B1-e30-g10. The 120 here has to
    // match the default mesh in the header, or default runs would get a suffix.
    std::string name = elements == 120 ? beam.id : beam.id + "-e" + std::to_string(elements);
    if (shearFactor != kShearFactor) name += "-g" + Number(shearFactor);
    return name;
}

std::string KeptCcxVersion(const std::string& folder) {
    std::string v = ReadFile(folder + "/ccx-version.txt");
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    return v;
}

bool KeepCcxVersion(const std::string& folder, const std::string& version) {
    std::ofstream out(folder + "/ccx-version.txt", std::ios::binary);
    out << version << "\n";
    // Flushing before the test brings a failed write to light here; otherwise it could pass
    // unnoticed until the stream closes.
    return bool(out.flush());
}

namespace {

// The displacements and reactions of a .dat file of `model`.
CcxRun ReadResults(const std::string& name, const FeModel& model, const std::string& dat, const QString& output,
                   double stiffness) {
    CcxRun run;
    std::vector<std::array<double, 3>> u, rf;
    std::vector<size_t> uIds, rfIds;
    const size_t supports = SupportNodes(model).size();
    // 2n + 1 nodes have n + 1 element ends, so 241 nodes give 121 lines to read.
    const size_t ends = (model.x.size() + 1) / 2;
    if (!ReadBlock(dat, "displacements (vx,vy,vz) for set NEND", ends, u, uIds) ||
        !ReadBlock(dat, "forces (fx,fy,fz) for set NSUP", supports, rf, rfIds)) {
        run.problem = name + ": ccx printed no complete displacements and reactions (" +
                      (output.contains(QStringLiteral("Job finished")) ? "job finished" : "job not finished") + ")";
        return run;
    }
    std::vector<double> uy(model.x.size()), reactions;
    for (size_t i = 0; i < uIds.size(); ++i) {
        // The printed number becomes an index below, so it must lie in range and be odd, as the
        // numbers of element ends are.
        if (uIds[i] < 1 || uIds[i] > uy.size() || (uIds[i] - 1) % 2 != 0) {
            run.problem = name + ": ccx printed an unknown node " + std::to_string(uIds[i]);
            return run;
        }
        uy[uIds[i] - 1] = u[i][1];
    }
    for (const auto& f : rf) reactions.push_back(f[1]);
    // The status starts as Failed, so the early returns above only need to set the problem.
    run.status = CcxStatus::Solved;
    run.solution = SolutionOf(model, uy, reactions, stiffness);
    return run;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

} // namespace

CcxRun SolveWithCcx(const CalculixSource& source, const Beam& beam, double stiffness, int elements) {
    CcxRun run;
    FeModel model = MeshFor(beam, PiecesOf(beam), stiffness, elements);
    // Must come before DeckOf, which writes the shear modulus from this factor.
    model.shearFactor = source.shearFactor;
    const std::string name = DeckName(beam, elements, source.shearFactor);
    const std::string deck = DeckOf(model);
    // Comes before the test for ccx, so kept results can be read on a machine without it.
    if (source.readKept) {
        const std::string inp = source.folder + "/" + name + ".inp";
        if (ReadFile(inp) != deck) {
            run.problem = inp + " is not the deck the tool writes today: run tools/verify/make_verification.sh";
            return run;
        }
        const std::string dat = ReadFile(source.folder + "/" + name + ".dat");
        // No program output exists for a kept run, so this text stands in for it; an incomplete
        // file is then reported as "job finished".
        return ReadResults(name, model, dat, QStringLiteral("Job finished"), stiffness);
    }
    if (source.ccx.empty()) {
        run.status = CcxStatus::NotFound;
        run.problem = "ccx (CalculiX, Debian package calculix-ccx) is not on the PATH";
        return run;
    }
    // The folder is deleted when dir goes out of scope, so the .dat file has to be read, and
    // copied if wanted, before returning.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        run.problem = "no temporary folder: " + dir.errorString().toStdString();
        return run;
    }
    const std::string folder = dir.path().toStdString();
    if (!WriteText(folder + "/" + name + ".inp", deck)) {
        run.problem = "cannot write the deck in " + folder;
        return run;
    }

    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OMP_NUM_THREADS"), QStringLiteral("1"));
    env.insert(QStringLiteral("CCX_NPROC_STIFFNESS"), QStringLiteral("1"));
    env.insert(QStringLiteral("CCX_NPROC_EQUATION_SOLVER"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    // Puts both output streams into what readAll returns, so FirstError finds a message on either.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // ccx gets the name without extension and looks for the .inp file in the working directory set
    // above, where it also writes the .dat file.
    p.start(QString::fromStdString(source.ccx), {QStringLiteral("-i"), QString::fromStdString(name)});
    if (!p.waitForStarted(kTimeoutMs)) {
        run.problem = "cannot start " + source.ccx + ": " + p.errorString().toStdString();
        return run;
    }
    if (!p.waitForFinished(kTimeoutMs)) {
        p.kill();
        // Lets the killed process end before the temporary folder is removed.
        p.waitForFinished();
        run.problem = source.ccx + " did not finish within " + std::to_string(kTimeoutMs / 1000) + " s";
        return run;
    }
    // ccx exits with 0 even when it refuses a deck: its messages tell.
    const QString output = QString::fromLocal8Bit(p.readAll());
    if (const std::string error = FirstError(output); !error.empty()) {
        run.problem = name + ": " + error;
        return run;
    }
    const std::string dat = ReadFile(folder + "/" + name + ".dat");
    run = ReadResults(name, model, dat, output, stiffness);
    // Only a solved run replaces the kept files, so a failed one leaves the earlier pair
    // untouched.
    if (run.status == CcxStatus::Solved && !source.folder.empty()) {
        if (!WriteText(source.folder + "/" + name + ".inp", deck) ||
            !WriteText(source.folder + "/" + name + ".dat", dat)) {
            // The solution stays filled in, but callers must go by the status.
            run.status = CcxStatus::Failed;
            run.problem = "cannot keep " + name + ".inp and .dat in " + source.folder;
        }
    }
    return run;
}

CcxRun SolveWithCcx(const std::string& ccx, const Beam& beam, double stiffness) {
    return SolveWithCcx(CalculixSource{ccx, "", false}, beam, stiffness);
}

} // namespace rys::verify
