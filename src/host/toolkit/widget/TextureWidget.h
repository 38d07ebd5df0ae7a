#pragma once

#include "host/toolkit/widget/UIBasicSprite.h"

namespace Host {

/// Shows a texture, or a part of one. Without a texture it shows nothing. Main thread only.
class UE_SCRIPT TextureWidget : public UIBasicSprite {
public:
    /// The texture given to it, or else its material's.
    UE_PROPERTY Ref<Texture> MainTexture() const override;
    UE_PROPERTY void MainTexture(const Ref<Texture>& texture);
    /// The part that is shown; (0, 0, 1, 1) is the whole.
    UE_PROPERTY Rect UvRect() const { return mUvRect; }
    UE_PROPERTY void UvRect(const Rect& rect);
    UE_PROPERTY Vector4 Border() const override { return mBorder; }
    UE_PROPERTY void Border(const Vector4& border);

protected:
    void OnFill(WidgetGeometry& geometry) override;
    Vector2 PictureSize() const override;

private:
    UE_SAVED Ref<Texture> mTexture;
    UE_SAVED Rect mUvRect{0, 0, 1, 1};
    UE_SAVED Vector4 mBorder;
};

} // namespace Host
