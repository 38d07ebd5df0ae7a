#pragma once

#include "core/Prelude.h"
#include "host/math/Color32.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"
#include "ui/dialog/UITypes.h"

namespace Host {
class Camera;
class RenderTexture;
class ScreenAnchor;
class Widget;
} // namespace Host

namespace RUDavado {
class MonoCameraShakeComponent;
}

namespace UEDialog {

class UEDlgObjectBase;
class UEDlgPanel;

/// The root of the interface. It owns the UI cameras and the places where dialogs live and are parked, deals out their
/// depths, and ticks everything in the interface in a fixed order. It lives for the whole run. Main thread only.
class UE_SCRIPT DlgRoot : public Behaviour {
public:
    static constexpr Color32 TEXTURE_3D_CAMERA_BG_COLOR{0, 0, 0, 254};
    static constexpr Vector3 CAMERA_3D_TEXTURE_LOCAL_POS{1024, 1024, -2600};
    static constexpr Vector3 CAMERA_3D_LOCAL_POS{0, 0, -668};
    static constexpr Vector3 CLOSE_PARENT_POS{0, 10000, 0};
    static constexpr Vector3 HIDE_PARENT_POS{0, 10000, 0};
    static constexpr float CAMERA_3D_TEXTURE_FIELD_OF_VIEW = 20;
    static constexpr float CAMERA_3D_FIELD_OF_VIEW = 60;
    static constexpr float CAMERA_2D_FIELD_OF_VIEW = 60;
    static constexpr int CAMERA_3D_TEXTURE_DEPTH = -2;
    static constexpr int UI_STANDARD_WIDTH = 1280;
    static constexpr int UI_STANDARD_HEIGHT = 720;
    static constexpr float UI_STANDARD_WH_RATIO = 1280.f / 720;

    UE_SAVED Handle<Camera> Camera2D;
    UE_SAVED Handle<Camera> Camera3D;
    UE_SAVED Handle<Camera> Camera2DTop;
    UE_SAVED Handle<Camera> Camera3DTop;
    /// Draws models into the texture that the 3D texture views show.
    UE_SAVED Handle<Camera> Camera3DTexture;

    /// The one in the scene, or else a new one.
    UE_PROPERTY static Handle<DlgRoot> Instance();
    static Handle<DlgRoot> CretateInstance();
    static Handle<DlgRoot> CreateRoot();
    static Handle<Camera> CreateUICamera(const Handle<DlgRoot>& dlgRoot, const std::string& name, bool is2D,
                                         bool withUICamera, bool isTexture = false);
    void Init();
    void SetUICamera(const Handle<Camera>& camera, DlgCamLayer depth);
    void EnableRoot(bool isEnable);

    // Cameras and layers. A value outside `DlgCamLayer` has no camera, the layer -1 and the mask -1.
    Handle<Camera> GetCameraByLayer(DlgCamLayer layer) const;
    List<Handle<Camera>> GetUICameras() const { return mUICameras; }
    void EnableCamera(DlgCamLayer layer, bool isEanble);
    static int GetLayerByCamLayer(DlgCamLayer cameraLayer);
    static int GetLayerMaskByCamLayer(DlgCamLayer cameraLayer);
    static int Get3DTextureLayerMask();
    int GetUILayerMask() const;
    static bool IsLayerInCamLayer(int objLayer, DlgCamLayer cameraLayer);
    /// Hands the control's objects to that camera, and switches it on.
    static void SetViewByCamera(const Ref<UEDlgObjectBase>& ui, DlgCamLayer cameraLayer);

    void Reset3DTextureCam();
    void Set3DViewCamera(const Handle<Camera>& camera, int depth);
    void Enable3DTextureCamera(bool isEanble);
    /// The camera runs exactly while it has a target.
    void Set3DTextureCameraTarget(const Ref<RenderTexture>& targetTexture);

    // Where dialogs live
    static Handle<SceneObject> CreateDlgPanel(const Ref<HostObject>& uiPrefab);
    /// Parks a closed dialog, or brings it back.
    void SetDlgDestory(const Ref<UEDlgPanel>& dlgPanel, bool isDestory);
    /// Parks a hidden dialog, or brings it back.
    void SetDlgHide(const Ref<UEDlgPanel>& dlgPanel, bool isHide);
    /// True when a parking place has been activated, so that parking alone does not stop a dialog's ticks.
    bool NeedControlUpdate() const;
    Handle<SceneObject> GetEffectPoolParent() const { return mEffectPool; }

    // Depth bands
    /// Puts the dialog above the others that are shown in the band.
    void SetUIDepth(const Ref<UEDlgPanel>& dlgPanel, UIDepthType depthType);
    void GetEdgeDepth(const Ref<UEDlgPanel>& butPanel, UIDepthType curDepth, Out<int> maxDepth,
                      Out<int> minDepth) const;
    int GetNextDepth(int maxDepth, UIDepthType depthType) const;
    /// Where the band ends. `Toppest` has no end, and answers itself.
    UIDepthType GetNextDepthType(UIDepthType curDepth) const;
    bool IsInCurrentDepth(int panelDepth, UIDepthType curDepthType) const;

    void ChangeLayerOnShowDlg(const Ref<UEDlgPanel>& panel);
    void ChangeLayerOnHideDlg(const Ref<UEDlgPanel>& panel);
    /// Leaves on only the cameras that a shown dialog needs, and the 2D one.
    void SetShowCamera(const Ref<UEDlgPanel>& butPanel, const Ref<UEDlgPanel>& includePanel);
    bool ExistTopPanel(const List<Ref<UEDlgPanel>>& panels) const;
    bool ExistAnyTop() const;
    bool ExistNormalTop() const;
    List<Ref<UEDlgPanel>> GetNormalTopDlgs() const;

    // The two widgets that span the safe area, to which the dialogs' anchors are tied
    void InitAnchorWidgets();
    Handle<Widget> InitAnchorWidget(bool isHorizontal);
    void SetAnchorWidgetSize(const Handle<Widget>& anchorWidget, bool isHorizontal);
    void ResetAnchorWidgetSize();
    void SetUIAnchorTarget(const Handle<ScreenAnchor>& uiAnchor);

    /// `time` and `period` are milliseconds.
    void Shake2DCam(uint32_t time, uint32_t period, int mode, float amplitude, float weakvalue, bool loop, bool bshake);
    void StopCamShake();

    /// For looking at a dialog without a scene behind it.
    void SetTestCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    Handle<SceneObject> CreateInactiveChild(const std::string& name, const Vector3& position) const;
    void Park(const Ref<UEDlgPanel>& dlgPanel, const Handle<SceneObject>& place, bool isParked);
    void OnScreenResize();

    static inline Handle<DlgRoot> msInstance;

    UE_SAVED Handle<SceneObject> mUIParent;
    UE_SAVED Handle<SceneObject> mCloseParent;
    UE_SAVED Handle<SceneObject> mHideParent;
    UE_SAVED Handle<SceneObject> mEffectPool;
    /// By `DlgCamLayer`, less one.
    UE_SAVED List<Handle<Camera>> mUICameras;
    Handle<Widget> mHorizontalAnchorWidget;
    Handle<Widget> mVerticalAnchorWidget;
    Handle<MonoCameraShakeComponent> shakeComponent;
};

/// Tells editing tools which screen to outline around a camera. It does nothing in the client.
class ShowScreenInEditor : public Behaviour {
public:
    UE_SAVED int screenWidth = DlgRoot::UI_STANDARD_WIDTH;
    UE_SAVED int screenHeight = DlgRoot::UI_STANDARD_HEIGHT;
    UE_SAVED Color screenColor = Color::Black();
};

} // namespace UEDialog
