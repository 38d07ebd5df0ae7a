#pragma once

#include "host/math/Color.h"
#include "host/object/List.h"

namespace Host {

struct UE_SCRIPT UE_RECORD ColorStop {
    /// Its alpha is not used.
    Color color = Color::White();
    float time = 0;
};

struct UE_SCRIPT UE_RECORD AlphaStop {
    float alpha = 1;
    float time = 0;
};

/// A colour over the times 0..1. Colour and alpha have separate stops, each in ascending time, and hold their end
/// values. Without stops it is opaque white.
struct UE_SCRIPT UE_RECORD Gradient {
    List<ColorStop> colors;
    List<AlphaStop> alphas;

    static Gradient Between(const Color& from, const Color& to);
    Color Evaluate(float time) const;
};

} // namespace Host
