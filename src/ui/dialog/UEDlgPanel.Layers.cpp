// A panel among the others: its backdrop, touches outside it, its depth and camera, and changes of the screen.

#include "ui/dialog/UEDlgPanel.h"
#include "core/GestureFix.h"
#include "host/gesture/Gesture.h"
#include "host/object/Time.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/ScreenAnchor.h"
#include "host/toolkit/panel/Panel.h"
#include "ui/control/UEDlgBackground.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIManager.h"
#include "ui/dialog/setting/DlgPanelSetting.h"

namespace UEDialog {

namespace {

// A missing setting and a missing block both come back as null. Callers pick their own default:
// the touch event counts as off, ExceptCollider as on.
Ref<DlgPanelSetting::OuterAreaEventSetting> OuterAreaOf(const Handle<DlgPanelSetting>& setting) {
    return setting ? setting->OuterAreaEvent : nullptr;
}

} // namespace

// Focus and backdrop

void UEDlgPanel::Focus(bool isFocus) {
    // A repeated focus must stop here. HandleBackground would find the other backdrops already
    // hidden, and would clear the list that is needed to bring them back.
    if (std::exchange(mIsOnFocus, isFocus) == isFocus)
        return;
    if (isFocus)
        OnFocus();
    else
        OnUnfocus();
}

void UEDlgPanel::OnFocus() {
    HandleBackground(true);
}

void UEDlgPanel::OnUnfocus() {
    HandleBackground(false);
}

void UEDlgPanel::HandleBackground(bool isFocus) {
    if (!WithBackground())
        return;
    if (!isFocus) {
        // Loops over a copy, so that a change to the list meanwhile does not disturb it. Panels
        // that are gone by now are passed over.
        for (const Weak<UEDlgPanel>& panel : List(mHandledBgPanels)) {
            if (panel)
                panel->ShowBackground(true);
        }
        return;
    }
    // Only backdrops that are showing get noted, so losing the focus does not bring back one that
    // was hidden for another reason. If B has already hidden A's backdrop when C takes the focus,
    // C notes only B, and A stays on B's list.
    mHandledBgPanels.Clear();
    for (const Ref<UEDlgPanel>& panel : UIManager::Instance()->GetAllShownPanels()) {
        if (panel == this) {
            ShowBackground(true);
        } else if (panel->IsShowBackground()) {
            panel->ShowBackground(false);
            mHandledBgPanels.Add(panel);
        }
    }
}

void UEDlgPanel::ShowBackground(bool isShow) {
    if (const Ref<UEDlgBackground> background = mBackground; background && WithBackground())
        background->Show(isShow);
}

bool UEDlgPanel::IsShowBackground() const {
    return WithBackground() && mBackground && mBackground->IsShow();
}

// Touches outside it

bool UEDlgPanel::IsEnableOuterAreaEvent() const {
    const auto outerArea = OuterAreaOf(mSetting());
    return outerArea && outerArea->EnableOuterAreaEvent;
}

bool UEDlgPanel::ExceptCollider() const {
    const auto outerArea = OuterAreaOf(mSetting());
    return !outerArea || outerArea->ExceptCollider;
}

// Does nothing in either direction while the option is off. That is why EnableOuterAreaEvent and
// OnRelease go to HookTouchStart directly.
void UEDlgPanel::RegisterOuterAreaEvent(bool isRegister) {
    if (IsEnableOuterAreaEvent())
        HookTouchStart(isRegister);
}

void UEDlgPanel::EnableOuterAreaEvent(bool isEnable) {
    if (const auto outerArea = OuterAreaOf(mSetting())) {
        outerArea->EnableOuterAreaEvent = isEnable;
        HookTouchStart(isEnable);
    }
}

// The flag pairs each add with one remove. Showing the panel twice does not add the handler twice.
void UEDlgPanel::HookTouchStart(bool isRegister) {
    if (std::exchange(mIsOuterAreaEventRegistered, isRegister) == isRegister)
        return;
    if (isRegister)
        GestureFix::AddOnTouchStart(this, {this, &UEDlgPanel::On_TouchStart});
    else
        GestureFix::RemoveOnTouchStart(this, {this, &UEDlgPanel::On_TouchStart});
}

void UEDlgPanel::On_TouchStart(const Gesture& gesture) {
    // A touch that has closed the dialog above must not go on to close this one, which has only now come to the top.
    static std::tuple<int, Vector2, int> taken;
    // Suppose panels at depths 30 and 20 both listen, and a touch closes the one at 30. If the
    // other is asked in the same frame about the same point, 30 > 20 holds and it stays open. A
    // touch in a later frame gets through.
    const auto& [frame, position, depth] = taken;
    if (frame == Time::FrameCount() && position == gesture.startPosition && depth > UIPanelDepth())
        return;
    if (!IsClickOnOuterArea(gesture.startPosition))
        return;
    // Noted before the click is acted on, since that may release the panel, and UIPanelDepth gives
    // -1 without its Host::Panel.
    taken = {Time::FrameCount(), gesture.startPosition, UIPanelDepth()};
    OnClickOuterArea();
}

// Panels that do not listen are left out of the maximum. With listeners at 10 and 20 and another
// panel at 30, the one at 20 passes; whether the one at 30 lies over the touched point is for
// IsCoveredAt to say. Depth -1 never passes, and listeners that share the top depth all do.
bool UEDlgPanel::IsMaxDepthPanelEnableOuterArea(const Ref<UEDlgPanel>& panel) {
    int maxDepth = -1;
    for (const Ref<UEDlgPanel>& shown : UIManager::Instance()->GetAllShownPanels()) {
        if (shown->IsEnableOuterAreaEvent())
            maxDepth = std::max(maxDepth, shown->UIPanelDepth());
    }
    return panel && maxDepth >= 0 && maxDepth == panel->UIPanelDepth();
}

// A higher panel covers this one only where the ray strikes something of its own. Equal depth does
// not cover, so a hit on this panel itself gives false.
bool UEDlgPanel::IsCoveredAt(const Handle<SceneObject>& hit) {
    const Ref<UEDlgPanel> owner = hit ? UIManager::Instance()->FindPanelByTransform(hit->GetTransform()) : nullptr;
    return owner && owner->UIPanelDepth() > UIPanelDepth();
}

bool UEDlgPanel::IsClickOnOuterArea(const Vector2& fingerPos) {
    const Handle<SceneObject> hit = EventCamera::Raycast(fingerPos);
    const auto outerArea = OuterAreaOf(mSetting());
    if (!outerArea)
        return true;
    if (IsCoveredAt(hit) || !IsMaxDepthPanelEnableOuterArea(this))
        return false;
    if (hit && outerArea->ExceptCollider) {
        // The backdrop is created beneath the panel's object, so it has to be recognised before
        // the IsChild test, which would count it as inside. A hit on it also skips ExceptRects.
        if (IsShowBackground() && mBackground->IsSameGameObject(hit, false))
            return true;
        if (IsChild(hit->GetTransform(), false))
            return false;
    }
    // These areas count as inside even where nothing was hit, but only while their objects are
    // active.
    return std::ranges::none_of(outerArea->ExceptRects, [&](const Handle<LayoutRect>& rect) {
        return rect && rect->OwnObject().ActiveInHierarchy() && UEUITools::IsScreenPosOnUIRect(fingerPos, rect);
    });
}

void UEDlgPanel::OnClickOuterArea() {
    const Ref<UEDlgPanel> self = this;
    // The script is asked first, and a true answer keeps the panel open.
    if (!mDlgLuaTable || !mDlgLuaTable->OnClickOuterArea())
        Close();
}

void UEDlgPanel::BackButtonOnClick() {
    if (!mDlgLuaTable)
        Close();
}

void UEDlgPanel::CloseButtonOnClick() {
    if (!mDlgLuaTable)
        UIManager::Instance()->CloseAll();
}

// Depth and camera

void UEDlgPanel::ChangeDepth(UIDepthType depth) {
    if (const Handle<DlgPanelSetting> setting = mSetting())
        setting->PanelDepth = depth;
    ForceChangeLayer();
}

void UEDlgPanel::ForceChangeLayer() {
    DlgRoot::Instance()->ChangeLayerOnShowDlg(this);
}

void UEDlgPanel::SetCameraLayer(DlgCamLayer cameraLayer) {
    if (IsSameCameraLayer(cameraLayer))
        return;
    UEDlgChild::SetCameraLayer(cameraLayer);
    // Sub-dialogs are not moved to the panel's layer here. ResetCameraLayer lets their scripts
    // choose again. A nested panel is left out, since its own version would set a layer outright.
    for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
        if (!dialog->IsPanel())
            dialog->ResetCameraLayer();
    }
}

void UEDlgPanel::ResetCameraLayer() {
    SetCameraLayer(DlgCamLayer::UI_2D);
}

bool UEDlgPanel::ContainsLayer(DlgCamLayer layer) {
    return static_cast<bool>(GetDialogByLayer(layer));
}

// The panel is tested first, so it wins over a sub-dialog on the same layer.
Ref<UEDlgChild> UEDlgPanel::GetDialogByLayer(DlgCamLayer layer) {
    if (GetCameraLayer() == layer)
        return this;
    for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
        if (dialog->GetCameraLayer() == layer)
            return dialog;
    }
    return nullptr;
}

// The screen, and the update switches

void UEDlgPanel::ScreenSizeChanged() {
    // GatherAnchors sets the anchors to run only once, so a new screen size needs them enabled
    // again.
    for (const Handle<ScreenAnchor>& anchor : mUIAnchors.value_or(List<Handle<ScreenAnchor>>())) {
        if (anchor)
            anchor->Enabled(true);
    }
    for (const Ref<UEDlgObjectBase>& control : List(mObjects)) {
        if (control)
            control->OnScreenSizeChanged();
    }
}

void UEDlgPanel::OnEachAnchorUpdated() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnEachAnchorUpdated();
}

void UEDlgPanel::SetUIAnchorTarget(const Handle<ScreenAnchor>& anchor) {
    DlgRoot::Instance()->SetUIAnchorTarget(anchor);
}

// Before the anchors are gathered, and after ReleaseGatheredParts, the optional holds nothing and
// the loop has nothing to do.
void UEDlgPanel::EnableUIAnchors(bool isEnable) {
    for (const Handle<ScreenAnchor>& anchor : mUIAnchors.value_or(List<Handle<ScreenAnchor>>())) {
        if (anchor) {
            anchor->Enabled(isEnable);
            anchor->updates = isEnable;
        }
    }
}

void UEDlgPanel::SetUpdateUIPanels(bool isUpdate) {
    for (const Handle<Host::Panel>& panel : mUIPanels.value_or(List<Handle<Host::Panel>>())) {
        if (panel)
            panel->updates = isUpdate;
    }
}

void UEDlgPanel::SetIsUpdate(bool isUpdate) {
    EnableUIAnchors(isUpdate);
    SetUpdateUIPanels(isUpdate);
    if (const Handle<DlgPanelSetting> setting = mSetting())
        setting->SetUpdateSetting(isUpdate);
}

} // namespace UEDialog
