// Members of known, realistic values for the calculation tests.
#pragma once

#include <string>
#include <utility>

#include "model/rys_type.h"

namespace rys {

// The timber of a sample member: Fb/3, Fs/3 and E in kg/cm², and the
// long-term effective modulus in %.
struct SampleTimber {
    float fbo, fso, eo, effEoLong;
};
inline constexpr SampleTimber BeimatsuLike{95.0f, 9.0f, 100000.0f, 50};
inline constexpr SampleTimber SugiLike{74.0f, 6.0f, 70000.0f, 100};

// A rectangular simple beam of the timber, the short-term modulus and the
// whole section effective, the moment at mid-span; no load rows.
inline BeamRecord SampleRectangle(std::string name, float width, float depth, float span,
                                  const SampleTimber& timber = BeimatsuLike) {
    BeamRecord b;
    b.Name = std::move(name);
    b.Width = width;
    b.Depth = depth;
    b.Span = span;
    b.Fbo = timber.fbo;
    b.Fso = timber.fso;
    b.Eo = timber.eo;
    b.EffEoLong = timber.effEoLong;
    b.EffEoShort = 100;
    b.EffZ = 100;
    b.EffA = 100;
    b.Cf = 1;
    b.Cb = 1;
    b.SectionShape = ShapeRectangle;
    b.ShapeFactor = 1.5f;
    b.Support = SupportSimple;
    b.CalcPos = span / 2;
    return b;
}

// Adds a row of a uniform area load of w t/m² over the whole span, 1 m wide:
// w t/m.
inline void AddWholeSpanLoad(BeamRecord& b, float w, LoadCaseKind loadCase = LoadCaseNone) {
    const auto i = static_cast<size_t>(b.LoadCount++);
    b.LoadType[i] = LoadUniform;
    b.LoadValue[i] = w;
    b.LoadLen[i] = {0.0f, b.Span, 0.0f, 0.0f};
    b.LoadHeight[i] = 1.0f;
    b.LoadCase[i] = loadCase;
}

} // namespace rys
