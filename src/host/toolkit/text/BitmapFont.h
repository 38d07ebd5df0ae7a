#pragma once

#include "host/object/Basics.h"
#include "host/object/Component.h"
#include "host/toolkit/text/Typeface.h"

#include <unordered_map>

namespace Host {

/// One character of a bitmap font, in pixels from the texture's top left.
struct UE_SCRIPT UE_RECORD BitmapGlyph {
    /// The Unicode code point.
    int code = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// From the pen to the picture's left edge, and from the line's top down to the picture's.
    int offsetX = 0;
    int offsetY = 0;
    int advance = 0;
};

/// A font of painted glyphs, scaled to the label's font size. Characters that it lacks take no room. It sits on the
/// root of a template, which must stay loaded while labels use it. Main thread only.
class UE_SCRIPT BitmapFont : public Component, public Typeface {
public:
    UE_SAVED Ref<Texture> texture;
    /// The font size at which the glyphs show unscaled, and their baseline's distance from the line's top.
    UE_SAVED int size = 16;
    UE_SAVED int baseline = 13;

    UE_PROPERTY const List<BitmapGlyph>& Glyphs() const { return mGlyphs; }
    UE_PROPERTY void Glyphs(const List<BitmapGlyph>& glyphs);

    UE_HIDDEN float Advance(char32_t code, int fontSize, bool bold) override;
    UE_HIDDEN float Ascent(int fontSize) override;
    UE_HIDDEN std::optional<GlyphImage> Image(char32_t code, int fontSize, bool bold, float density) override;
    UE_HIDDEN Vector2 SolidUV() override;
    Ref<Texture> GlyphTexture() override { return texture; }

private:
    const BitmapGlyph* FindGlyph(char32_t code);
    float ScaleFor(int fontSize) const;

    UE_SAVED List<BitmapGlyph> mGlyphs;
    std::unordered_map<char32_t, int> mIndices;
};

} // namespace Host
