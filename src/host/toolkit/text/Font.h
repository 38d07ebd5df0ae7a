#pragma once

#include "host/object/Asset.h"
#include "host/object/Basics.h"
#include "host/toolkit/text/Typeface.h"

#include <memory>

namespace Host {

/// An outline font (".ttf", ".otf", ".ttc"). Glyphs are drawn into one growing texture when they are first shown, at
/// the size that they have on the screen. Main thread only.
class UE_SCRIPT Font : public Asset, public Typeface {
public:
    /// Throws for a file that is no font.
    UE_HIDDEN explicit Font(Bytes file);
    ~Font() override;

    /// The device's own font, which labels without a font use. Null when the device has none.
    UE_PROPERTY static Ref<Font> System();
    bool HasGlyph(int code) const;

    UE_HIDDEN float Advance(char32_t code, int size, bool bold) override;
    UE_HIDDEN float Ascent(int size) override;
    UE_HIDDEN std::optional<GlyphImage> Image(char32_t code, int size, bool bold, float density) override;
    UE_HIDDEN Vector2 SolidUV() override;
    Ref<Texture> GlyphTexture() override { return mTexture; }

    /// Grows whenever the texture of any font is laid out anew, which spoils the UVs handed out before.
    UE_HIDDEN static uint32_t SheetVersion() { return sSheetVersion; }

protected:
    void OnUnload() override;

private:
    struct Face;
    struct Raster;

    Raster Rasterise(char32_t code, int pixelSize, bool bold);
    void UploadSheet();
    void SpoilLabels();

    static inline uint32_t sSheetVersion = 0;

    std::unique_ptr<Face> mFace;
    Ref<Texture> mTexture;
};

} // namespace Host
