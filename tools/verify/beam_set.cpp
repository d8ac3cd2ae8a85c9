// The verification beams. Lengths are drawn in whole centimetres, so a load
// never runs past the span, loads and heights in hundredths, as an engineer
// types them. The generator is std::mt19937, whose sequence the C++ standard
// fixes, read through plain modulo arithmetic: no library distribution, so
// every machine draws the same beams.
#include "tools/verify/beam_set.h"

#include <cstdint>
#include <random>

namespace rys::verify {
namespace {

constexpr uint32_t kSeed = 20240516;

class Dice {
public:
    explicit Dice(uint32_t seed) : gen_(seed) {}
    int Between(int lo, int hi) { return lo + int(gen_() % uint32_t(hi - lo + 1)); }
    float Hundredths(int lo, int hi) { return float(Between(lo, hi)) / 100.0f; }

private:
    std::mt19937 gen_;
};

float Metres(int cm) { return float(cm) / 100.0f; }

// Sawn and glued sections of everyday sizes, with the Young's moduli of the
// species that come in them.
struct Section {
    float width, depth, eo;
};
constexpr Section kSections[] = {
    {120, 240, 100000}, {105, 105, 70000}, {150, 300, 90000}, {120, 450, 120000}, {90, 180, 80000}, {135, 360, 110000},
};
constexpr size_t kSectionCount = sizeof kSections / sizeof kSections[0];

LoadRow PointRow(float force, int atCm) {
    LoadRow r;
    r.type = 1;
    r.value = force;
    r.len = {Metres(atCm), 0, 0, 0};
    r.height = 0;
    return r;
}

// Types 2, 3, 4 and 6 use the first length; a trapezoid (5) all three.
LoadRow DistributedRow(int type, float w, float height, int startCm, std::array<int, 3> lengthsCm) {
    LoadRow r;
    r.type = type;
    r.value = w;
    r.height = height;
    r.len[0] = Metres(startCm);
    if (type == 5) {
        for (int k = 0; k < 3; ++k) r.len[k + 1] = Metres(lengthsCm[k]);
    } else {
        r.len[1] = Metres(lengthsCm[0]);
    }
    return r;
}

int LoadedCm(int type, std::array<int, 3> lengthsCm) {
    return type == 5 ? lengthsCm[0] + lengthsCm[1] + lengthsCm[2] : lengthsCm[0];
}

// How a trapezoid's length is split: drawn (any of the three may come out
// zero), without a flat part (a triangle), or flat only (a uniform load).
enum class Trapezoid { Drawn, NoFlat, FlatOnly };

// A trapezoid of total length totalCm split into rise, flat and fall.
std::array<int, 3> SplitTrapezoid(Dice& dice, int totalCm, Trapezoid shape = Trapezoid::Drawn) {
    if (shape == Trapezoid::FlatOnly) return {0, totalCm, 0};
    const int rise = dice.Between(0, totalCm / 2);
    if (shape == Trapezoid::NoFlat) return {rise, 0, totalCm - rise};
    const int fall = dice.Between(0, totalCm - rise);
    return {rise, totalCm - rise - fall, fall};
}

// A row of the given type at a random place on a span of spanCm.
LoadRow RandomRow(Dice& dice, int type, int spanCm, Trapezoid shape = Trapezoid::Drawn) {
    if (type == 1) return PointRow(dice.Hundredths(10, 500), dice.Between(0, spanCm));
    const float w = dice.Hundredths(5, 150), height = dice.Hundredths(50, 400);
    const int total = dice.Between(1, spanCm);
    const int start = dice.Between(0, spanCm - total);
    const std::array<int, 3> lengths =
        type == 5 ? SplitTrapezoid(dice, total, shape) : std::array<int, 3>{total, 0, 0};
    return DistributedRow(type, w, height, start, lengths);
}

// Where a row starts (or where a point load stands), cm.
int StartCm(const LoadRow& r) { return int(r.len[0] * 100.0f + 0.5f); }

class BeamSetBuilder {
public:
    explicit BeamSetBuilder(Support support) : support_(support) {}

    Beam& Add(int group, int spanCm, std::string note) {
        Beam b;
        b.support = support_;
        b.group = group;
        b.span = Metres(spanCm);
        b.note = std::move(note);
        b.id = std::string(support_ == Support::Simple ? "S" : "C") +
               (group == 0 ? std::string("M") : std::to_string(group)) + "-" +
               (count_[group] < 9 ? "0" : "") + std::to_string(count_[group] + 1);
        ++count_[group];
        const Section& section = kSections[beams_.size() % kSectionCount];
        b.width = section.width;
        b.depth = section.depth;
        b.eo = section.eo;
        beams_.push_back(std::move(b));
        spanCm_.push_back(spanCm);
        return beams_.back();
    }

    // Mid-span, a drawn position and the start of the first row when that lies
    // inside the span and differs from both.
    void SetPositions(Dice& dice) {
        for (size_t i = 0; i < beams_.size(); ++i) {
            Beam& b = beams_[i];
            if (b.support != Support::Simple || !b.positions.empty()) continue;
            const int span = spanCm_[i];
            const int mid2 = span;  // twice mid-span, in cm, to stay whole
            std::vector<int> twice = {mid2, 2 * dice.Between(1, span - 1)};
            const int start = StartCm(b.rows.front());
            if (start > 0 && start < span) twice.push_back(2 * start);
            b.positions.push_back(b.span / 2.0f);
            for (size_t k = 1; k < twice.size(); ++k) {
                bool seen = false;
                for (size_t j = 0; j < k; ++j) seen = seen || twice[j] == twice[k];
                if (!seen) b.positions.push_back(Metres(twice[k] / 2));
            }
        }
    }

    std::vector<Beam> Take() { return std::move(beams_); }

private:
    Support support_;
    std::vector<Beam> beams_;
    std::vector<int> spanCm_;
    std::array<int, 7> count_{};
};

void AddSingleTypeBeams(BeamSetBuilder& set, Dice& dice, Support support, int type) {
    const bool cantilever = support == Support::Cantilever;
    const float P = 2.5f, w = 0.5f, H = 2.0f;  // q = w × H = 1 t/m

    // The textbook case on a 4 m span.
    if (type == 1) {
        const int at = cantilever ? 400 : 200;
        set.Add(type, 400, cantilever ? "point load at the free end" : "point load at mid-span")
            .rows = {PointRow(P, at)};
    } else {
        const std::array<int, 3> whole = type == 5 ? std::array<int, 3>{100, 200, 100}
                                                   : std::array<int, 3>{400, 0, 0};
        set.Add(type, 400, "over the whole span").rows = {DistributedRow(type, w, H, 0, whole)};
    }

    // At the left end on the shortest span, at the right end on the longest.
    if (type == 1) {
        set.Add(type, 50, cantilever ? "point load at the fixed end" : "point load on the left support")
            .rows = {PointRow(dice.Hundredths(10, 500), 0)};
        set.Add(type, 1200, cantilever ? "point load next to the free end" : "point load next to the right support")
            .rows = {PointRow(dice.Hundredths(10, 500), 1199)};
    } else {
        const std::array<int, 3> shortPart = type == 5 ? std::array<int, 3>{5, 10, 5}
                                                       : std::array<int, 3>{20, 0, 0};
        const std::array<int, 3> longPart = type == 5 ? std::array<int, 3>{150, 200, 150}
                                                      : std::array<int, 3>{450, 0, 0};
        set.Add(type, 50, "part of the span, from the left end")
            .rows = {DistributedRow(type, dice.Hundredths(5, 150), dice.Hundredths(50, 400), 0, shortPart)};
        set.Add(type, 1200, "part of the span, to the right end")
            .rows = {DistributedRow(type, dice.Hundredths(5, 150), dice.Hundredths(50, 400),
                                    1200 - LoadedCm(type, longPart), longPart)};
    }

    // About mid-span on a drawn span.
    {
        const int span = 2 * dice.Between(100, 300);
        if (type == 1) {
            set.Add(type, span, "point load at mid-span").rows = {PointRow(dice.Hundredths(10, 500), span / 2)};
        } else {
            const int total = 2 * dice.Between(span / 8, span / 4);
            const std::array<int, 3> lengths =
                type == 5 ? SplitTrapezoid(dice, total) : std::array<int, 3>{total, 0, 0};
            set.Add(type, span, "part of the span, centred on mid-span")
                .rows = {DistributedRow(type, dice.Hundredths(5, 150), dice.Hundredths(50, 400),
                                        span / 2 - total / 2, lengths)};
        }
    }

    // In between: drawn spans and places, one row and then three rows. The
    // single trapezoids are the edge cases of their lengths: no flat part,
    // then a flat part only.
    for (Trapezoid shape : {Trapezoid::NoFlat, Trapezoid::FlatOnly}) {
        const int span = dice.Between(50, 1200);
        const char* note = type != 5                      ? "one row at a drawn place"
                           : shape == Trapezoid::NoFlat ? "one row at a drawn place, no flat part"
                                                        : "one row at a drawn place, flat part only";
        set.Add(type, span, note).rows = {RandomRow(dice, type, span, shape)};
    }
    {
        const int span = dice.Between(50, 1200);
        Beam& b = set.Add(type, span, "three rows at drawn places");
        for (int k = 0; k < 3; ++k) b.rows.push_back(RandomRow(dice, type, span));
    }
}

void AddMixedBeams(BeamSetBuilder& set, Dice& dice) {
    const int rowCounts[] = {2, 5, 10, 15, 20};
    const int spans[] = {50, 364, 637, 910, 1200};
    for (int k = 0; k < 5; ++k) {
        Beam& b = set.Add(0, spans[k], std::to_string(rowCounts[k]) + " rows of drawn types");
        for (int r = 0; r < rowCounts[k]; ++r) b.rows.push_back(RandomRow(dice, dice.Between(1, 6), spans[k]));
    }
}

std::vector<Beam> BeamsOf(Support support, Dice& dice) {
    BeamSetBuilder set(support);
    for (int type = 1; type <= 6; ++type) AddSingleTypeBeams(set, dice, support, type);
    AddMixedBeams(set, dice);
    set.SetPositions(dice);
    return set.Take();
}

} // namespace

std::vector<Beam> VerificationBeams() {
    Dice dice(kSeed);
    std::vector<Beam> all = BeamsOf(Support::Simple, dice);
    std::vector<Beam> cantilevers = BeamsOf(Support::Cantilever, dice);
    all.insert(all.end(), cantilevers.begin(), cantilevers.end());
    return all;
}

std::vector<Beam> QuickCheckBeams() {
    const char* ids[] = {"S1-02", "S5-05", "SM-05", "C1-02", "C5-05", "CM-05"};
    std::vector<Beam> picked;
    for (const Beam& b : VerificationBeams()) {
        for (const char* id : ids) {
            if (b.id == id) picked.push_back(b);
        }
    }
    return picked;
}

std::vector<std::string> SectionCycleText() {
    std::vector<std::string> texts;
    for (const Section& s : kSections) {
        texts.push_back(std::to_string(int(s.width)) + " × " + std::to_string(int(s.depth)) + " mm, E = " +
                        std::to_string(int(s.eo)) + " kgf/cm²");
    }
    return texts;
}

std::string GroupLabel(int group) {
    switch (group) {
    case 1: return "1:集中荷重 (concentrated)";
    case 2: return "2:右上がり三角荷重 (triangle rising to the right)";
    case 3: return "3:左上がり三角荷重 (triangle rising to the left)";
    case 4: return "4:等分布荷重 (uniform)";
    case 5: return "5:台形荷重 (trapezoid)";
    case 6: return "6:三角荷重 (symmetric triangle)";
    default: return "mixed rows";
    }
}

std::string SupportLabel(Support support) {
    return support == Support::Simple ? "simple beam (単純梁)" : "cantilever (片持梁)";
}

} // namespace rys::verify
