// One beam checked three ways: the closed form, CalculiX and the program.
#pragma once

#include <string>
#include <vector>

#include "tools/verify/beam_set.h"
#include "tools/verify/calculix.h"

namespace rys::verify {

// One compared value. The relative difference of two columns is their
// difference divided by the largest magnitude of that quantity on the beam
// (`scale`): the larger end shear, or the largest |M| or |E·I·δ| of the
// closed form over the mesh nodes, at least 10⁻⁷ of W, W·L or W·L³ (W the
// sum of the load magnitudes). A value near a zero of its quantity (the
// moment at a support) is then measured against what the beam carries.
struct CheckRow {
    std::string quantity;            // "QL", "M(x = 1.25)", "EIδ(x = L)" …
    std::string unit;                // "t", "t·m", "t·m³"
    double closedForm = 0, calculix = 0, program = 0;
    double scale = 0;
    bool hasCalculix = false;

    // The pairwise relative differences (0 for a pair without CalculiX) and
    // the largest of them.
    double ProgramVsClosedForm() const;
    double ProgramVsCalculix() const;
    double CalculixVsClosedForm() const;
    double LargestDifference() const;
    // The same against the value's own size, |a − b| / |closed form|: the
    // scaled difference hides how far a small value is off.
    double OwnProgramVsClosedForm() const;
    double OwnCalculixVsClosedForm() const;
};

// Along the span, at every element-end node of the mesh. The program is
// asked at each of them on a simple beam; a cantilever gives only its
// fixed-end moment and its free-end deflection, so there the program's
// points are those two.
struct SpanCurves {
    std::vector<double> x;
    std::vector<double> closedM, closedD;
    std::vector<double> calculixM, calculixD;   // empty without CalculiX
    std::vector<double> programMx, programM;
    std::vector<double> programDx, programD;
    // The largest relative difference of the program's points against the
    // other two columns (scaled as in CheckRow).
    double largestM = 0, largestD = 0;
    double scaleM = 0, scaleD = 0;             // the scales of the relative differences
    // CalculiX against the closed form over every node (0 without CalculiX).
    double CalculixLargestM() const;
    double CalculixLargestD() const;
};

struct BeamCheck {
    Beam beam;
    std::vector<CheckRow> rows;
    SpanCurves curves;
    bool hasCalculix = false;
    std::string problem;             // why CalculiX is missing, when it is

    double LargestDifference() const;
};

// Checks `beam`. CalculiX is run (or its kept results read, see
// CalculixSource) when the source names a program or a folder to read; without
// it, or when it fails (`problem` says why), the rows compare the closed form
// and the program only. `elements`: the mesh.
BeamCheck CheckBeam(const Beam& beam, const CalculixSource& source, int elements = 120);
inline BeamCheck CheckBeam(const Beam& beam, const std::string& ccx) {
    return CheckBeam(beam, CalculixSource{ccx, "", false});
}

// "1.25" for a position, up to four decimals without trailing zeros.
std::string PositionText(double x);

} // namespace rys::verify
