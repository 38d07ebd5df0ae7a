/*
 * Converts colours to and from HSV, hex text and printed text, and gives indexed access to the
 * channels. Hex goes through Color32 in both directions, so it carries 8 bits per channel.
 * Printing and indexing rest on the shared Components helpers.
 */
#include "host/math/Color.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/math/Color32.h"
#include "host/math/Components.h"

namespace Host {

// All channels follow one trapezoid over the six hue sectors, each shifted by its own offset. For
// hue 0, red gets sector 5 and keeps the full value, while green (3) and blue (1) drop to value *
// (1 - saturation).
Color Color::FromHSV(float hue, float saturation, float value) {
    const auto channel = [&](float sectorOffset) {
        const float sector = Math::Repeat(sectorOffset + hue * 6, 6);
        return value - value * saturation * Math::Clamp01(Math::Min(sector, 4 - sector));
    };
    return {channel(5), channel(3), channel(1)};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const bool hasAlpha = text.size() == 8;
    const std::optional<uint64_t> value = Text::ParseHex(text);
    // The length is judged after the "#" is gone, so other lengths fail even when their digits are
    // valid.
    if (!value || (!hasAlpha && text.size() != 6))
        return std::nullopt;
    // Six digits are moved up to make room for an opaque alpha: FF8000 becomes FF8000FF.
    return Color32::FromRGBA(static_cast<uint32_t>(hasAlpha ? *value : *value << 8 | 0xFF)).ToColor();
}

Vector3 Color::ToHSV() const {
    const auto [least, most] = std::minmax({r, g, b});
    const float chroma = most - least;
    // Greys have no hue, and both divisions below need a divisor other than zero.
    if (chroma == 0 || most == 0)
        return {0, 0, most};
    float sector = 4 + (r - g) / chroma;
    if (most == r)
        sector = (g - b) / chroma;
    else if (most == g)
        sector = 2 + (b - r) / chroma;
    // The sector is negative when red is greatest and blue exceeds green. Magenta gives -1, and
    // Repeat turns -1/6 into 5/6.
    return {Math::Repeat(sector / 6, 1), chroma / most, most};
}

// The conversion to bytes clamps, so channels outside 0..1 do not survive a round trip.
std::string Color::ToHex() const {
    return fmt::format("{:08X}", Color32(*this).ToRGBA());
}

std::string Color::ToString() const {
    return "RGBA" + Components::Print({r, g, b, a}, 3);
}

float& Color::operator[](int index) {
    return *Components::Pick({&r, &g, &b, &a}, index);
}

float Color::operator[](int index) const {
    return Components::Pick({r, g, b, a}, index);
}

} // namespace Host
