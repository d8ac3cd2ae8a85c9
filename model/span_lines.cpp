// The lines along the span: the first segment is seeded at x = 0 by the piece
// evaluator, each next one by the polynomials of the last; the extremes are
// the break points and the roots of the derivatives in each segment, and the
// values reported for the largest are the evaluator's at their positions.
#include "model/span_lines.h"

#include <algorithm>
#include <cmath>

#include "model/rys_cal.h"
#include "model/span_forms.h"

namespace rys {
namespace {

// c[0] + c[1]·t + … + c[n]·t^n.
double Poly(const double* c, int n, double t) {
    double v = c[n];
    for (int k = n - 1; k >= 0; --k) v = v * t + c[k];
    return v;
}

// Up to four roots inside a segment, ascending.
struct Roots {
    double t[4];
    int count = 0;
    void Add(double v) {
        if (count < 4) t[count++] = v;
    }
};

// The roots of the polynomial of degree n ≤ 4 inside (0, h): between two
// neighbouring roots of its derivative it is monotone, so each sign change
// there holds one root, found by bisection to the last bit.
Roots RootsInside(const double* c, int n, double h) {
    Roots roots;
    if (n <= 0) return roots;
    if (n == 1) {
        if (c[1] != 0) {
            const double t = -c[0] / c[1];
            if (t > 0 && t < h) roots.Add(t);
        }
        return roots;
    }
    // No root where |c0| outweighs every other term on [0, h].
    double bound = 0, hk = 1;
    for (int k = 1; k <= n; ++k) hk *= h, bound += std::fabs(c[k]) * hk;
    if (std::fabs(c[0]) > bound) return roots;
    double d[4];
    for (int k = 0; k < n; ++k) d[k] = (k + 1) * c[k + 1];
    const Roots turns = RootsInside(d, n - 1, h);
    double ends[6];
    int count = 0;
    ends[count++] = 0.0;
    for (int k = 0; k < turns.count; ++k) ends[count++] = turns.t[k];
    ends[count++] = h;
    for (int i = 0; i + 1 < count; ++i) {
        double a = ends[i], b = ends[i + 1];
        double fa = Poly(c, n, a);
        const double fb = Poly(c, n, b);
        if (fa == 0 || fb == 0 || (fa < 0) == (fb < 0)) {
            if (fa == 0 && a > 0) roots.Add(a);  // a double root at a turning point
            continue;
        }
        // Newton steps kept inside the bracket, bisection where one would leave it.
        double t = 0.5 * (a + b);
        for (int k = 0; k < 100; ++k) {
            const double ft = Poly(c, n, t);
            if (ft == 0) {
                a = b = t;
                break;
            }
            if ((ft < 0) == (fa < 0)) a = t, fa = ft;
            else b = t;
            const double slope = Poly(d, n - 1, t);
            double next = slope != 0 ? t - ft / slope : a;
            if (!(next > a && next < b)) next = 0.5 * (a + b);
            if (next == t || next <= a || next >= b) break;
            t = next;
        }
        roots.Add(a == b ? a : t);
    }
    return roots;
}

// Keeps the candidate of the largest magnitude; an equal one further along
// the span does not displace the first.
void Consider(SpanExtreme& best, bool& any, double x, double value) {
    if (!any || std::fabs(value) > std::fabs(best.value) * (1.0 + 1e-12)) best = {value, x};
    any = true;
}

} // namespace

double Shortfall(double atPosition, double largest) {
    const double a = std::fabs(atPosition), m = std::fabs(largest);
    if (!(m > 0) || !(a < m)) return 0.0;
    return 1.0 - a / m;
}

SpanLines::SpanLines(const BeamRecord& beam, float inputUnitFactor) {
    L_ = beam.Span;
    cantilever_ = beam.Support == SupportCantilever;
    valid_ = std::isfinite(L_) && L_ > 0 && (beam.Support == SupportSimple || cantilever_);
    if (!valid_) return;
    deflectionScale_ = MemberDeflectionScale(beam);

    const double perUnit = 1.0 / double(inputUnitFactor);
    const int rows = std::clamp<int>(beam.LoadCount, 0, MaxLoadRows);
    pieces_.reserve(size_t(rows) * 3);
    for (int i = 0; i < rows; ++i) {
        (void)ForEachPieceOfRow(beam, i, perUnit, [this](LoadPiece p) {
            if (!p.point && p.length == 0) return;
            if (!p.point && p.length < 0) p = {false, p.from + p.length, -p.length, -p.w1, -p.w0};
            pieces_.push_back(p);
        });
    }
    for (const LoadPiece& p : pieces_)
        if (!std::isfinite(p.from) || !std::isfinite(p.length) || !std::isfinite(p.w0) || !std::isfinite(p.w1))
            valid_ = false;
    if (!valid_) {
        pieces_.clear();
        return;
    }

    breaks_ = {0.0, L_};
    auto addBreak = [this](double x) {
        if (x > 0 && x < L_) breaks_.push_back(x);
    };
    for (const LoadPiece& p : pieces_) {
        addBreak(p.from);
        if (!p.point) addBreak(p.from + p.length);
    }
    std::sort(breaks_.begin(), breaks_.end());
    breaks_.erase(std::unique(breaks_.begin(), breaks_.end()), breaks_.end());

    // The first segment is seeded at x = 0 by the evaluator, each next one
    // where the last ends, Q stepping down by the point forces there.
    std::vector<double> pointForce(breaks_.size(), 0.0);
    for (const LoadPiece& p : pieces_) {
        auto it = std::lower_bound(breaks_.begin(), breaks_.end(), p.from);
        if (p.point && it != breaks_.end() && *it == p.from) pointForce[size_t(it - breaks_.begin())] += p.w0;
    }
    // The line load on each segment follows on from the last, changed where a
    // line load starts or ends: dW and dSlope at each break point.
    std::vector<double> dW(breaks_.size(), 0.0), dSlope(breaks_.size(), 0.0);
    auto indexOf = [this](double x) {
        return size_t(std::lower_bound(breaks_.begin(), breaks_.end(), x) - breaks_.begin());
    };
    for (const LoadPiece& p : pieces_) {
        if (p.point) continue;
        const double to = p.from + p.length, slope = (p.w1 - p.w0) / p.length;
        if (to <= 0 || p.from >= L_) continue;
        const size_t start = p.from <= 0 ? 0 : indexOf(p.from);
        dW[start] += p.from <= 0 ? p.w0 - slope * p.from : p.w0;
        dSlope[start] += slope;
        if (to < L_) {
            dW[indexOf(to)] -= p.w1;
            dSlope[indexOf(to)] -= slope;
        }
    }
    segments_.reserve(breaks_.size() - 1);
    for (size_t k = 0; k + 1 < breaks_.size(); ++k) {
        Segment s;
        s.x0 = breaks_[k];
        s.h = breaks_[k + 1] - s.x0;
        s.pointAtStart = pointForce[k];
        if (k == 0) {
            const SpanSums sums = SumsAt(0.0);
            if (cantilever_) {
                shearLeft_ = sums.left[0] + sums.right[0];
                s.M0 = span::CantileverMoment(sums, L_, 0.0);
                s.Q0 = sums.right[0];
                s.theta0 = span::CantileverEISlope(sums, L_, 0.0);
                s.eiDelta0 = span::CantileverEIDeflection(sums, L_, 0.0);
            } else {
                shearLeft_ = span::SimpleReactionLTimesL(sums, L_) / L_;
                shearRight_ = span::SimpleReactionRTimesL(sums, L_) / L_;
                s.M0 = span::SimpleMomentTimesL(sums, L_, 0.0) / L_;
                s.Q0 = shearLeft_ - sums.left[0];
                s.theta0 = span::SimpleEISlopeTimes6L(sums, L_, 0.0) / (6.0 * L_);
                s.eiDelta0 = span::SimpleEIDeflectionTimes6L(sums, L_, 0.0) / (6.0 * L_);
            }
        } else {
            const Segment& last = segments_.back();
            const double t = last.h, t2 = t * t, t3 = t2 * t;
            s.M0 = last.M0 + last.Q0 * t - last.w0 * t2 / 2.0 - last.w1 * t3 / 6.0;
            s.Q0 = last.Q0 - last.w0 * t - last.w1 * t2 / 2.0 - s.pointAtStart;
            s.theta0 = last.theta0 - last.M0 * t - last.Q0 * t2 / 2.0 + last.w0 * t3 / 6.0 + last.w1 * t2 * t2 / 24.0;
            s.eiDelta0 = last.EIDeflection(t);
        }
        const double wBefore = k == 0 ? 0.0 : segments_.back().w0 + segments_.back().w1 * segments_.back().h;
        const double slopeBefore = k == 0 ? 0.0 : segments_.back().w1;
        s.w0 = wBefore + dW[k];
        s.w1 = slopeBefore + dSlope[k];
        segments_.push_back(s);
    }
}

SpanSums SpanLines::SumsAt(double x) const {
    SpanSums sums;
    for (const LoadPiece& p : pieces_) AddPieceAt(p, L_, x, sums);
    return sums;
}

SpanValues SpanLines::At(double x, SpanSide side) const {
    if (!valid_) return {};
    const SpanSums s = SumsAt(x);
    const double stepped = side == SpanSide::Left ? s.atX : 0.0;
    SpanValues v;
    if (cantilever_) {
        v.M = span::CantileverMoment(s, L_, x);
        v.Q = s.right[0] + stepped;
        v.delta = span::CantileverEIDeflection(s, L_, x) * deflectionScale_;
    } else {
        v.M = span::SimpleMomentTimesL(s, L_, x) / L_;
        v.Q = span::SimpleReactionLTimesL(s, L_) / L_ - s.left[0] + stepped;
        v.delta = span::SimpleEIDeflectionTimes6L(s, L_, x) / (6.0 * L_) * deflectionScale_;
    }
    return v;
}

double SpanLines::Segment::EIDeflection(double t) const {
    const double t2 = t * t, t3 = t2 * t;
    return eiDelta0 + theta0 * t - M0 * t2 / 2.0 - Q0 * t3 / 6.0 + w0 * t2 * t2 / 24.0 + w1 * t2 * t3 / 120.0;
}

SpanValues SpanLines::Segment::At(double t, double deflectionScale) const {
    const double t2 = t * t, t3 = t2 * t;
    SpanValues v;
    v.Q = Q0 - w0 * t - w1 * t2 / 2.0;
    v.M = M0 + Q0 * t - w0 * t2 / 2.0 - w1 * t3 / 6.0;
    v.delta = EIDeflection(t) * deflectionScale;
    return v;
}

SpanMaxima SpanLines::Maxima() const {
    SpanMaxima out;
    if (!valid_) return out;
    out.shearLeft = shearLeft_;
    out.shearRight = shearRight_;

    bool anyM = false, anyQ = false, anyD = false;
    for (const Segment& s : segments_) {
        const SpanValues end = s.At(s.h, deflectionScale_);
        const double x1 = s.x0 + s.h;
        Consider(out.moment, anyM, s.x0, s.M0);
        Consider(out.deflection, anyD, s.x0, s.eiDelta0 * deflectionScale_);
        Consider(out.shear, anyQ, s.x0, s.Q0);
        Consider(out.shear, anyQ, x1, end.Q);
        Consider(out.moment, anyM, x1, end.M);
        Consider(out.deflection, anyD, x1, end.delta);

        // M turns where Q = 0, Q where the load is 0, δ where EIθ = 0.
        const double q[3] = {s.Q0, -s.w0, -s.w1 / 2.0};
        const Roots qRoots = RootsInside(q, 2, s.h);
        for (int k = 0; k < qRoots.count; ++k)
            Consider(out.moment, anyM, s.x0 + qRoots.t[k], s.At(qRoots.t[k], deflectionScale_).M);
        if (s.w1 != 0) {
            const double t = -s.w0 / s.w1;
            if (t > 0 && t < s.h) Consider(out.shear, anyQ, s.x0 + t, s.At(t, deflectionScale_).Q);
        }
        const double theta[5] = {s.theta0, -s.M0, -s.Q0 / 2.0, s.w0 / 6.0, s.w1 / 24.0};
        const Roots thetaRoots = RootsInside(theta, 4, s.h);
        for (int k = 0; k < thetaRoots.count; ++k)
            Consider(out.deflection, anyD, s.x0 + thetaRoots.t[k], s.At(thetaRoots.t[k], deflectionScale_).delta);
    }
    // The largest values from the evaluator itself; at a step of Q the larger side.
    out.moment.value = At(out.moment.x).M;
    out.deflection.value = At(out.deflection.x).delta;
    const double qLeft = At(out.shear.x, SpanSide::Left).Q, qRight = At(out.shear.x, SpanSide::Right).Q;
    if (out.shear.x == 0) out.shear.value = qRight;
    else if (out.shear.x == L_) out.shear.value = qLeft;
    else out.shear.value = std::fabs(qLeft) > std::fabs(qRight) ? qLeft : qRight;
    return out;
}

std::vector<SpanPoint> SpanLines::Sample(int points) const {
    std::vector<SpanPoint> out;
    if (!valid_) return out;
    points = std::max(points, 2);
    std::vector<double> xs;
    xs.reserve(size_t(points) + breaks_.size());
    for (int i = 0; i < points; ++i) xs.push_back(i + 1 == points ? L_ : L_ * double(i) / double(points - 1));
    xs.insert(xs.end(), breaks_.begin(), breaks_.end());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    out.reserve(xs.size() + 8);
    size_t k = 0;  // the segment holding x
    for (double x : xs) {
        while (k + 1 < segments_.size() && segments_[k + 1].x0 <= x) ++k;
        const Segment& s = segments_[k];
        if (x == L_) {
            const SpanValues v = At(L_, SpanSide::Left);
            out.push_back({x, v.M, v.Q, v.delta});
        } else if (x == s.x0) {
            const double p = x > 0 ? s.pointAtStart : 0.0;
            const double delta = s.eiDelta0 * deflectionScale_;
            if (p != 0) out.push_back({x, s.M0, s.Q0 + p, delta});
            out.push_back({x, s.M0, s.Q0, delta});
        } else {
            const SpanValues v = s.At(x - s.x0, deflectionScale_);
            out.push_back({x, v.M, v.Q, v.delta});
        }
    }
    return out;
}

} // namespace rys
