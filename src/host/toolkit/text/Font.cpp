/*
 * Rasterises outline glyphs with FreeType on demand and keeps them in one sheet per font, whose
 * coverage becomes the alpha of a white texture. `Image` looks a glyph up by character, pixel size
 * and weight, and `Rasterise` draws and places it on a miss. When the sheet is restarted or
 * changes size, earlier texture coordinates stop fitting, so `SpoilLabels` marks the labels that
 * show this texture. Advances are cached apart from the pictures and need no sheet. After
 * `OnUnload` the face is gone, and nothing that reads it may be called.
 */
#include "host/toolkit/text/Font.h"

#include "host/asset/Importer.h"
#include "host/object/FrameLoop.h"
#include "host/render/Texture.h"
#include "host/system/FileIo.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/text/GlyphSheet.h"
#include "host/toolkit/text/Label.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

namespace Host {
namespace {

/// Larger text is drawn from a magnified bitmap.
constexpr int kLargestPixelSize = 256;
/// How much wider bold strokes are, as a share of the font size.
constexpr float kBoldWeight = 1.0f / 24;
// FreeType outline coordinates are 64ths of a pixel.
constexpr FT_Pos kSubpixels = 64;

constexpr const char* kSystemFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

std::optional<Ref<Font>>& SystemFont() {
    // Empty means not tried yet; a null reference inside means that no path gave a font, which
    // `System` returns without searching the disk again.
    static std::optional<Ref<Font>> font;
    return font;
}

Ref<Font> LoadSystemFont() {
    for (const char* path : kSystemFonts) {
        std::optional<Bytes> contents = ReadWholeFile(path);
        if (!contents)
            continue;
        Ref<Font> font;
        if (Log::Guard(path, [&] { font = New<Font>(std::move(*contents)); })) {
            font->Name("System");
            return font;
        }
    }
    return nullptr;
}

const FrameHook kForgetSystemFont(FramePhase::Shutdown, [] { SystemFont().reset(); });

const Importer kImporter({".ttf", ".otf", ".ttc"}, [](AssetFile& file) -> AssetBuilder {
    return [contents = std::move(file.Contents())](AssetLinker&) mutable { return New<Font>(std::move(contents)); };
});

} // namespace

/// A glyph's place in the sheet, and the offset of its bottom left from the pen, in pixels.
struct Font::Raster {
    GlyphSheet::Spot spot;
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
};

struct Font::Face {
    Bytes file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    GlyphSheet sheet;
    /// In font sizes.
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<uint64_t, Raster> rasters;

    // `FT_Done_FreeType` also frees the face, which reads from `file` without a copy. The
    // destructor's body runs before the members go, so the bytes outlive the face.
    ~Face() { FT_Done_FreeType(library); }
};

Font::Font(Bytes file) : mFace(std::make_unique<Face>()) {
    mFace->file = std::move(file);
    if (FT_Init_FreeType(&mFace->library) != 0 ||
        FT_New_Memory_Face(mFace->library, mFace->file.data(), mFace->file.Count(), 0, &mFace->face) != 0 ||
        !FT_IS_SCALABLE(mFace->face) || mFace->face->units_per_EM == 0)
        throw Error("the file is not an outline font");
    mTexture = New<Texture>(GlyphSheet::kFirstSide, GlyphSheet::kFirstSide, TextureFormat::Alpha8);
    mTexture->wrap = TextureWrap::Clamp;
    UploadSheet();
}

Font::~Font() = default;

Ref<Font> Font::System() {
    std::optional<Ref<Font>>& font = SystemFont();
    // Whoever unloads a label's font may have unloaded this one.
    if (!font || (font->GetStored() && !*font))
        font = LoadSystemFont();
    return *font;
}

bool Font::HasGlyph(int code) const {
    return FT_Get_Char_Index(mFace->face, static_cast<FT_ULong>(code)) != 0;
}

float Font::Advance(char32_t code, int size, bool bold) {
    const auto [entry, isNew] = mFace->advances.try_emplace(code, 0.0f);
    if (FT_Fixed units = 0; isNew) {
        FT_Get_Advance(mFace->face, FT_Get_Char_Index(mFace->face, code), FT_LOAD_NO_SCALE, &units);
        // Storing shares of the font size lets one entry serve all sizes. An advance of 1139 units
        // at 2048 per em is 0.556, so size 20 gives 11, and 12 in bold.
        entry->second = static_cast<float>(units) / mFace->face->units_per_EM;
    }
    return Math::Round((entry->second + (bold ? kBoldWeight : 0)) * static_cast<float>(size));
}

float Font::Ascent(int size) {
    const float above = mFace->face->ascender;
    // `descender` is usually negative, so the subtraction adds the depth. With 1900 and -500 the
    // share is 0.79 + 0.04, which puts the baseline of size 20 at 17.
    const float total = above - static_cast<float>(mFace->face->descender);
    // Fonts leave more room below the baseline than their glyphs need in a line that is one font size tall.
    const float share = total > 0 ? Math::Clamp(above / total + 0.04f, 0.7f, 0.88f) : 0.8f;
    return Math::Round(share * static_cast<float>(size));
}

std::optional<GlyphImage> Font::Image(char32_t code, int size, bool bold, float density) {
    const int wantedSize = Math::Max(Math::RoundToInt(static_cast<float>(size) * density), 1);
    const int pixelSize = Math::Min(wantedSize, kLargestPixelSize);
    const uint64_t key = uint64_t{code} << 32 | static_cast<uint64_t>(pixelSize) << 1 | (bold ? 1 : 0);
    auto found = mFace->rasters.find(key);
    // `Rasterise` may clear the map, so its result is inserted only afterwards. Glyphs without a
    // picture are stored too, which saves drawing them again at the next call.
    if (found == mFace->rasters.end())
        found = mFace->rasters.emplace(key, Rasterise(code, pixelSize, bold)).first;
    const Raster& raster = found->second;
    if (raster.width == 0)
        return std::nullopt;

    // One clear pixel all round lets the edges fade when the text is scaled.
    const auto framed = [&](int x, int y, float scale) {
        return Rect(static_cast<float>(x - 1) * scale, static_cast<float>(y - 1) * scale,
                    static_cast<float>(raster.width + 2) * scale, static_cast<float>(raster.height + 2) * scale);
    };
    // Size 200 at density 2 wants 400 pixels but is drawn at 256, so each pixel covers 400 / 256 /
    // 2 = 0.78 units.
    const float unitsPerPixel = static_cast<float>(wantedSize) / static_cast<float>(pixelSize) / density;
    return GlyphImage{framed(raster.left, raster.bottom, unitsPerPixel),
                      framed(raster.spot.x, raster.spot.y, 1.0f / static_cast<float>(mFace->sheet.Side()))};
}

Vector2 Font::SolidUV() {
    return Vector2::One() * (0.5f * GlyphSheet::kSolidSide / static_cast<float>(mFace->sheet.Side()));
}

Font::Raster Font::Rasterise(char32_t code, int pixelSize, bool bold) {
    const FT_Face face = mFace->face;
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0 ||
        FT_Load_Char(face, code, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return {};
    if (bold) {
        // At 24 pixels this is 64, one pixel of extra width, and a third of that in height.
        const auto weight = static_cast<FT_Pos>(static_cast<float>(pixelSize * kSubpixels) * kBoldWeight);
        FT_Outline_EmboldenXY(&face->glyph->outline, weight, weight / 3);
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // A blank such as a space, or a glyph over 512 pixels on a side, yields a raster of width 0,
    // which `Image` reports as no picture.
    if (width == 0 || height == 0 || Math::Max(width, height) > 2 * kLargestPixelSize)
        return {};

    GlyphSheet& sheet = mFace->sheet;
    std::optional<GlyphSheet::Spot> spot = sheet.Place(bitmap.buffer, width, height, bitmap.pitch);
    const bool full = !spot;
    if (full) {
        // Starting over drops the glyphs that no label shows any more.
        sheet.Reset(sheet.Side());
        // Kept entries would point at spots that new glyphs overwrite.
        mFace->rasters.clear();
        spot = sheet.Place(bitmap.buffer, width, height, bitmap.pitch);
    }
    // Coordinates are shares of the side, so a new side shifts them and calls for the whole
    // texture. Otherwise only the new glyph's block is uploaded.
    if (full || sheet.Side() != mTexture->Width()) {
        UploadSheet();
        SpoilLabels();
    } else {
        List<Color32> block;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column)
                block.Add({255, 255, 255, sheet.Pixels()[(spot->y + row) * sheet.Side() + spot->x + column]});
        }
        mTexture->SetBlock(spot->x, spot->y, width, height, block);
    }
    return {spot.value(), width, height, face->glyph->bitmap_left, face->glyph->bitmap_top - height};
}

void Font::UploadSheet() {
    const GlyphSheet& sheet = mFace->sheet;
    Picture picture(sheet.Side(), sheet.Side());
    std::ranges::transform(sheet.Pixels(), picture.pixels.begin(),
                           [](uint8_t coverage) { return Color32(255, 255, 255, coverage); });
    mTexture->SetPicture(std::move(picture));
}

void Font::SpoilLabels() {
    ++sSheetVersion;
    LiveList<Label>::Instance().ForEach([this](Label& label) {
        if (label.MainTexture() == mTexture)
            label.MarkAsChanged();
    });
}

void Font::OnUnload() {
    // The labels are found by comparing with `mTexture`, so this has to run before it is cleared.
    SpoilLabels();
    mFace.reset();
    mTexture = nullptr;
}

} // namespace Host
