#pragma once

#include "host/object/Asset.h"
#include "host/toolkit/widget/UIBasicSprite.h"

namespace Host {

/// A picture that is an asset of its own: a part of a texture with a nine-slice border.
class UE_SCRIPT SpriteImage : public Asset {
public:
    UE_SAVED Ref<Texture> texture;
    /// In pixels from the texture's bottom left. Without a size it is the whole texture.
    UE_SAVED Rect area;
    /// (left, bottom, right, top) in pixels.
    UE_SAVED Vector4 border;
    /// How many units one pixel covers.
    UE_SAVED float pixelSize = 1;

    UE_PROPERTY Rect PixelArea() const;
};

/// Shows a `SpriteImage`. Main thread only.
class UE_SCRIPT ImageSprite : public UIBasicSprite {
public:
    UE_PROPERTY const Ref<SpriteImage>& Image() const { return mImage; }
    UE_PROPERTY void Image(const Ref<SpriteImage>& image);

    UE_PROPERTY Ref<Texture> MainTexture() const override;
    UE_PROPERTY Vector4 Border() const override;
    UE_PROPERTY float pixelSize() const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    Vector2 PictureSize() const override;

private:
    UE_SAVED Ref<SpriteImage> mImage;
};

} // namespace Host
