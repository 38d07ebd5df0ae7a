/*
 * Builds the interface's object tree, with its cameras and parking places, and then runs it.
 * Instance supplies the root, and Init fills the camera list on which the layer calls depend.
 * Showing a dialog settles its depth, then its layer, then which cameras are on; hiding it only
 * works out the cameras again. Update and LateUpdate drive the interface's components in a set
 * order. When the screen changes size, two anchor widgets are measured and placed anew for the
 * dialog anchors that use them as containers.
 */
#include "ui/dialog/DlgRoot.h"

#include "attack/shake/MonoCameraShakeComponent.h"
#include "core/UEGameObjectUtil.h"
#include "host/gesture/GestureRecognizer.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/system/Screen.h"
#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/tween/TweenPlayer.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/control/BindWithTransform.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIAdapter.h"
#include "ui/dialog/UIManager.h"
#include "ui/dialog/setting/DlgObjectSetting.h"
#include "ui/effect/UIEffectNode.h"
#include "ui/effect/touch/UITouchDragMove.h"
#include "ui/effect/view3d/UI3DController.h"

namespace UEDialog {

using enum DlgCamLayer;

namespace {

/// By `DlgCamLayer`, less one.
constexpr int kRenderLayers[] = {17, 16, 20, 19};
// Layers 0, 9, 13 and 14, which makes 25089. None of the four in kRenderLayers is among them, so a
// camera with this mask does not draw the interface.
constexpr int k3DTextureLayerMask = 1 << 0 | 1 << 9 | 1 << 13 | 1 << 14;
/// Far above the scene, so that the 3D UI cameras see nothing of it.
constexpr Vector3 kRootPosition{0, 1000, 0};

// Works on the whole object, so the other components on it go on or off too. A null component is
// ignored, and an object already in the wanted state is not touched.
void SetActive(const Handle<Component>& component, bool isActive) {
    if (component && component->OwnObject().ActiveSelf() != isActive)
        component->OwnObject().SetActive(isActive);
}

/// What one step throws must not keep the interface from being drawn.
void RunSteps(std::initializer_list<void (*)()> steps) {
    for (const auto step : steps)
        Log::Guard("DlgRoot", step);
}

} // namespace

// Making it

Handle<DlgRoot> DlgRoot::Instance() {
    // A root already in the scene is taken as it stands. Only one made here goes through Init and
    // is kept when scenes change.
    if (!msInstance)
        msInstance = Objects::FindComponent<DlgRoot>();
    if (!msInstance) {
        msInstance = CretateInstance();
        msInstance->Init();
        UEGameObjectUtil::DontDestroyOnLoad(msInstance);
    }
    return msInstance;
}

Handle<DlgRoot> DlgRoot::CretateInstance() {
    const Handle<DlgRoot> root = CreateRoot();
    root->Camera2D = CreateUICamera(root, "Camera_2D", true, true);
    root->Camera2D->OwnObject().Tag("GuiCamera");
    root->Camera2DTop = CreateUICamera(root, "Camera_2D_Top", true, true);
    root->Camera3D = CreateUICamera(root, "Camera_3D", false, true);
    root->Camera3DTop = CreateUICamera(root, "Camera_3D_Top", false, true);
    root->Camera3DTexture = CreateUICamera(root, "Camera_3D_Texture", false, false, true);
    root->OwnObject().GetOrAddComponent<Panel>();
    return root;
}

Handle<DlgRoot> DlgRoot::CreateRoot() {
    const Handle<SceneObject> object = SceneObject::Create("DlgRoot");
    object->Layer(GetLayerByCamLayer(UI_2D));
    object->OwnTransform().Position(kRootPosition);

    const Handle<RootScaler> scaler = object->AddComponent<RootScaler>();
    scaler->scaling = RootScaler::Scaling::Constrained;
    scaler->manualWidth = UI_STANDARD_WIDTH;
    scaler->manualHeight = UI_STANDARD_HEIGHT;
    scaler->minimumHeight = 320;
    scaler->maximumHeight = 1536;
    scaler->fitHeight = UIAdapter::IsScaleByHeight();
    scaler->fitWidth = !scaler->fitHeight;
    scaler->UpdateScale();
    return object->AddComponent<DlgRoot>();
}

Handle<Camera> DlgRoot::CreateUICamera(const Handle<DlgRoot>& dlgRoot, const std::string& name, bool is2D,
                                       bool withUICamera, bool isTexture) {
    const Handle<SceneObject> object = SceneObject::Create(name, dlgRoot ? dlgRoot->GetTransform() : nullptr);
    const Handle<Camera> camera = object->AddComponent<Camera>();
    // Clearing only depth keeps what cameras of lower depth have drawn, so the interface is laid
    // over the scene. The texture camera starts from a plain colour instead.
    camera->clearMode = isTexture ? ClearMode::Color : ClearMode::Depth;
    if (isTexture)
        camera->backgroundColor = TEXTURE_3D_CAMERA_BG_COLOR.ToColor();
    camera->orthographic = is2D;
    if (is2D) {
        camera->orthographicSize = 1;
        camera->nearClip = -10;
        camera->farClip = 10;
        camera->fieldOfView = CAMERA_2D_FIELD_OF_VIEW;
    } else {
        camera->nearClip = 0.03f;
        camera->farClip = 100;
        camera->fieldOfView = isTexture ? CAMERA_3D_TEXTURE_FIELD_OF_VIEW : CAMERA_3D_FIELD_OF_VIEW;
    }
    camera->occlusionCulling = false;
    camera->allowHdr = false;
    camera->allowMultisampling = false;
    if (withUICamera)
        object->AddComponent<EventCamera>();
    return camera;
}

void DlgRoot::Init() {
    // The order must match DlgCamLayer and kRenderLayers, because lookups use the layer's value
    // less one. The list has to be filled before the loop below, which finds its cameras through
    // it.
    mUICameras = {Camera3D, Camera2D, Camera3DTop, Camera2DTop};
    for (const DlgCamLayer layer : {UI_2D, UI_2D_Top, UI_3D, UI_3D_Top})
        SetUICamera(GetCameraByLayer(layer), layer);
    Reset3DTextureCam();
    Enable3DTextureCamera(false);
    for (const Handle<Camera>& camera : {Camera3D, Camera3DTop}) {
        if (camera)
            camera->OwnTransform().LocalPosition(CAMERA_3D_LOCAL_POS);
    }

    mUIParent = GetSceneObject();
    if (!mEffectPool)
        mEffectPool = CreateInactiveChild("EffectPool", {});
    if (!mCloseParent)
        mCloseParent = CreateInactiveChild("CloseParent", CLOSE_PARENT_POS);
    if (!mHideParent)
        mHideParent = CreateInactiveChild("HideParent", HIDE_PARENT_POS);
}

// Whatever is moved under the child becomes inactive in the hierarchy as well, which stops its
// ticks and drawing without touching its own active flag.
Handle<SceneObject> DlgRoot::CreateInactiveChild(const std::string& name, const Vector3& position) const {
    const Handle<SceneObject> child = SceneObject::Create(name, GetTransform());
    child->OwnTransform().LocalPosition(position);
    child->SetActive(false);
    return child;
}

void DlgRoot::SetUICamera(const Handle<Camera>& camera, DlgCamLayer depth) {
    if (!camera)
        return;
    // The layer's value is also the drawing order, so a later layer is drawn over an earlier one.
    // For UI_3D the mask is 1 << 17, and the same mask limits which objects receive the camera's
    // events.
    camera->cullingMask = GetLayerMaskByCamLayer(depth);
    camera->depth = static_cast<float>(depth);
    if (const Handle<EventCamera> events = camera->GetComponent<EventCamera>()) {
        events->hitOrder = EventCamera::HitOrder::WidgetDepth;
        events->eventReceiverMask = camera->cullingMask;
    }
}

void DlgRoot::EnableRoot(bool isEnable) {
    SetActive(this, isEnable);
}

void DlgRoot::SetTestCamera() {
    if (Camera2D)
        Camera2D->clearMode = ClearMode::Sky;
    if (Camera3D) {
        Camera3D->clearMode = ClearMode::Color;
        Camera3D->backgroundColor = Color32(35, 97, 118).ToColor();
    }
    for (const Handle<Camera>& camera : {Camera2D, Camera3D}) {
        if (camera)
            camera->OwnObject().GetOrAddComponent<ShowScreenInEditor>();
    }
    for (const DlgCamLayer layer : {UI_3D, UI_2D_Top, UI_3D_Top})
        EnableCamera(layer, false);
    Enable3DTextureCamera(false);
}

// The tick

void DlgRoot::Update() {
    // Scaling comes first and the anchors after it, so what is placed in this frame is measured at
    // this frame's scale. Changing the order can leave parts of the interface a frame behind.
    RunSteps({
        &RootScaler::UpdateAll,
        &EventCamera::UpdateAll,
        &GestureRecognizer::Update,
        &ScreenAnchor::UpdateAll,
        &LayoutRect::UpdateAll,
        &Tween::UpdateAll,
        &TweenPlayer::UpdateAll,
        &UIEffectNode::UpdateUIEffectNode,
        &ProgressBar::UpdateAll,
        &UITouchDragMove::UpdateUITouchDragMove,
        &BindWithTransform::UpdateBindWithTransform,
        &DlgObjectSetting::UpdateDlgObjectSettings,
    });
}

void DlgRoot::LateUpdate() {
    RunSteps({
        &EventCamera::LateUpdateAll,
        &ScrollView::LateUpdateAll,
        &UITouchDragMove::LateUpdateUITouchDragMove,
        &DlgObjectSetting::LateUpdateDlgObjectSettings,
        &UI3DController::LateUpdateUI3DController,
        &Panel::LateUpdateAll,
    });
}

// Cameras and layers

Handle<Camera> DlgRoot::GetCameraByLayer(DlgCamLayer layer) const {
    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(layer) - 1;
    return mUICameras.HasIndex(index) ? mUICameras[index] : nullptr;
}

void DlgRoot::EnableCamera(DlgCamLayer layer, bool isEanble) {
    SetActive(GetCameraByLayer(layer), isEanble);
}

int DlgRoot::GetLayerByCamLayer(DlgCamLayer cameraLayer) {
    return cameraLayer >= UI_3D && cameraLayer <= UI_2D_Top ? kRenderLayers[static_cast<int>(cameraLayer) - 1] : -1;
}

int DlgRoot::GetLayerMaskByCamLayer(DlgCamLayer cameraLayer) {
    const int layer = GetLayerByCamLayer(cameraLayer);
    // As a mask, -1 has every bit set, so a camera given it would draw every layer. UI_2D has
    // layer 16 and so the mask 65536.
    return layer < 0 ? -1 : 1 << layer;
}

int DlgRoot::Get3DTextureLayerMask() {
    return k3DTextureLayerMask;
}

int DlgRoot::GetUILayerMask() const {
    int mask = 0;
    for (const int layer : kRenderLayers)
        mask |= 1 << layer;
    return mask;
}

bool DlgRoot::IsLayerInCamLayer(int objLayer, DlgCamLayer cameraLayer) {
    // The range check comes first because shifting by a negative or too large count is undefined.
    // Object layer 16 against UI_2D shifts 65536 down to 1 and matches; 17 gives 0 and does not.
    return objLayer >= 0 && objLayer < SceneObject::LayerCount && (GetLayerMaskByCamLayer(cameraLayer) >> objLayer & 1);
}

void DlgRoot::SetViewByCamera(const Ref<UEDlgObjectBase>& ui, DlgCamLayer cameraLayer) {
    if (!ui)
        return;
    if (!IsLayerInCamLayer(ui->GetLayer(), cameraLayer))
        ui->SetLayer(GetLayerByCamLayer(cameraLayer));
    Instance()->EnableCamera(cameraLayer, true);
}

void DlgRoot::Reset3DTextureCam() {
    if (!Camera3DTexture)
        return;
    Camera3DTexture->OwnTransform().LocalPosition(CAMERA_3D_TEXTURE_LOCAL_POS);
    Camera3DTexture->OwnTransform().LocalRotation(Quaternion::Identity());
    Camera3DTexture->orthographic = false;
    // Depth -2 is below the UI cameras' depths, which are layer values from 1 up, so the texture
    // is drawn before the interface that shows it.
    Set3DViewCamera(Camera3DTexture, CAMERA_3D_TEXTURE_DEPTH);
}

void DlgRoot::Set3DViewCamera(const Handle<Camera>& camera, int depth) {
    if (!camera)
        return;
    camera->cullingMask = Get3DTextureLayerMask();
    camera->depth = static_cast<float>(depth);
}

void DlgRoot::Enable3DTextureCamera(bool isEanble) {
    SetActive(Camera3DTexture, isEanble);
}

void DlgRoot::Set3DTextureCameraTarget(const Ref<RenderTexture>& targetTexture) {
    // The target is set before the camera is switched on, because a camera without one draws to
    // the screen. A null target clears it and switches the camera off.
    if (Camera3DTexture)
        Camera3DTexture->targetTexture = targetTexture;
    Enable3DTextureCamera(static_cast<bool>(targetTexture));
}

void DlgRoot::Shake2DCam(uint32_t time, uint32_t period, int mode, float amplitude, float weakvalue, bool loop,
                         bool bshake) {
    if (!Camera2D)
        return;
    shakeComponent = Camera2D->GetSceneObject()->GetOrAddComponent<MonoCameraShakeComponent>();
    if (bshake)
        shakeComponent->BeginShake({time, period, static_cast<CameraShakeType>(mode), amplitude, weakvalue, loop});
    shakeComponent->Enabled(bshake);
}

void DlgRoot::StopCamShake() {
    Shake2DCam(0, 0, 0, 0, 0, false, true);
}

// Where dialogs live

Handle<SceneObject> DlgRoot::CreateDlgPanel(const Ref<HostObject>& uiPrefab) {
    return uiPrefab ? UEMonoTools::CreateChild(Instance()->mUIParent, uiPrefab, false) : nullptr;
}

void DlgRoot::SetDlgDestory(const Ref<UEDlgPanel>& dlgPanel, bool isDestory) {
    if (!dlgPanel || !mCloseParent)
        return;
    Park(dlgPanel, mCloseParent, isDestory);
    // A dialog brought back is first moved under the live root and only then activated, so it does
    // not wake up in the parking place. SetDlgHide leaves activation alone.
    if (!isDestory)
        dlgPanel->ActiveObj(true, false);
}

void DlgRoot::SetDlgHide(const Ref<UEDlgPanel>& dlgPanel, bool isHide) {
    if (dlgPanel && mHideParent)
        Park(dlgPanel, mHideParent, isHide);
}

void DlgRoot::Park(const Ref<UEDlgPanel>& dlgPanel, const Handle<SceneObject>& place, bool isParked) {
    // An inactive parking place stops ticks by itself, so the update flag is switched only while
    // NeedControlUpdate is true. On the way back updates go on before the move; on the way out
    // they go off after it.
    if (!isParked && NeedControlUpdate())
        dlgPanel->SetIsUpdate(true);
    if (const Handle<SceneObject> parent = isParked ? place : mUIParent)
        dlgPanel->SetParentTransform(parent->GetTransform(), false, false);
    dlgPanel->localPosition({});
    if (isParked && NeedControlUpdate())
        dlgPanel->SetIsUpdate(false);
}

bool DlgRoot::NeedControlUpdate() const {
    return (mHideParent && mHideParent->ActiveInHierarchy()) || (mCloseParent && mCloseParent->ActiveInHierarchy());
}

// Depth bands

void DlgRoot::SetUIDepth(const Ref<UEDlgPanel>& dlgPanel, UIDepthType depthType) {
    if (!dlgPanel)
        return;
    const Handle<Panel> rootPanel = dlgPanel->Panel();
    if (!rootPanel) {
        UEUITools::LogException("SetUIDepth Error, " + dlgPanel->name() + " is closed or has no Panel");
        return;
    }
    int maxDepth = 0;
    int minDepth = 0;
    // The dialog itself is left out, so showing it again does not push it higher against its own
    // old depth. With the others' highest panel at 120 it lands on 121, if the band has room.
    GetEdgeDepth(dlgPanel, depthType, maxDepth, minDepth);
    const int oldDepth = rootPanel->Depth();
    const int newDepth = GetNextDepth(maxDepth, depthType);

    rootPanel->Depth(newDepth);
    for (const Handle<Panel>& panel : dlgPanel->GetUIPanels().value_or(List<Handle<Panel>>())) {
        if (!panel || panel == rootPanel)
            continue;
        // A child above the root panel keeps its distance: with the root going from 50 to 121, a
        // child at 53 goes to 124. This is why oldDepth is read before the root is moved.
        const int offset = panel->Depth() - oldDepth;
        panel->Depth(newDepth + (offset < 1 ? oldDepth + 1 : offset));
    }
}

void DlgRoot::GetEdgeDepth(const Ref<UEDlgPanel>& butPanel, UIDepthType curDepth, Out<int> maxDepth,
                           Out<int> minDepth) const {
    // Starting from the band's own value gives an empty band a usable answer: the first dialog
    // then gets that value plus one.
    maxDepth = minDepth = static_cast<int>(curDepth);
    for (const Ref<UEDlgPanel>& dialog : UIManager::Instance()->GetAllShownPanels()) {
        if (dialog == butPanel || dialog->PanelDepth() != curDepth)
            continue;
        const std::optional<List<Handle<Panel>>> panels = dialog->GetUIPanels();
        if (!panels) {
            UELogMan::LogError("GetEdgeDepth Error, allPanels == null");
            continue;
        }
        for (const Handle<Panel>& panel : *panels) {
            if (panel && IsInCurrentDepth(panel->Depth(), curDepth)) {
                maxDepth = std::max(maxDepth, panel->Depth());
                minDepth = std::min(minDepth, panel->Depth());
            }
        }
    }
}

int DlgRoot::GetNextDepth(int maxDepth, UIDepthType depthType) const {
    const UIDepthType next = GetNextDepthType(depthType);
    const int end = next == depthType ? std::numeric_limits<int>::max() : static_cast<int>(next);
    // Depths stop one short of the next band. If that starts at 200, a highest depth of 198 gives
    // 199, and 199 gives 199 again, so dialogs in a full band share a depth. For Toppest the same
    // test keeps the addition from overflowing.
    return maxDepth < end - 1 ? maxDepth + 1 : maxDepth;
}

UIDepthType DlgRoot::GetNextDepthType(UIDepthType curDepth) const {
    using enum UIDepthType;
    // From `Top3` on, every band reaches up to `Toppest`.
    constexpr std::array bands = {BottomLast, Bottom3, Bottom2, Bottom1, Bottom, Default, Top, Top1, Top2, Top3};
    const auto band = std::ranges::find(bands, curDepth);
    // The next entry is read only when there is one. Default is followed by Top; Top3 is the last
    // entry and Toppest is not found at all, so both give Toppest.
    return bands.end() - band > 1 ? band[1] : Toppest;
}

bool DlgRoot::IsInCurrentDepth(int panelDepth, UIDepthType curDepthType) const {
    const UIDepthType next = GetNextDepthType(curDepthType);
    // A band includes its own start and excludes the next one's, so no depth lies in two
    // neighbouring bands.
    return panelDepth >= static_cast<int>(curDepthType) &&
           (next == curDepthType || panelDepth < static_cast<int>(next));
}

void DlgRoot::ChangeLayerOnShowDlg(const Ref<UEDlgPanel>& panel) {
    if (!panel)
        return;
    const UIDepthType band = panel->PanelDepth();
    SetUIDepth(panel, band);
    if (band == UIDepthType::Bottom)
        return;
    // A dialog with 3D content is not lifted. One up to Default is lifted only when a Default
    // dialog is already on the top layer, one above Default when any shown dialog is. Lifting
    // comes before SetShowCamera, which has to see the new layer to switch on its camera.
    if (!panel->ContainsLayer(UI_3D) && (band <= UIDepthType::Default ? ExistNormalTop() : ExistAnyTop()))
        panel->SetTopLayer(true);
    SetShowCamera(nullptr, panel);
}

void DlgRoot::ChangeLayerOnHideDlg(const Ref<UEDlgPanel>& panel) {
    // Leaves this dialog out of the count, so that a camera only it needed goes off even if
    // UIManager still lists it as shown.
    SetShowCamera(panel, nullptr);
}

void DlgRoot::SetShowCamera(const Ref<UEDlgPanel>& butPanel, const Ref<UEDlgPanel>& includePanel) {
    for (const DlgCamLayer layer : {UI_3D, UI_2D_Top, UI_3D_Top}) {
        // The included panel counts even when UIManager does not list it yet. UI_2D is not in the
        // loop, so its camera is never switched here.
        EnableCamera(layer, UIManager::Instance()->ContainsLayerBut(layer, butPanel) ||
                                (includePanel && includePanel->ContainsLayer(layer)));
    }
}

bool DlgRoot::ExistTopPanel(const List<Ref<UEDlgPanel>>& panels) const {
    return std::ranges::any_of(panels, [](const Ref<UEDlgPanel>& panel) { return panel && panel->IsTopLayer(); });
}

bool DlgRoot::ExistAnyTop() const {
    return ExistTopPanel(UIManager::Instance()->GetAllShownPanels());
}

bool DlgRoot::ExistNormalTop() const {
    return !GetNormalTopDlgs().empty();
}

List<Ref<UEDlgPanel>> DlgRoot::GetNormalTopDlgs() const {
    List<Ref<UEDlgPanel>> panels = UIManager::Instance()->GetShowPanelsByDepth(UIDepthType::Default);
    panels.RemoveAll([](const Ref<UEDlgPanel>& panel) { return !panel->IsTopLayer(); });
    return panels;
}

// The anchor widgets

void DlgRoot::InitAnchorWidgets() {
    if (!mHorizontalAnchorWidget)
        mHorizontalAnchorWidget = InitAnchorWidget(true);
    if (!mVerticalAnchorWidget)
        mVerticalAnchorWidget = InitAnchorWidget(false);
    ResetAnchorWidgetSize();
}

Handle<Widget> DlgRoot::InitAnchorWidget(bool isHorizontal) {
    if (!Camera2D)
        return nullptr;
    const Handle<SceneObject> object =
        SceneObject::Create(isHorizontal ? "Widget_AnchorTarget_H" : "Widget_AnchorTarget_V", Camera2D->GetTransform());
    const Handle<Widget> widget = object->AddComponent<Widget>();
    widget->Pivot(WidgetPivot::Top);
    widget->updateRect = false;
    SetAnchorWidgetSize(widget, isHorizontal);

    const Handle<ScreenAnchor> anchor = object->AddComponent<ScreenAnchor>();
    anchor->camera = Camera2D;
    anchor->adaptation = ScreenAnchor::Adaptation::WholeScreen;
    anchor->side = WidgetPivot::Top;
    // The anchor places the widget once and then rests, so OnScreenResize has to call Place
    // itself.
    anchor->runOnlyOnce = true;
    return widget;
}

void DlgRoot::SetAnchorWidgetSize(const Handle<Widget>& anchorWidget, bool isHorizontal) {
    if (!anchorWidget)
        return;
    const Handle<RootScaler> scaler = RootScaler::First();
    const float adjust = scaler ? scaler->GetPixelSizeAdjustment(Screen::Height()) : 1;
    // Each widget is held to the safe area on one axis only. On a 2400 by 1080 screen with a safe
    // area of 2200 by 1040 and an adjustment of 0.5, the horizontal one becomes 1100 by 540 and
    // the vertical one 1200 by 520.
    const int width = isHorizontal ? UEUITools::GetScreenSafeWidth() : Screen::Width();
    const int height = isHorizontal ? Screen::Height() : UEUITools::GetScreenSafeHeight();
    anchorWidget->SetDimensions(Math::RoundToInt(adjust * static_cast<float>(width)),
                                Math::RoundToInt(adjust * static_cast<float>(height)));
}

void DlgRoot::ResetAnchorWidgetSize() {
    SetAnchorWidgetSize(mHorizontalAnchorWidget, true);
    SetAnchorWidgetSize(mVerticalAnchorWidget, false);
    // For the anchors that have no container.
    if (mHorizontalAnchorWidget) {
        // Half the lost size for each side, in screen pixels without the adjustment: 2400 against
        // 2200 gives 100, and 1080 against 1040 gives 20.
        ScreenAnchor::safeInset = Vector2(static_cast<float>(Screen::Width() - UEUITools::GetScreenSafeWidth()),
                                          static_cast<float>(Screen::Height() - UEUITools::GetScreenSafeHeight())) /
                                  2;
    }
}

void DlgRoot::SetUIAnchorTarget(const Handle<ScreenAnchor>& uiAnchor) {
    if (!uiAnchor || !mHorizontalAnchorWidget || !mVerticalAnchorWidget)
        return;
    // Only an anchor on the Bottom side is tied to the vertical widget, and so to the safe height;
    // the others keep to the safe width.
    const bool isBottom = uiAnchor->side == WidgetPivot::Bottom;
    uiAnchor->container = (isBottom ? mVerticalAnchorWidget : mHorizontalAnchorWidget)->GetSceneObject();
}

void DlgRoot::OnEnable() {
    EventCamera::onScreenResize.Add({this, &DlgRoot::OnScreenResize});
}

void DlgRoot::OnDisable() {
    // Must name the same object and method as OnEnable, or the listener would stay and be called
    // on a disabled root.
    EventCamera::onScreenResize.Remove({this, &DlgRoot::OnScreenResize});
}

// A window can also change its shape without the client's doing. The dialogs' anchors follow in the next frame.
void DlgRoot::OnScreenResize() {
    // The safe size is refreshed first because the widget sizes are worked out from it. Placing
    // comes last, so that it uses the new sizes.
    UEUITools::ResetScreenSafeWidthHeight();
    ResetAnchorWidgetSize();
    for (const Handle<Widget>& widget : {mHorizontalAnchorWidget, mVerticalAnchorWidget}) {
        if (const Handle<ScreenAnchor> anchor = widget ? widget->GetComponent<ScreenAnchor>() : nullptr)
            anchor->Place();
    }
}

} // namespace UEDialog
