#pragma once

#include "host/render/Texture.h"
#include "ui/control/UEDlgCustomObject.h"

namespace Host {
class RenderTexture;
class TextureWidget;
} // namespace Host

namespace UEDialog {

class Dlg3DTextureViewSetting;
class UEDlgTexture;

/// Shows 3D content in a dialog. All views share one render texture and one camera, which exist and run from the
/// first view's initialisation to the last one's release. Main thread only.
class UE_SCRIPT UEDlg3DTextureView : public UEDlgCustomObject {
public:
    using UEDlgCustomObject::UEDlgCustomObject;

    // Made after the script's own create hook has run.
    Ref<UEDlgTexture> texture;
    Ref<UEDlgGameObject> bottomLeft;
    Ref<UEDlgGameObject> topRight;

    void OnCreate() override;
    void OnInit() override;
    UE_HIDDEN void OnScreenSizeChanged() override;

    // These apply to the next render texture that is made.
    static void SetAntiAliasingLevel(int level) { msAntiAliasingLevel = level; }
    static void SetDepthBuffer(int depth) { msDepthBuffer = depth; }
    static void SetTextureSizeScale(float scale) { msTextureSizeScale = scale; }
    /// A format that cannot be drawn into gives way to the default.
    static void SetTextureFormat(TextureFormat format);

    /// Forgets the views, and puts the four settings back. For shutdown.
    UE_HIDDEN static void ResetShared();

protected:
    void OnRelease() override;

private:
    Handle<Dlg3DTextureViewSetting> mSetting() const;
    Handle<TextureWidget> ShownWidget() const;
    void CreateNewRendererTexture();
    static void ReleaseRendererTexture();

    static inline Ref<RenderTexture> msRendererTexture;
    /// Initialised, and not yet released.
    static inline List<Weak<UEDlg3DTextureView>> msTextureViews;
    static inline int msAntiAliasingLevel = 1;
    static inline int msDepthBuffer = 24;
    static inline TextureFormat msTextureFormat = TextureFormat::Rgba8;
    static inline float msTextureSizeScale = 1;
};

} // namespace UEDialog
