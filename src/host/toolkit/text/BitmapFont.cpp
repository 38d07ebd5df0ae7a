/*
 * Looks up painted glyphs by character and scales their pixel records to the wanted font size.
 * `Advance`, `Image` and `SolidUV` go through the index that `FindGlyph` builds on first use, and
 * setting the glyph list drops that index. The bold flag and the density change nothing here.
 */
#include "host/toolkit/text/BitmapFont.h"

#include "host/render/Texture.h"

namespace Host {

void BitmapFont::Glyphs(const List<BitmapGlyph>& glyphs) {
    mGlyphs = glyphs;
    mIndices.clear();
}

const BitmapGlyph* BitmapFont::FindGlyph(char32_t code) {
    if (mIndices.empty()) {
        // The first of several glyphs with the same code wins, since `try_emplace` keeps what is
        // there.
        for (int i = 0; i < mGlyphs.Count(); ++i)
            mIndices.try_emplace(static_cast<char32_t>(mGlyphs[i].code), i);
    }
    const auto found = mIndices.find(code);
    return found == mIndices.end() ? nullptr : &mGlyphs[found->second];
}

float BitmapFont::ScaleFor(int fontSize) const {
    return static_cast<float>(fontSize) / static_cast<float>(Math::Max(size, 1));
}

float BitmapFont::Advance(char32_t code, int fontSize, bool) {
    const BitmapGlyph* glyph = FindGlyph(code);
    return glyph ? static_cast<float>(glyph->advance) * ScaleFor(fontSize) : 0;
}

float BitmapFont::Ascent(int fontSize) {
    return static_cast<float>(baseline) * ScaleFor(fontSize);
}

std::optional<GlyphImage> BitmapFont::Image(char32_t code, int fontSize, bool, float) {
    const BitmapGlyph* glyph = FindGlyph(code);
    if (!glyph || !texture || glyph->width <= 0 || glyph->height <= 0)
        return std::nullopt;
    const Vector2 extent(static_cast<float>(glyph->width), static_cast<float>(glyph->height));
    // Records count down from the top but results count up: with baseline 13, offset 3 and height
    // 10 the picture starts right on the baseline, and in a texture 256 high a glyph at y 20
    // starts at 226.
    const Vector2 fromPen(static_cast<float>(glyph->offsetX),
                          static_cast<float>(baseline) - static_cast<float>(glyph->offsetY) - extent.y);
    const Vector2 inTexture(static_cast<float>(glyph->x),
                            static_cast<float>(texture->Height()) - static_cast<float>(glyph->y) - extent.y);
    const Vector2 texel(1.0f / static_cast<float>(texture->Width()), 1.0f / static_cast<float>(texture->Height()));
    return GlyphImage{{fromPen * ScaleFor(fontSize), extent * ScaleFor(fontSize)},
                      {Vector2::Scale(inTexture, texel), Vector2::Scale(extent, texel)}};
}

Vector2 BitmapFont::SolidUV() {
    for (const char32_t stroke : {U'_', U'-', U'1'}) {
        if (const std::optional<GlyphImage> image = Image(stroke, size, false, 1))
            return image->uv.Center();
    }
    return {};
}

} // namespace Host
