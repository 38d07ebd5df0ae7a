/*
 * Draws a texture, or the part of it that `mUvRect` selects, through the shared sprite fill, and
 * marks the widget as changed when a setter alters the picture.
 */
#include "host/toolkit/widget/TextureWidget.h"

#include "host/render/Texture.h"

namespace Host {

Ref<Texture> TextureWidget::MainTexture() const {
    return mTexture ? mTexture : Widget::MainTexture();
}

void TextureWidget::MainTexture(const Ref<Texture>& texture) {
    mTexture = texture;
    MarkAsChanged();
}

void TextureWidget::UvRect(const Rect& rect) {
    if (std::exchange(mUvRect, rect) != rect)
        MarkAsChanged();
}

void TextureWidget::Border(const Vector4& border) {
    if (std::exchange(mBorder, border) != border)
        MarkAsChanged();
}

Vector2 TextureWidget::PictureSize() const {
    const Ref<Texture> texture = MainTexture();
    return texture ? Vector2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height())) : Vector2();
}

void TextureWidget::OnFill(WidgetGeometry& geometry) {
    const Ref<Texture> texture = MainTexture();
    if (!texture)
        return;
    // `FillFromPixels` takes pixels, as the border is in pixels too. The UV rect (0.5, 0, 0.5, 1)
    // of a 200 by 100 texture becomes (100, 0, 100, 100).
    const Vector2 size = PictureSize();
    FillFromPixels(geometry, *texture,
                   {Vector2::Scale(mUvRect.Position(), size), Vector2::Scale(mUvRect.Size(), size)});
}

} // namespace Host
