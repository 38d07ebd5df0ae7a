#pragma once

#include "host/toolkit/widget/Atlas.h"
#include "host/toolkit/widget/UIBasicSprite.h"

namespace Host {

/// Shows one picture of an atlas. Without the atlas or the picture it shows nothing. Main thread only.
class UE_SCRIPT AtlasSprite : public UIBasicSprite {
public:
    /// For plates that float over characters in the scene: drawn with a shader that writes depth.
    UE_SAVED bool usedForHeadDialog = false;

    UE_PROPERTY Handle<Atlas> CurrentAtlas() const { return mAtlas; }
    UE_PROPERTY void CurrentAtlas(const Handle<Atlas>& atlas);
    UE_PROPERTY const std::string& SpriteName() const { return mSpriteName; }
    UE_PROPERTY void SpriteName(const std::string& name);
    /// Null without the atlas or the picture.
    UE_HIDDEN const SpriteRecord* Record() const;

    UE_PROPERTY bool ApplyGradient() const { return mApplyGradient; }
    UE_PROPERTY void ApplyGradient(bool apply);
    UE_PROPERTY bool GradientHorizontal() const { return mGradientHorizontal; }
    UE_PROPERTY void GradientHorizontal(bool horizontal);
    UE_PROPERTY Color GradientTop() const { return mGradientTop; }
    UE_PROPERTY void GradientTop(const Color& color);
    UE_PROPERTY Color GradientBottom() const { return mGradientBottom; }
    UE_PROPERTY void GradientBottom(const Color& color);

    UE_PROPERTY Ref<Texture> MainTexture() const override;
    UE_PROPERTY Vector4 Border() const override;
    UE_PROPERTY Vector4 DrawingArea() const override;
    UE_PROPERTY float pixelSize() const override;

protected:
    void OnFill(WidgetGeometry& geometry) override;
    Ref<Material> PictureMaterial() const override;
    Vector2 PictureSize() const override;
    const char* DefaultShaderName() const override;

private:
    UE_SAVED Handle<Atlas> mAtlas;
    UE_SAVED std::string mSpriteName;
};

} // namespace Host
