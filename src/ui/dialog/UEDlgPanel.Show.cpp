// How a panel opens, hides and closes. Every step that reaches a script may find the panel closed afterwards.

#include "ui/dialog/UEDlgPanel.h"
#include "host/object/Time.h"
#include "ui/dialog/DlgRoot.h"
#include "ui/dialog/UIManager.h"
#include "ui/dialog/setting/DlgPanelSetting.h"

namespace UEDialog {

// During the hiding tween mIsShow is still true, yet the panel already answers no. A second Hide
// therefore stops early instead of starting over.
bool UEDlgPanel::IsShow() const {
    return mShowState != UIShowState::PlayHide && mIsShow;
}

bool UEDlgPanel::IsClosed() const {
    return mIsClosed || mWaitToClose;
}

// A cached panel is parked through DlgRoot instead of being deactivated. mIsParked remembers this,
// so that the parking is undone even if the cache has been switched off since. Once mIsClosed is
// set, the object is deactivated directly.
void UEDlgPanel::ActiveObj(bool isActive, bool) {
    if (isActive) {
        if (std::exchange(mIsParked, false) || IsPanelUseCache())
            DlgRoot::Instance()->SetDlgHide(this, false);
        SetGameObjectActive(true, false);
    } else if (IsPanelUseCache() && !mIsClosed) {
        mIsParked = true;
        DlgRoot::Instance()->SetDlgHide(this, true);
    } else {
        SetGameObjectActive(false, false);
    }
}

// Showing

bool UEDlgPanel::ActiveShow(bool isActiveShow) {
    const Ref<UEDlgPanel> self = this;
    if (mIsClosed || (mWaitToClose && !CancelPendingClose()))
        return false;
    TryInit();
    if (mIsClosed || !UEDlgChild::ActiveShow(isActiveShow))
        return false;
    // A sub-dialog whose object is inactive was hidden on its own account, and showing the panel
    // must not bring it up.
    for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
        if (dialog->IsShowInHierarchy(false))
            dialog->ActiveShow(isActiveShow);
    }
    if (IsClosed() || !mIsShow)
        return false;

    if (!WithDefaultAnim()) {
        mShowState = UIShowState::Show;
    } else if (mShowState != UIShowState::PlayOpen) {
        // PlayOpen starts only from Show, so the state is set even when the tween follows at once.
        // A recovered panel skips the tween, and an opening tween that is already playing is not
        // restarted.
        mShowState = UIShowState::Show;
        if (isActiveShow)
            PlayOpen();
    }
    return true;
}

// Close has already taken the name out of the manager. If another panel holds that name by now,
// the close stands and the show fails. Otherwise the panel is entered again, provided it was
// registered before.
bool UEDlgPanel::CancelPendingClose() {
    const Ref<UIManager> manager = UIManager::Instance();
    if (mWasRegistered && manager->GetDlgPanel(mPanelName))
        return false;
    mWaitToClose = false;
    if (mWasRegistered)
        manager->AddDialogData(mPanelName, this);
    return !IsClosed();
}

void UEDlgPanel::TryInit() {
    if (mIsInited)
        return;
    InitDialogWithPanel(this);
    for (const Ref<UEDlgChild>& dialog : SubDialogs())
        dialog->InitDialogWithPanel(this);
}

void UEDlgPanel::PlayOpen() {
    // The end of a hiding tween that is still playing must not count as the end of this one.
    if (mSetting()->TweenSetting->PlayWhenShow)
        StopTween(kDefaultTweenGroup);
    if (!WithDefaultAnim() || mShowState != UIShowState::Show)
        return;
    mShowState = UIShowState::PlayOpen;
    PlayDefaultTween(mSetting()->TweenSetting->PlayWhenShow, true);
}

// The same tween group plays forward to open and backward to hide. When nothing plays, the end is
// reported at once, since otherwise the panel could stay in PlayOpen or PlayHide and a waiting
// close would not be carried out.
void UEDlgPanel::PlayDefaultTween(bool play, bool forward) {
    if (!play || !PlayTween(kDefaultTweenGroup, forward, {this, &UEDlgPanel::TweenOnFinish}, false, true))
        TweenOnFinish();
}

// The state tells which tween has ended. In any other state the call does nothing, for instance
// when a tween ends after Update has already finished the hide.
void UEDlgPanel::TweenOnFinish() {
    if (mShowState == UIShowState::PlayOpen)
        mShowState = UIShowState::Show;
    else if (mShowState == UIShowState::PlayHide && mWaitToClose)
        RealClose();
    else if (mShowState == UIShowState::PlayHide)
        RealHide();
}

// Hiding

void UEDlgPanel::Hide() {
    mIsActiveHide = true;
    if (!IsShow())
        return;
    if (WithDefaultAnim())
        PlayHide();
    else
        RealHide();
}

void UEDlgPanel::PlayHide() {
    if (mShowState == UIShowState::PlayHide || !WithDefaultAnim())
        return;
    mShowState = UIShowState::PlayHide;
    PlayDefaultTween(mSetting()->TweenSetting->PlayWhenHide, false);
}

void UEDlgPanel::RealHide() {
    if (mIsClosed)
        return;
    // Set before scripts run, so that a late tween end no longer matches PlayHide.
    mShowState = UIShowState::Hide;
    mCurHideTime = 0;
    if (mSetting() && mSetting()->ChangeLayerOnHide)
        DlgRoot::Instance()->ChangeLayerOnHideDlg(this);
    // Named in full, because this class's Hide would lead back here while mIsShow is still true.
    UEDlgChild::Hide();
}

void UEDlgPanel::Update() {
    UEDlgChild::Update();
    if (mShowState != UIShowState::PlayHide || !mSetting())
        return;
    const Ref<DlgPanelSetting::DefaultTweenSetting> tween = mSetting()->TweenSetting;
    if (!tween || !tween->ActiveHideTimeLimit())
        return;
    // Ends a hide whose tween does not report in time. With a MaxHideTime of 0.5 and frames of
    // 0.2, the sum is 0.6 at the third update and the hide is finished there.
    mCurHideTime += Time::Delta();
    if (mCurHideTime >= tween->MaxHideTime)
        TweenOnFinish();
}

// Closing

void UEDlgPanel::Close() {
    const Ref<UEDlgPanel> self = this;
    // The panel leaves the manager before any tween plays, so its name is free while it fades. A
    // panel that is already closing is left alone.
    if (IsClosed() || !Unregister())
        return;
    if (WithDefaultAnim() && mIsShow && mShowState != UIShowState::Hide)
        PlayHide();
    else
        RealClose();
}

void UEDlgPanel::CloseImmediately() {
    const Ref<UEDlgPanel> self = this;
    // Also cuts short a close that is waiting for its tween. That one has been unregistered
    // already and must not be again, since mWasRegistered would be overwritten.
    if (mWaitToClose || (!mIsClosed && Unregister()))
        RealClose();
}

bool UEDlgPanel::Unregister() {
    const Ref<UIManager> manager = UIManager::Instance();
    mWasRegistered = manager->GetDlgPanel(mPanelName) == this;
    // Raised before the removal, so that whatever the removal sets off finds the panel closed. If
    // that shows the panel again, CancelPendingClose clears the flag, and the false answer stops
    // the close.
    mWaitToClose = true;
    manager->RemoveDialogData(mPanelName, this);
    return mWaitToClose;
}

void UEDlgPanel::FinishPendingClose() {
    if (mWaitToClose)
        RealClose();
}

void UEDlgPanel::RealClose() {
    const Ref<UEDlgPanel> self = this;
    const uint32_t generation = mGeneration;
    // Comes before mIsClosed is set, as RealHide does nothing on a closed panel.
    RealHide();
    // A script told of the hide may have finished the close or reopened the panel, and the
    // teardown below must not run for either.
    if (mIsClosed || generation != mGeneration)
        return;
    mIsClosed = true;
    mWaitToClose = false;
    mShowState = UIShowState::Close;

    mIsReleasing = true;
    for (const Ref<UEDlgChild>& dialog : SubDialogs())
        dialog->Close();
    // If the manager keeps this panel as the closed one of its name, the object goes to DlgRoot
    // instead of being destroyed. The controls are released either way.
    if (UIManager::Instance()->GetClosedDialog(mPanelName) == this)
        SetDestroy();
    else
        DestroyGameObject(false);
    TryRelease(false);
    mIsReleasing = false;
}

void UEDlgPanel::SetDestroy() {
    NotifyEffectsDestroyed();
    mIsParked = false;
    DlgRoot::Instance()->SetDlgDestory(this, true);
}

// What the scripts hear

void UEDlgPanel::TryOnPreInit() {
    // The panel gets its layer before the first OnInit. Sub-dialogs are initialised before the
    // panel, so its own OnInit finds theirs done.
    if (!mIsCalledOnPreInit)
        ForceChangeLayer();
    for (const Ref<UEDlgChild>& dialog : SubDialogs())
        dialog->TryOnPreInit();
    UEDlgChild::TryOnPreInit();
}

void UEDlgPanel::TryOnPostInit() {
    for (const Ref<UEDlgChild>& dialog : SubDialogs())
        dialog->TryOnPostInit();
    UEDlgChild::TryOnPostInit();
}

void UEDlgPanel::OnPostInit() {
    UEDlgChild::OnPostInit();
    // TryOnPostInit has asked them already. A second request only raises a count that is compared
    // with zero, so OnPostInit still runs once.
    for (const Ref<UEDlgChild>& dialog : SubDialogs())
        dialog->TryOnPostInit();
}

void UEDlgPanel::OnShow() {
    const Ref<UEDlgPanel> self = this;
    const bool isFirstShow = std::exchange(mIsFirstShow, false);
    UEDlgChild::OnShow();
    // Its script has hidden or closed it, or this show is only being delivered ahead of a hide.
    if (!IsShowInHierarchy(false))
        return;

    for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
        if (dialog->IsShow())
            dialog->TryOnShow();
    }
    if (const Ref<UIManager> manager = UIManager::Existing())
        manager->FocusPanel(self);
    // TryOnPreInit has set the layer for the first show, so only later shows set it again.
    if (!mSetting() || !mSetting()->ChangeLayerOnShow)
        DlgRoot::Instance()->SetShowCamera(nullptr, self);
    else if (!isFirstShow)
        ForceChangeLayer();
    RegisterOuterAreaEvent(true);
}

void UEDlgPanel::OnHide() {
    const Ref<UEDlgPanel> self = this;
    const uint32_t generation = mGeneration;
    UEDlgChild::OnHide();
    // The panel has been reset meanwhile, and the steps below would take the new opening's state
    // and touch hook away.
    if (generation != mGeneration)
        return;
    // Counted, since their own settings report the same hide.
    for (const Ref<UEDlgChild>& dialog : SubDialogs()) {
        if (dialog->IsShow())
            dialog->TryOnHide();
    }
    if (!mIsClosed)
        mShowState = UIShowState::Hide;
    if (const Ref<UIManager> manager = UIManager::Existing())
        manager->FocusPanel(self);
    RegisterOuterAreaEvent(false);
}

} // namespace UEDialog
