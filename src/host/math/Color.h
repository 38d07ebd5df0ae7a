/*
 * Holds a colour as four floats and offers named colours, blending and channelwise arithmetic.
 * Alpha takes part in the arithmetic like any other channel, so sums and scaled colours may need
 * WithAlpha afterwards. Comparison is delegated to Vector4, and the compound operators are built
 * on the plain ones. Results may leave 0..1; limiting them is up to the conversions, such as the
 * one to Color32.
 */
#pragma once

#include <optional>
#include <string_view>

#include "host/math/Vector4.h"

namespace Host {

/// A colour with channels that are nominally 0..1 and are never clamped. The default is transparent black.
struct UE_SCRIPT UE_RECORD Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    // Alpha defaults to 1 here, whereas a default-constructed colour has alpha 0.
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    // Explicit, so that a plain vector does not turn into a colour unnoticed.
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    // Equal to a default-constructed colour. The named colours below leave alpha out and are
    // therefore opaque.
    UE_PROPERTY static constexpr Color Clear() { return {0, 0, 0, 0}; }
    UE_PROPERTY static constexpr Color Black() { return {0, 0, 0}; }
    UE_PROPERTY static constexpr Color White() { return {1, 1, 1}; }
    UE_PROPERTY static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    UE_PROPERTY static constexpr Color Red() { return {1, 0, 0}; }
    UE_PROPERTY static constexpr Color Green() { return {0, 1, 0}; }
    UE_PROPERTY static constexpr Color Blue() { return {0, 0, 1}; }
    UE_PROPERTY static constexpr Color Yellow() { return {1, 1, 0}; }
    UE_PROPERTY static constexpr Color Cyan() { return {0, 1, 1}; }
    UE_PROPERTY static constexpr Color Magenta() { return {1, 0, 1}; }

    /// All three arguments are 0..1.
    static Color FromHSV(float hue, float saturation, float value);
    /// Reads "RRGGBB" or "RRGGBBAA", with or without a leading "#".
    UE_HIDDEN static std::optional<Color> FromHex(std::string_view text);

    // The weights add up to 1, so a grey keeps its level, while pure green gives 0.587. Alpha is
    // ignored.
    UE_PROPERTY constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Returns a copy with the colour channels unchanged; nothing is premultiplied.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    /// (hue, saturation, value), each 0..1.
    Vector3 ToHSV() const;
    /// "RRGGBBAA".
    std::string ToHex() const;
    /// The exact comparison; `==` allows for rounding.
    constexpr bool Equals(const Color& other) const { return ToVector4().Equals(other.ToVector4()); }
    /// As in "RGBA(1.000, 0.500, 0.000, 1.000)".
    std::string ToString() const;

    /// `t` is clamped to 0..1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        // Clamping keeps the result between the two ends, up to rounding.
        return LerpUnclamped(from, to, Math::Clamp01(t));
    }
    // A `t` outside 0..1 extrapolates: from 0.2 to 0.6 with `t` 1.5 gives 0.8. Alpha is blended
    // too.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }

    // Adding two opaque colours gives alpha 2, as nothing is clamped.
    constexpr Color operator+(const Color& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(const Color& other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    // Channelwise, as for a tint: white leaves the other colour unchanged, and the two alphas
    // multiply.
    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // Scales alpha as well, so halving an opaque colour also makes it half transparent.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    // A zero divisor is not caught and yields infinities or NaN.
    constexpr Color operator/(float divisor) const { return {r / divisor, g / divisor, b / divisor, a / divisor}; }
    constexpr bool operator==(const Color& other) const { return ToVector4() == other.ToVector4(); }
    // These assign the result of the plain operators, so a change there carries over to them.
    UE_HIDDEN constexpr Color& operator+=(const Color& other) { return *this = *this + other; }
    UE_HIDDEN constexpr Color& operator-=(const Color& other) { return *this = *this - other; }
    UE_HIDDEN constexpr Color& operator*=(const Color& other) { return *this = *this * other; }
    UE_HIDDEN constexpr Color& operator*=(float factor) { return *this = *this * factor; }
    /// Throws for an index outside 0..3.
    UE_HIDDEN float& operator[](int index);
    // Returns a copy of the channel, with the same range check as the writable form.
    UE_HIDDEN float operator[](int index) const;
};

// A free function, because a member operator cannot have a float on its left.
constexpr Color operator*(float factor, const Color& color) {
    return color * factor;
}

} // namespace Host
