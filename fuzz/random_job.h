// Random jobs for the round-trip tests and the seed corpus: every field in
// the range the input allows, names of full-width, half-width katakana and
// ASCII characters up to the field limits. Deterministic for a given seed.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "model/job.h"

namespace rys::fuzz {

// Builds a whole Job from one seeded generator. Make draws the job header first and then, for each
// member, a BeamRecord and its factors; the drawing helpers all advance the same rng_, so a draw
// added, removed or moved changes what follows for a given seed. The engine's sequence is fixed by
// the C++ standard but the distributions' algorithms are not, so another standard library can give
// other jobs for the same seed.
class RandomJobs {
public:
    explicit RandomJobs(uint32_t seed) : rng_(seed) {}

    // Both ends are included, which is why the index draws pass size() - 1; lo must not exceed hi.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    // A value with at most `decimals` decimals, as typed into a field.
    float Typed(float lo, float hi, int decimals) {
        // Draws a whole number of steps and divides, so Typed(0.1f, 50, 3) takes 100..50000 and
        // divides by 1000. Any count other than 0, 1 or 2 is treated as 3 decimals.
        const float scale = decimals == 0 ? 1.0f : decimals == 1 ? 10.0f : decimals == 2 ? 100.0f : 1000.0f;
        return static_cast<float>(Int(static_cast<int>(lo * scale), static_cast<int>(hi * scale))) / scale;
    }

    // Up to `maxChars` characters, each full-width, half-width katakana or ASCII.
    std::string Text(size_t maxChars) {
        static constexpr std::array<std::string_view, 24> fullWidth = {
            "木", "造", "梁", "桁", "断", "面", "算", "定", "杉", "檜", "松", "欅", "部", "材", "荷", "重",
            "あ", "ア", "ヴ", "１", "Ａ", "　", "（", "㎡"};
        // The voiced sound marks are entries of their own, so they can also come first or follow a
        // character they do not belong to.
        static constexpr std::array<std::string_view, 12> halfKana = {"ｱ", "ｲ", "ｳ", "ｶ", "ｷ", "ﾀ",
                                                                      "ﾞ", "ﾟ", "ｰ", "･", "｢", "ﾝ"};
        // Counts characters, not bytes; 0 is possible, so empty names occur.
        const size_t n = static_cast<size_t>(Int(0, static_cast<int>(maxChars)));
        std::string s;
        for (size_t i = 0; i < n; ++i) {
            switch (Int(0, 2)) {
            case 0: s += fullWidth[Int(0, fullWidth.size() - 1)]; break;
            case 1: s += halfKana[Int(0, halfKana.size() - 1)]; break;
            // Printable ASCII with the space included, so a text can begin or end with a blank.
            default: s.push_back(static_cast<char>(Int(0x20, 0x7E))); break;
            }
        }
        return s;
    }

    BeamRecord Beam() {
        BeamRecord b;
        b.Name = Text(20);
        b.SectionShape = static_cast<int16_t>(Int(0, 2));
        b.Width = Typed(10, 1000, 1);
        b.Depth = Typed(10, 1000, 1);
        b.Span = Typed(0.1f, 50, 3);
        b.SpeciesClass = static_cast<int16_t>(Int(1, SpeciesClassCount));
        b.SpeciesName = Text(40);  // chosen from a list: no typed limit
        b.Fbo = Typed(30, 150, 1);
        b.Fso = Typed(3, 20, 1);
        b.Eo = Typed(50000, 140000, 0);
        b.OwnDeflLimits = static_cast<int16_t>(Int(0, 1));
        b.DeflLimitLong = Typed(0, 5, 2);
        b.DeflLimitShort = Typed(0, 5, 2);
        b.SpanRatioLong = Int(0, 1000);
        b.SpanRatioShort = Int(0, 1000);
        b.EffEoLong = Typed(1, 100, 0);
        b.EffEoShort = Typed(1, 100, 0);
        b.EffZ = Typed(1, 100, 0);
        b.EffA = Typed(1, 100, 0);
        b.Cf = Typed(0.1f, 2, 2);
        b.Cb = Typed(0.1f, 2, 2);
        b.NoCalc = static_cast<int16_t>(Int(0, 1));
        b.ShortTerm = static_cast<int16_t>(Int(0, 1));
        b.Io = Int(1, 10000000) / 10.0;
        b.Zo = Int(1, 1000000) / 10.0;
        b.Ao = Int(1, 100000) / 10.0;
        b.ShapeFactor = Typed(1, 2, 2);
        b.Support = static_cast<int16_t>(Int(0, 1));
        b.CalcPosMode = static_cast<int16_t>(Int(0, 1));
        // Needs Span to be drawn already, as do the load lengths below.
        b.CalcPos = Typed(0, b.Span, 3);
        b.LoadCount = static_cast<int16_t>(Int(0, MaxLoadRows));
        for (int r = 0; r < b.LoadCount; ++r) {
            b.LoadType[r] = static_cast<int16_t>(Int(1, 6));
            b.LoadValue[r] = Typed(-10, 10, 3);
            // Length still free in this row: with Span 5 and a first length of 2, the next is at
            // most 3. A tiny rounding remainder is cut to 0 steps in Typed, so the range stays
            // valid.
            float left = b.Span;
            for (float& len : b.LoadLen[r]) {
                len = Typed(0, left, 3);
                left -= len;
            }
            b.LoadHeight[r] = Typed(0, 1000, 1);
        }
        return b;
    }

    Job Make() {
        Job job;
        job.Info.MemberCount = static_cast<int16_t>(Int(1, MaxMembers));
        job.Info.UnitMode = static_cast<int16_t>(Int(0, 3));
        job.Info.ReportTitle = Text(30);
        job.Info.PageNumbering = static_cast<int16_t>(Int(1, 2));
        job.Info.StartPage = static_cast<int16_t>(Int(1, 999));
        for (int n = 1; n <= job.Info.MemberCount; ++n) {
            job.Beam(n) = Beam();
            static constexpr float durations[] = {1.0f, 1.1f, 1.43f, 1.6f, 2.0f};
            // The bounds match the five entries of durations and must change with them.
            job.Factor(n).DurationFactor = durations[Int(0, 4)];
            job.Factor(n).Fsys = Typed(1, 1.5f, 2);
        }
        // Splits the mode into two flags: 2 gives input 1 and output 0, 3 gives 1 and 1.
        job.InputUnit = job.Info.UnitMode / 2;
        job.OutputUnit = job.Info.UnitMode % 2;
        return job;
    }

private:
    std::mt19937 rng_;
};

} // namespace rys::fuzz
