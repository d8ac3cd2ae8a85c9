#include "tools/verify/closed_form.h"

#include <cmath>

namespace rys::verify {
namespace {

// ⟨x − a⟩ⁿ for n ≥ 1.
double Bracket(double x, double a, int n) { return x > a ? std::pow(x - a, n) : 0.0; }

double Slope(const LinearLoad& l) { return (l.w1 - l.w0) / (l.to - l.from); }

} // namespace

ClosedForm::ClosedForm(Support support, double span, const Loading& loading)
    : support_(support), L_(span), loading_(loading) {
    for (const PointForce& p : loading_.points) {
        total_ += p.force;
        firstMoment_ += p.force * p.at;
    }
    for (const LinearLoad& l : loading_.lines) {
        // A trapezoid of length c: resultant c(w0 + w1)/2 at s0 + c(w0 + 2w1)/(3(w0 + w1)).
        const double c = l.to - l.from;
        total_ += c * (l.w0 + l.w1) / 2.0;
        // Multiplied out so that nothing is divided by w0 + w1, which may be 0. A load from 0 to 2
        // t/m between x = 1 and 4 totals 3 and gives 3·1 + 9·4/6 = 9, so its resultant acts at x =
        // 3.
        firstMoment_ += c * (l.w0 + l.w1) / 2.0 * l.from + c * c * (l.w0 + 2.0 * l.w1) / 6.0;
    }
    if (support_ == Support::Simple) {
        reactionR_ = firstMoment_ / L_;
        reactionL_ = total_ - reactionR_;
        // Chosen so that the deflection is zero at x = L; it needs reactionL_ first.
        slopeTerm_ = (reactionL_ * L_ * L_ * L_ / 6.0 - G(L_)) / L_;
    } else {
        reactionL_ = total_;
        reactionR_ = 0;
    }
}

double ClosedForm::F(double x) const {
    double f = 0;
    for (const PointForce& p : loading_.points) f += p.force * Bracket(x, p.at, 1);
    for (const LinearLoad& l : loading_.lines) {
        const double k = Slope(l);
        f += l.w0 * Bracket(x, l.from, 2) / 2.0 + k * Bracket(x, l.from, 3) / 6.0 -
             l.w1 * Bracket(x, l.to, 2) / 2.0 - k * Bracket(x, l.to, 3) / 6.0;
    }
    return f;
}

double ClosedForm::G(double x) const {
    double g = 0;
    for (const PointForce& p : loading_.points) g += p.force * Bracket(x, p.at, 3) / 6.0;
    for (const LinearLoad& l : loading_.lines) {
        const double k = Slope(l);
        g += l.w0 * Bracket(x, l.from, 4) / 24.0 + k * Bracket(x, l.from, 5) / 120.0 -
             l.w1 * Bracket(x, l.to, 4) / 24.0 - k * Bracket(x, l.to, 5) / 120.0;
    }
    return g;
}

double ClosedForm::Moment(double x) const {
    if (support_ == Support::Simple) return reactionL_ * x - F(x);
    return firstMoment_ - total_ * x + F(x);
}

double ClosedForm::EIDeflection(double x) const {
    if (support_ == Support::Simple) return slopeTerm_ * x - reactionL_ * x * x * x / 6.0 + G(x);
    return firstMoment_ * x * x / 2.0 - total_ * x * x * x / 6.0 + G(x);
}

} // namespace rys::verify
