// The same beam solved by CalculiX (ccx), a finite-element program none of
// us wrote. The beam is a line of B32R quadratic beam elements (three nodes
// each) along x, loaded in −y. The section is a square of side L / 80; the
// material is orthotropic with Poisson's ratio 0 and shear modulus 100 × E,
// so shear deformation is negligible and the result approaches the
// Euler–Bernoulli beam. E is chosen so that E·I equals the program's member.
// The mesh has a node at every load break point and every moment position;
// about 120 elements share the span in proportion to the lengths between
// them. Line loads enter as consistent nodal loads: a load varying linearly
// from w0 to w1 over an element of length h gives its end, middle and far
// nodes h·w0/6, h·(w0 + w1)/3 and h·w1/6.
#pragma once

#include <string>
#include <vector>

#include "tools/verify/beam_set.h"
#include "tools/verify/load_pieces.h"

namespace rys::verify {

// The shear modulus of the model as a multiple of E.
inline constexpr double kShearFactor = 100;

struct FeModel {
    Support support = Support::Simple;
    double span = 0;
    double side = 0;                 // m
    double E = 0;                    // t/m²
    double shearFactor = kShearFactor;  // G = shearFactor × E
    std::vector<double> x;           // every node, 2 × elements + 1
    std::vector<double> nodalLoad;   // t per node, downward positive
};

// Nodes of elements placed over the break points of `loading` (see above).
FeModel MeshFor(const Beam& beam, const Loading& loading, double stiffness, int elements = 120);

// The input deck for ccx.
std::string DeckOf(const FeModel& model);

// What the solution gives at the element-end nodes (every second node).
struct FeSolution {
    std::vector<double> x;           // m
    std::vector<double> moment;      // t·m: sagging (simple beam), hogging (cantilever)
    std::vector<double> eiDeflection;  // t·m³, downward positive
    double reactionL = 0, reactionR = 0;  // t, upward positive (cantilever: fixed end, 0)
};

// The displacements and the support reactions are those ccx computes. The
// moment at an element-end node is the equilibrium of the nodal forces on
// one side of it: the left reaction and the loads left of it (simple beam),
// the loads right of it (cantilever; ccx prints no moment at a clamp). With
// consistent loads this is exact at element ends.
FeSolution SolutionOf(const FeModel& model, const std::vector<double>& uy,
                      const std::vector<double>& reactionForces, double stiffness);

enum class CcxStatus { Solved, NotFound, Failed };

struct CcxRun {
    CcxStatus status = CcxStatus::Failed;
    std::string problem;             // why, when not solved
    FeSolution solution;
};

// The ccx program on the PATH ("ccx"), or empty when there is none.
std::string FindCcx();

// "2.20" as ccx prints it at the top of a run, or empty.
std::string CcxVersion(const std::string& ccx);

// Where the decks and the printed results of CalculiX live, and whether ccx
// is run or its kept results are read. A run in `folder` leaves NAME.inp and
// NAME.dat there (NAME the beam's id, "-e30" appended for a mesh other than
// 120 elements), so that a third party can run ccx on the decks alone and
// compare. Reading the kept results first checks that the kept deck is the
// deck the tool writes today: a stale deck is no result.
struct CalculixSource {
    std::string ccx;       // the program; empty: no CalculiX column
    std::string folder;    // where NAME.inp and NAME.dat are kept; empty: a temporary folder
    bool readKept = false; // read NAME.dat from `folder` instead of running ccx
    double shearFactor = kShearFactor;  // another one appends "-g" and the factor to NAME
};

// The file name (without extension) of a beam's deck and results.
std::string DeckName(const Beam& beam, int elements, double shearFactor = kShearFactor);

// The ccx version the kept results were made with, from `folder`/ccx-version.txt.
std::string KeptCcxVersion(const std::string& folder);
[[nodiscard]] bool KeepCcxVersion(const std::string& folder, const std::string& version);

// Writes the deck of `beam` with `elements` elements, runs ccx on it (one
// thread) and reads its printed displacements and reactions; or reads the
// kept results (see CalculixSource).
[[nodiscard]] CcxRun SolveWithCcx(const CalculixSource& source, const Beam& beam, double stiffness,
                                  int elements = 120);
// A run in a fresh temporary folder.
[[nodiscard]] CcxRun SolveWithCcx(const std::string& ccx, const Beam& beam, double stiffness);

} // namespace rys::verify
