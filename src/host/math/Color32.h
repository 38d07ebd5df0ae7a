#pragma once

#include "host/math/Color.h"

namespace Host {

/// A colour of four bytes, as pixels and vertices store it. The default is transparent black.
struct UE_SCRIPT UE_RECORD Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    /// Clamps each channel and rounds it to the nearest step.
    constexpr explicit Color32(const Color& color)
        : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

    /// From 0xRRGGBBAA.
    static constexpr Color32 FromRGBA(uint32_t packed) {
        return {uint8_t(packed >> 24), uint8_t(packed >> 16), uint8_t(packed >> 8), uint8_t(packed)};
    }
    constexpr uint32_t ToRGBA() const { return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// As in "RGBA(255, 128, 0, 255)".
    std::string ToString() const;

    /// `t` is clamped to 0..1.
    static constexpr Color32 Lerp(const Color32& from, const Color32& to, float t) {
        return Color32(Color::Lerp(from.ToColor(), to.ToColor(), t));
    }

    constexpr bool operator==(const Color32& other) const { return ToRGBA() == other.ToRGBA(); }

private:
    static constexpr uint8_t ToByte(float channel) {
        return channel > 0 ? uint8_t(Math::Min(channel, 1) * 255 + 0.5f) : 0;
    }
};

} // namespace Host
