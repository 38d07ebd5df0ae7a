#pragma once

#include "host/math/Vector3.h"
#include "ui/dialog/setting/DlgViewBaseSetting.h"

namespace Host {
class TextureWidget;
} // namespace Host

namespace UEDialog {

/// A window onto what the 3D-texture camera draws. It keeps the area between two markers on the screen, and the
/// texture widget under that area and cropped to it. Positions are in the world. Main thread only.
class UE_SCRIPT Dlg3DTextureViewSetting : public DlgCustomObjectSetting {
public:
    static constexpr int TEXTURE_WIDTH = 1280;
    static constexpr int TEXTURE_HEIGHT = 720;

    UE_SAVED Handle<TextureWidget> texture;
    UE_SAVED Handle<SceneObject> bottomLeft;
    UE_SAVED Handle<SceneObject> topRight;
    /// Leaves the widget's place and crop alone.
    UE_SAVED bool freeMode = false;

    void InitTexture();
    /// Keeps the markers on the screen, and in order.
    void KeepViewValide();
    /// Zero for a missing marker.
    void GetViewPoint(Out<Vector3> min, Out<Vector3> max) const;
    void KeepViewInTexture();
    /// Moves the widget under the area, and then reads its corners again. True when it was there already.
    UE_HIDDEN bool KeepViewInTexture(Vector3& minPointTexture, Vector3& maxPointTexture, const Vector3& minPointNew,
                                     const Vector3& maxPointNew, float widthTexture, float heightTexture);

protected:
    void Tick() override;
};

} // namespace UEDialog
