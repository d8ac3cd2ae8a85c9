// The six load types as pieces:
//   1 point load P at len1
//   2 rising triangle  0 → q over [len1, len1 + len2]
//   3 falling triangle q → 0 over [len1, len1 + len2]
//   4 uniform          q     over [len1, len1 + len2]
//   5 trapezoid        0 → q over len2, q over len3, q → 0 over len4
//   6 symmetric        0 → q over len2 / 2, q → 0 over len2 / 2
// with q = value × height.
#include "tools/verify/load_pieces.h"

#include <algorithm>

namespace rys::verify {
namespace {

void AddLine(Loading& loading, double from, double length, double w0, double w1) {
    if (length > 0) loading.lines.push_back({from, from + length, w0, w1});
}

} // namespace

Loading PiecesOf(const Beam& beam) {
    Loading loading;
    for (const LoadRow& row : beam.rows) {
        const double a = row.len[0], l2 = row.len[1], l3 = row.len[2], l4 = row.len[3];
        const double q = double(row.value) * double(row.height);
        switch (row.type) {
        case 1: loading.points.push_back({a, double(row.value)}); break;
        case 2: AddLine(loading, a, l2, 0, q); break;
        case 3: AddLine(loading, a, l2, q, 0); break;
        case 4: AddLine(loading, a, l2, q, q); break;
        case 5:
            AddLine(loading, a, l2, 0, q);
            AddLine(loading, a + l2, l3, q, q);
            AddLine(loading, a + l2 + l3, l4, q, 0);
            break;
        case 6:
            AddLine(loading, a, l2 / 2, 0, q);
            AddLine(loading, a + l2 / 2, l2 / 2, q, 0);
            break;
        default: break;
        }
    }
    return loading;
}

std::vector<double> BreakPoints(const Beam& beam, const Loading& loading) {
    const double L = beam.span;
    std::vector<double> x = {0.0, L};
    for (const PointForce& p : loading.points) x.push_back(p.at);
    for (const LinearLoad& l : loading.lines) {
        x.push_back(l.from);
        x.push_back(l.to);
    }
    for (float p : beam.positions) x.push_back(p);
    for (double& v : x) v = std::clamp(v, 0.0, L);
    std::sort(x.begin(), x.end());
    // Positions closer than a millionth of the span are one node: the ends of
    // abutting pieces are sums of Singles and may differ in the last bits.
    std::vector<double> unique;
    for (double v : x) {
        if (unique.empty() || v - unique.back() > 1e-6 * L) unique.push_back(v);
    }
    unique.back() = L;
    return unique;
}

} // namespace rys::verify
