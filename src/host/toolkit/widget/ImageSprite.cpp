/*
 * Draws a picture asset through the shared sprite fill, with empty defaults while no image is set.
 * `PixelArea` settles the region for both the picture's size and its quads.
 */
#include "host/toolkit/widget/ImageSprite.h"

#include "host/render/Texture.h"

namespace Host {

Rect SpriteImage::PixelArea() const {
    if ((area.width > 0 && area.height > 0) || !texture)
        return area;
    return {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
}

void ImageSprite::Image(const Ref<SpriteImage>& image) {
    mImage = image;
    MarkAsChanged();
}

Ref<Texture> ImageSprite::MainTexture() const {
    return mImage ? mImage->texture : nullptr;
}

Vector4 ImageSprite::Border() const {
    return mImage ? mImage->border : Vector4();
}

float ImageSprite::pixelSize() const {
    return mImage && mImage->pixelSize > 0 ? mImage->pixelSize : 1;
}

Vector2 ImageSprite::PictureSize() const {
    return mImage ? mImage->PixelArea().Size() : Vector2();
}

void ImageSprite::OnFill(WidgetGeometry& geometry) {
    // A texture can only have come from `mImage`, so the image is not null here.
    if (const Ref<Texture> texture = MainTexture())
        FillFromPixels(geometry, *texture, mImage->PixelArea());
}

} // namespace Host
