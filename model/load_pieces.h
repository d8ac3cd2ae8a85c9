// A load row as elementary pieces, and the one evaluator of those pieces on
// a beam of span L: the calculation at the member's moment position, the
// girder routine and the lines along the span all go through AddPieceAt.
//
// A piece is a point force, or a line load varying linearly from w0 at
// `from` to w1 at from + length (t/m; downward positive). A negative length
// (only damaged input has one) is an oriented interval, integrated as such.
//
// At a position x the evaluator splits every piece at x and adds, for the
// load left of x, its moments about the left end, and for the load right of
// x its moments about the right end:
//   left[k]  = ∫ w(s) s^k ds        over s ≤ x
//   right[k] = ∫ w(s) (L − s)^k ds  over s ≥ x,   k = 0..3
// Each is the exact integral of a linear load times a power, written without
// a division by the piece's length, so that very short pieces lose nothing.
// Every force and deflection of a simple beam or a cantilever at x follows
// from these sums (span_forms.h).
#pragma once

#include <array>
#include <cmath>
#include <type_traits>

#include "base/numbers.h"
#include "model/rys_type.h"

// The evaluator runs for every piece of every row: always inlined, so that a
// caller that reads only some of the sums does not compute the others.
#if defined(__GNUC__)
#define QUIMRYS_INLINE [[gnu::always_inline]] inline
#define QUIMRYS_LAMBDA_INLINE __attribute__((always_inline))
#else
#define QUIMRYS_INLINE inline
#define QUIMRYS_LAMBDA_INLINE
#endif

namespace rys {

struct LoadPiece {
    bool point = false;
    double from = 0;    // m from the left end: the point force's position, or the start
    double length = 0;  // m (0 for a point force)
    double w0 = 0, w1 = 0;  // t/m at from and from + length; a point force is w0 (t)
};

// A row split into its pieces, at most three, each handed to `f` in turn;
// returns false for a type outside 1..6, which has no pieces. The inputs are
// those of the girder routine, as the calculation forms them from a load row:
//   type    1..6 (LoadKind)
//   start   LoadLen[0]
//   loaded  len2 + len3 + len4 rounded to a Single (0 for a point load)
//   shape1  len2 for types 2 and 5, len2 / 2 for type 6, else 0
//   shape2  len2 for type 4, len3 for type 5, else 0
//   value   the load value ÷ the input unit factor: P (t) or w (t/m²); from a
//           record, the value times perUnit = 1 / the input unit factor
//   height  H (m): a line load is value × height
// ForEachPieceOfSimpleBeamRow forms these inputs from load row i (0-based)
// of a member. A cantilever's rows are split as its statics split them
// (lib_cal.h): the lengths L1..L4 as the load types name them, the positions
// of the later pieces and the line load rounded to Singles.
// ForEachPieceOfRow takes the split of the member's support.
//   template <class F> bool ForEachPieceOfGirderRow(int type, float start, float loaded,
//       float shape1, float shape2, float value, float height, F&& f);
//   template <class F> bool ForEachPieceOfSimpleBeamRow(const BeamRecord& beam, int i,
//       double perUnit, F&& f);
//   template <class F> bool ForEachPieceOfCantileverRow(int type, float value,
//       const std::array<float, 4>& len, float height, F&& f);
//   template <class F> bool ForEachPieceOfRow(const BeamRecord& beam, int i,
//       double perUnit, F&& f);

// The piece evaluator. For an interval [a, a + h] carrying w from wa to wb,
// with s = a + h·t:
//   ∫ w(s) d(s)^k ds = h ∫₀¹ (wa (1 − t) + wb t) (d0 + h t)^k dt
// where d is the distance from the end the moments are taken about and d0 its
// value at the interval's near end. With S = wa + wb and A_j = wa + j·wb:
//   J0 = S/2
//   J1 = d0 S/2 + h A2/6
//   J2 = d0² S/2 + d0 h A2/3 + h² A3/12
//   J3 = d0³ S/2 + d0² h A2/2 + d0 h² A3/4 + h³ A4/20
// For an interval inside the span every term is positive: no cancellation.

namespace detail {

template <class T>
struct Moments {
    T m0, m1, m2, m3;
};

// The formula's constants, in every lane of T.
template <class T>
struct Coefficients {
    T half, two, three, four, sixth, third, twelfth, quarter, twentieth;
};
template <class T>
constexpr T Lanes(double c) {
    if constexpr (std::is_same_v<T, double>) return c;
    else return T{c, c};
}
template <class T>
inline constexpr Coefficients<T> CoefficientsIn{Lanes<T>(0.5),        Lanes<T>(2.0),  Lanes<T>(3.0),
                                                Lanes<T>(4.0),        Lanes<T>(1.0 / 6.0),  Lanes<T>(1.0 / 3.0),
                                                Lanes<T>(1.0 / 12.0), Lanes<T>(0.25), Lanes<T>(1.0 / 20.0)};

// h·J0..J3 of an interval whose near end lies at d0 from the end the moments
// are taken about, w going from wNear to wFar over the oriented length h. T is
// a double, or a pair of doubles for two intervals at once (lane by lane the
// same arithmetic, so the same bits).
template <class T>
QUIMRYS_INLINE Moments<T> IntervalMoments(T d0, T h, T wNear, T wFar, const Coefficients<T>& k = CoefficientsIn<T>) {
    const T s = k.half * (wNear + wFar);
    const T a2 = wNear + k.two * wFar, a3 = wNear + k.three * wFar, a4 = wNear + k.four * wFar;
    const T hh = h * h;
    return {h * s, h * (d0 * s + h * a2 * k.sixth),
            h * (d0 * d0 * s + d0 * h * a2 * k.third + hh * a3 * k.twelfth),
            h * (d0 * d0 * (d0 * s + h * a2 * k.half) + d0 * hh * a3 * k.quarter + hh * h * a4 * k.twentieth)};
}

QUIMRYS_INLINE void Add(std::array<double, 4>& m, const Moments<double>& add) {
    m[0] += add.m0;
    m[1] += add.m1;
    m[2] += add.m2;
    m[3] += add.m3;
}

// The falling length of a trapezoid is recovered from the loaded length, which
// was rounded to a Single from the sum of the three lengths; a remainder within
// that rounding is no length at all.
inline double Remainder(float loaded, double used) {
    const double rest = double(loaded) - used;
    return std::fabs(rest) <= 0x1.0p-23 * std::fabs(double(loaded)) ? 0.0 : rest;
}

inline LoadPiece Line(double from, double length, double w0, double w1) { return {false, from, length, w0, w1}; }

} // namespace detail

// The moments of the load on both sides of x, summed over pieces (and rows:
// superposition is linear). `atX` is the sum of the point forces exactly at x,
// which count as left of x: the shear just left of x leaves them out.
struct SpanSums {
    std::array<double, 4> left{};
    std::array<double, 4> right{};
    double atX = 0;

    // The evaluator's sides: an interval (near end d0 from the end the moments
    // are taken about), both halves of a piece cut at x, a point force.
    QUIMRYS_INLINE void AddLeft(double d0, double h, double wNear, double wFar) {
        detail::Add(left, detail::IntervalMoments(d0, h, wNear, wFar));
    }
    QUIMRYS_INLINE void AddRight(double d0, double h, double wNear, double wFar) {
        detail::Add(right, detail::IntervalMoments(d0, h, wNear, wFar));
    }
    QUIMRYS_INLINE void AddBoth(double d0L, double hL, double wNearL, double wFarL, double d0R, double hR,
                                double wNearR, double wFarR) {
        AddLeft(d0L, hL, wNearL, wFarL);
        AddRight(d0R, hR, wNearR, wFarR);
    }
    QUIMRYS_INLINE void AddPointLeft(double f, double s, bool atPosition) {
        const double fs = f * s;
        left[0] += f;
        left[1] += fs;
        left[2] += fs * s;
        left[3] += fs * s * s;
        if (atPosition) atX += f;
    }
    QUIMRYS_INLINE void AddPointRight(double f, double v) {
        const double fv = f * v;
        right[0] += f;
        right[1] += fv;
        right[2] += fv * v;
        right[3] += fv * v * v;
    }
};

// The sums a simple beam's moment, reactions and deflection at x read
// (left and right [0], [1] and [3]), each side's sum in one lane of a pair:
// the two halves of a piece cut at x are worked out together. Every lane adds
// the same terms in the same order as SpanSums does; the other lane adds +0,
// which changes no sum (a sum from +0 is never −0).
class SimpleBeamSums {
public:
    QUIMRYS_INLINE void AddLeft(double d0, double h, double wNear, double wFar) {
        const auto m = detail::IntervalMoments(d0, h, wNear, wFar);
        m0_ += Pair{m.m0, 0.0}, m1_ += Pair{m.m1, 0.0}, m3_ += Pair{m.m3, 0.0};
    }
    QUIMRYS_INLINE void AddRight(double d0, double h, double wNear, double wFar) {
        const auto m = detail::IntervalMoments(d0, h, wNear, wFar);
        m0_ += Pair{0.0, m.m0}, m1_ += Pair{0.0, m.m1}, m3_ += Pair{0.0, m.m3};
    }
    QUIMRYS_INLINE void AddBoth(double d0L, double hL, double wNearL, double wFarL, double d0R, double hR,
                                double wNearR, double wFarR) {
        const auto m = detail::IntervalMoments(Pair{d0L, d0R}, Pair{hL, hR}, Pair{wNearL, wNearR}, Pair{wFarL, wFarR},
                                               PairCoefficients());
        m0_ += m.m0, m1_ += m.m1, m3_ += m.m3;
    }
    QUIMRYS_INLINE void AddPointLeft(double f, double s, bool /*atPosition*/) {
        const double fs = f * s;
        m0_ += Pair{f, 0.0}, m1_ += Pair{fs, 0.0}, m3_ += Pair{fs * s * s, 0.0};
    }
    QUIMRYS_INLINE void AddPointRight(double f, double v) {
        const double fv = f * v;
        m0_ += Pair{0.0, f}, m1_ += Pair{0.0, fv}, m3_ += Pair{0.0, fv * v * v};
    }

    SpanSums Sums() const { return {{m0_[0], m1_[0], 0.0, m3_[0]}, {m0_[1], m1_[1], 0.0, m3_[1]}, 0.0}; }

    // Two doubles, the left and the right side: SSE2's packed doubles where
    // GCC or Clang builds.
#if defined(__GNUC__)
    using Pair = double __attribute__((vector_size(16)));
#else
    struct Pair {
        double v[2];
        double operator[](int i) const { return v[i]; }
        friend Pair operator+(Pair a, Pair b) { return {a.v[0] + b.v[0], a.v[1] + b.v[1]}; }
        friend Pair operator-(Pair a, Pair b) { return {a.v[0] - b.v[0], a.v[1] - b.v[1]}; }
        friend Pair operator*(Pair a, Pair b) { return {a.v[0] * b.v[0], a.v[1] * b.v[1]}; }
        friend Pair operator*(Pair a, double k) { return {a.v[0] * k, a.v[1] * k}; }
        friend Pair operator*(double k, Pair a) { return {k * a.v[0], k * a.v[1]}; }
        Pair& operator+=(Pair b) { return *this = *this + b; }
    };
#endif
    // {left, right} of [1] and [3].
    Pair First() const { return m1_; }
    Pair Third() const { return m3_; }

    // The sums kept aside: without a constructor, an array of them is not
    // cleared beforehand.
    struct Kept {
        Pair m0, m1, m3;
    };
    SimpleBeamSums() = default;
    explicit SimpleBeamSums(const Kept& k) : m0_(k.m0), m1_(k.m1), m3_(k.m3) {}
    Kept Keep() const { return {m0_, m1_, m3_}; }

private:
    // GCC builds a constant pair anew at each use, from a double by a load and
    // a broadcast; read from memory the optimiser is not shown, each is one
    // operand of the instruction that uses it.
    QUIMRYS_INLINE static const detail::Coefficients<Pair>& PairCoefficients() {
        alignas(16) static constexpr detail::Coefficients<Pair> k = detail::CoefficientsIn<Pair>;
        const detail::Coefficients<Pair>* p = &k;
#if defined(__GNUC__)
        asm("" : "+r"(p));
#endif
        return *p;
    }

    Pair m0_{0.0, 0.0}, m1_{0.0, 0.0}, m3_{0.0, 0.0};
};

// Adds one piece's moments at x on a beam of span L to `sums` (SpanSums, or
// SimpleBeamSums where only those are read).
template <class Sums>
QUIMRYS_INLINE void AddPieceAt(const LoadPiece& p, double L, double x, Sums& sums) {
    if (p.point) {
        const double s = p.from, f = p.w0;
        if (s <= x) sums.AddPointLeft(f, s, s == x);
        else sums.AddPointRight(f, L - s);
        return;
    }
    const double len = p.length;
    if (len == 0) return;
    const double s0 = p.from, s1 = s0 + len;
    // A piece across x is cut there; about the right end an interval's near
    // end is its end nearer to the right (s1 of a piece from s0 to s1).
    if (len > 0 ? (s0 < x && x < s1) : (s1 < x && x < s0)) {
        const double wx = p.w0 == p.w1 ? p.w0 : p.w0 + (p.w1 - p.w0) * ((x - s0) / len);
        if (len > 0) sums.AddBoth(s0, x - s0, p.w0, wx, L - s1, s1 - x, p.w1, wx);
        else sums.AddBoth(x, s1 - x, wx, p.w1, L - x, x - s0, wx, p.w0);
    } else if (0.5 * (s0 + s1) < x) {
        sums.AddLeft(s0, s1 - s0, p.w0, p.w1);
    } else {
        sums.AddRight(L - s1, s1 - s0, p.w1, p.w0);
    }
}

// The pieces of one row from the girder inputs (above).
template <class F>
QUIMRYS_INLINE bool ForEachPieceOfGirderRow(int type, float start, float loaded, float shape1, float shape2,
                                            float value, float height, F&& f) {
    const double a = start;
    const double q = double(value) * double(height);
    switch (type) {
    case LoadPoint:
        f(LoadPiece{true, a, 0.0, double(value), 0.0});
        return true;
    case LoadRisingTriangle:
        f(detail::Line(a, shape1, 0.0, q));
        return true;
    case LoadFallingTriangle:
        f(detail::Line(a, loaded, q, 0.0));
        return true;
    case LoadUniform:
        f(detail::Line(a, shape2, q, q));
        return true;
    case LoadTrapezoid: {
        const double rise = shape1, flat = shape2;
        f(detail::Line(a, rise, 0.0, q));
        f(detail::Line(a + rise, flat, q, q));
        f(detail::Line(a + rise + flat, detail::Remainder(loaded, rise + flat), q, 0.0));
        return true;
    }
    case LoadSymTriangle: {
        const double rise = shape1;
        f(detail::Line(a, rise, 0.0, q));
        f(detail::Line(a + rise, detail::Remainder(loaded, rise), q, 0.0));
        return true;
    }
    default:
        return false;
    }
}

// The girder inputs of load row i (0-based) of a member, formed from its
// record as the calculation forms them, and its pieces.
template <class F>
QUIMRYS_INLINE bool ForEachPieceOfSimpleBeamRow(const BeamRecord& beam, int i, double perUnit, F&& f) {
    const auto& len = beam.LoadLen[i];
    const float value = ToSingle(double(beam.LoadValue[i]) * perUnit), height = beam.LoadHeight[i];
    // Each type forms only the inputs it reads.
    const auto loaded = [&] { return ToSingle(double(len[1]) + double(len[2]) + double(len[3])); };
    switch (beam.LoadType[i]) {
    case LoadPoint:
        return ForEachPieceOfGirderRow(LoadPoint, len[0], 0.0f, 0.0f, 0.0f, value, height, f);
    case LoadRisingTriangle:
        return ForEachPieceOfGirderRow(LoadRisingTriangle, len[0], 0.0f, len[1], 0.0f, value, height, f);
    case LoadFallingTriangle:
        return ForEachPieceOfGirderRow(LoadFallingTriangle, len[0], loaded(), 0.0f, 0.0f, value, height, f);
    case LoadUniform:
        return ForEachPieceOfGirderRow(LoadUniform, len[0], 0.0f, 0.0f, len[1], value, height, f);
    case LoadTrapezoid:
        return ForEachPieceOfGirderRow(LoadTrapezoid, len[0], loaded(), len[1], len[2], value, height, f);
    case LoadSymTriangle:
        return ForEachPieceOfGirderRow(LoadSymTriangle, len[0], loaded(), ToSingle(double(len[1]) / 2.0), 0.0f,
                                       value, height, f);
    default:
        return false;
    }
}

// A cantilever's row: a rising, falling or uniform piece is told by its ends
// (0 at the start, 0 at the end, equal).
template <class F>
bool ForEachPieceOfCantileverRow(int type, float value, const std::array<float, 4>& len, float height, F&& f) {
    if (type == LoadPoint) {
        f(LoadPiece{true, double(len[0]), 0.0, double(value), 0.0});
        return true;
    }
    const double q = ToSingle(double(value) * double(height));
    switch (type) {
    case LoadRisingTriangle:
        f(detail::Line(len[0], len[1], 0.0, q));
        return true;
    case LoadFallingTriangle:
        f(detail::Line(len[0], len[1], q, 0.0));
        return true;
    case LoadUniform:
        f(detail::Line(len[0], len[1], q, q));
        return true;
    case LoadTrapezoid:
        f(detail::Line(len[0], len[1], 0.0, q));
        f(detail::Line(ToSingle(double(len[0]) + double(len[1])), len[2], q, q));
        f(detail::Line(ToSingle(double(len[0]) + double(len[1]) + double(len[2])), len[3], q, 0.0));
        return true;
    case LoadSymTriangle: {
        const float half = ToSingle(double(len[1]) / 2.0);
        f(detail::Line(len[0], half, 0.0, q));
        f(detail::Line(ToSingle(double(len[0]) + double(half)), half, q, 0.0));
        return true;
    }
    default:
        return false;
    }
}

template <class F>
bool ForEachPieceOfRow(const BeamRecord& beam, int i, double perUnit, F&& f) {
    if (beam.Support != SupportCantilever) return ForEachPieceOfSimpleBeamRow(beam, i, perUnit, f);
    const float value = ToSingle(double(beam.LoadValue[i]) * perUnit);
    return ForEachPieceOfCantileverRow(beam.LoadType[i], value, beam.LoadLen[i], beam.LoadHeight[i], f);
}

} // namespace rys
