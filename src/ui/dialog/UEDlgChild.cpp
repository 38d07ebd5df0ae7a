/*
 * Carries a part of a dialog through set-up, showing, hiding, closing, release and reset. With
 * AllowUIReject set, a show first asks UIManager and may be refused, and a hide lets the manager
 * recover what it had rejected. Between these steps scripts run that may hide, close or reopen the
 * same dialog. The code therefore reads mIsShow again after them, and compares mGeneration, which
 * Reset raises, to notice that the dialog has begun a new life.
 */
#include "ui/dialog/UEDlgChild.h"

#include "host/object/FrameLoop.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UIManager.h"
#include "ui/dialog/setting/DlgPanelSetting.h"

namespace UEDialog {

namespace {
// The delegate is static, so without this its subscribers would be held until static destruction.
const FrameHook kForgetCallback(FramePhase::Shutdown, [] { UEDlgChild::CallOnShow.Reset(); });
}

// Set-up and identity

void UEDlgChild::InitDialog() {
    if (!std::exchange(mIsInited, true))
        ChangeIsShow(false, true);
}

void UEDlgChild::InitDialogWithPanel(const Ref<UEDlgPanel>& parentPanel) {
    if (std::exchange(mIsInited, true))
        return;
    mParentPanel = parentPanel;
    mIsClosed = false;
    // A panel starts as not shown even if its object is active, so that its first ActiveShow does
    // the full work. A sub-dialog takes over the state its object has.
    ChangeIsShow(!IsPanel() && IsShowSelf(false), true);
}

// UEDlgPanel::TryInit hands a panel to itself as parent. Before that, and after Reset, the parent
// is null and even a panel answers no.
bool UEDlgChild::IsPanel() const {
    return mParentPanel == this;
}

bool UEDlgChild::IsSameSetting(const Handle<DlgChildSetting>& childSetting) const {
    return IsReferenceSetting(childSetting);
}

std::string UEDlgChild::name() const {
    // An empty name is not kept, so it is read again next time.
    if (mCachedName.empty())
        mCachedName = UEDlgObject::name();
    return mCachedName;
}

std::string UEDlgChild::GetLuaFileName() {
    return name();
}

Handle<DlgChildSetting> UEDlgChild::mSetting() const {
    return Wrapped<DlgChildSetting>();
}

bool UEDlgChild::AllowUIReject() const {
    return mSetting() && mSetting()->AllowUIReject;
}

void UEDlgChild::AllowUIReject(bool allow) {
    if (const Handle<DlgChildSetting> setting = mSetting())
        setting->AllowUIReject = allow;
}

// Showing and hiding

bool UEDlgChild::Show() {
    return ActiveShow(true);
}

bool UEDlgChild::Recover() {
    return ActiveShow(false);
}

bool UEDlgChild::ActiveShow(bool isActiveShow) {
    // Set ahead of the early return, so that a request for a dialog already shown by Recover still
    // marks it as requested.
    mIsActiveShow = isActiveShow;
    if (mIsShow)
        return true;
    const Ref<UEDlgChild> self = this;
    if (AllowUIReject() && !UIManager::Instance()->CanShow(self, !isActiveShow)) {
        RefuseShow(isActiveShow);
        return false;
    }

    // The flag goes up before the object is activated. Callbacks then find the dialog shown, and
    // the checks below can tell when one of them has hidden it.
    ChangeIsShow(true, isActiveShow);
    // After each step that reaches a script, which may hide or close it again.
    if (mIsShow)
        UEDlgObject::Show();
    if (mIsShow && AllowUIReject())
        UIManager::Instance()->Reject(self);
    if (mIsShow)
        TryOnPreInit();
    if (!mIsShow)
        return false;
    TryOnShow();
    TryOnPostInit();
    CallOnShow(self);
    return true;
}

// A refused dialog still gets its OnInit and a hide. OnPostInit is merely asked for and waits for
// a real show.
void UEDlgChild::RefuseShow(bool isActiveShow) {
    mIsActiveHide = false;
    // The base version, since this class's Hide would set mIsActiveHide again.
    UEDlgObject::Hide();
    if (!IsClosed()) {
        TryOnPreInit();
        TryOnPostInit();
        TryOnHide();
    }
    if (isActiveShow)
        ChangeIsShow(false, true);
}

void UEDlgChild::Hide() {
    mIsActiveHide = true;
    ActiveHide(true);
}

void UEDlgChild::Reject() {
    mIsActiveHide = false;
    ActiveHide(false);
}

void UEDlgChild::ActiveHide(bool isActiveHide) {
    const Ref<UEDlgChild> self = this;
    const uint32_t generation = mGeneration;
    ActiveObj(false, false);
    // Deactivating may have run a script that hid the dialog or reset it for a new opening. Going
    // on would report a second hide, or hide the new one.
    if (!mIsShow || generation != mGeneration)
        return;
    ChangeIsShow(false, isActiveHide);
    TryOnHide();
    if (AllowUIReject())
        UIManager::Instance()->RecoverReject(self);
}

void UEDlgChild::Close() {
    mIsClosed = true;
    TryRelease(false);
}

void UEDlgChild::ChangeIsShow(bool isShow, bool isActiveShowOrHide) {
    mIsShow = isShow;
    OnIsShowChanged(isShow, isActiveShowOrHide);
}

// The one-time callbacks

void UEDlgChild::OnCreate() {
    UEDlgObject::OnCreate();
}

void UEDlgChild::OnInit() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnInit();
}

void UEDlgChild::OnPostInit() {
    if (mDlgLuaTable)
        mDlgLuaTable->OnPostInit();
}

void UEDlgChild::TryOnPreInit() {
    if (!std::exchange(mIsCalledOnPreInit, true))
        OnInit();
}

// Only notes the request. RealCallOnShow acts on it once OnShow has been delivered.
void UEDlgChild::TryOnPostInit() {
    ++mTryOnPostInitCount;
}

void UEDlgChild::RealCallOnShow() {
    const uint32_t generation = mGeneration;
    UEDlgObject::RealCallOnShow();
    // After a reset during OnShow the count belongs to the new life, whose own show will deliver
    // OnPostInit.
    if (generation == mGeneration && mTryOnPostInitCount > 0 && !std::exchange(mIsCalledOnPostInit, true))
        OnPostInit();
}

// The camera layer

void UEDlgChild::SetCameraLayer(DlgCamLayer cameraLayer) {
    if (IsSameCameraLayer(cameraLayer))
        return;
    mCamLayer = cameraLayer;
    DlgRoot::SetViewByCamera(this, cameraLayer);
}

void UEDlgChild::ResetCameraLayer() {
    if (mDlgLuaTable)
        mDlgLuaTable->ResetCameraLayer();
}

// Both are compared, because SetLayer can change the object's layer without mCamLayer following.
bool UEDlgChild::IsSameCameraLayer(DlgCamLayer cameraLayer) const {
    return cameraLayer == mCamLayer && DlgRoot::IsLayerInCamLayer(GetLayer(), cameraLayer);
}

void UEDlgChild::SetTopLayer(bool isTop) {
    using enum DlgCamLayer;
    if (UIManager::Instance()->Exist3DDialog(mParentPanel))
        SetCameraLayer(isTop ? UI_3D_Top : UI_3D);
    else
        SetCameraLayer(isTop ? UI_2D_Top : UI_2D);
}

bool UEDlgChild::IsTopLayer() const {
    return mCamLayer == DlgCamLayer::UI_3D_Top || mCamLayer == DlgCamLayer::UI_2D_Top;
}

// Creation and release

void UEDlgChild::OnCreateInternal() {
    UEDlgObject::OnCreateInternal();
    SaveOnCreateState();
}

void UEDlgChild::OnRelease() {
    UEDlgObject::OnRelease();
    RecoverOnCreateState();
}

void UEDlgChild::SaveOnCreateState() {
    mIsShowSelfOnCreate = IsShowSelf(false);
}

// A cached panel uses its objects again, and InitDialogWithPanel reads a sub-dialog's shown state
// from its object. A part hidden during the last use must therefore get its first state back.
void UEDlgChild::RecoverOnCreateState() {
    if (mParentPanel && mParentPanel->IsPanelUseCache())
        SetGameObjectActive(mIsShowSelfOnCreate, false);
}

// The cached name, the camera layer and the marks for active show and hide are left as they were.
void UEDlgChild::Reset() {
    ++mGeneration;
    mIsClosed = false;
    mIsInited = false;
    ChangeIsShow(false, true);
    mTryOnPostInitCount = 0;
    mIsCalledOnPostInit = false;
    mIsCalledOnPreInit = false;
    mParentPanel = nullptr;
}

} // namespace UEDialog
