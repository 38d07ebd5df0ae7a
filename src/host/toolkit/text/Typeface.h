#pragma once

#include "host/math/Math.h"
#include "host/object/Ref.h"

#include <optional>

namespace Host {

class Texture;

struct GlyphImage {
    /// Relative to the pen on the baseline, y up, in the label's units.
    Rect quad;
    /// Its least corner belongs to the quad's bottom left.
    Rect uv;
};

/// What a label needs of a font of either kind. Sizes are in the label's units. Main thread only.
class Typeface {
public:
    virtual ~Typeface() = default;

    virtual float Advance(char32_t code, int size, bool bold) = 0;
    /// From the top of a line to its baseline.
    virtual float Ascent(int size) = 0;
    /// None for a blank glyph. `density` is the number of screen pixels that one unit covers.
    virtual std::optional<GlyphImage> Image(char32_t code, int size, bool bold, float density) = 0;
    /// A point of the texture that is opaque, for underlines.
    virtual Vector2 SolidUV() = 0;
    virtual Ref<Texture> GlyphTexture() = 0;
};

} // namespace Host
