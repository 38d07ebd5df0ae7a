/*
 * Draws the state of an update from the InfoParam passed in. Each call attaches the movie texture
 * if one is needed, arranges the widgets for the current session, and then handles the message and
 * the analytics point, which it clears in the shared object once dealt with. The logo fade and the
 * start of the game's initialisation are guarded by flags, because the same session arrives tick
 * after tick. OnCreate has to run first, since the other methods use the settings it fetches
 * without testing them.
 */
#include "update/screens/DlgUpdate.h"

#include "audio/video/UEMovie.h"
#include "client/RUDavadoUtil.h"
#include "client/UEMainFrame.h"
#include "host/object/Scene.h"
#include "host/render/RenderTexture.h"
#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/text/Label.h"
#include "host/toolkit/tween/ValueTweens.h"
#include "host/toolkit/widget/TextureWidget.h"
#include "ui/dialog/UIManager.h"
#include "update/UEMultiPackage.h"
#include "update/UEUpdateUtil.h"
#include "update/screens/DlgUpdateMsgBox.h"

namespace UE::Update {
namespace {

void ShowVersion(const Handle<Label>& label, const VersionInfo& version, const std::string& formatKey) {
    // A version number of 0 counts as unknown, and its label is hidden.
    SetShown(label, version.ExistVersionInfo());
    SetText(label, version.GetVersionString(UEUpdateUtil::GetText(formatKey)));
}

std::string ProgressText(const InfoParam& info) {
    // Without a total there is nothing to show; this also covers an updater that has ended, for
    // which InfoParam reports zero.
    if (info.TotalSize() == 0)
        return {};
    // In this phase the figures are a percentage, so the total would be a constant 100 and is left
    // out.
    if (info.Session == UpdateSession::Login)
        return UEUpdateUtil::GetSizeString(info.CurrentSize(), false) + " % ";
    return UEUpdateUtil::GetSizeString(info.CurrentSize(), true) + " / " +
           UEUpdateUtil::GetSizeString(info.TotalSize(), true);
}

} // namespace

void DlgUpdate::OnCreate() {
    BuiltInScreen::OnCreate();
    mSetting = Wrapped<DlgUpdateSetting>();
    MessageBox = GetDlgChild<DlgUpdateMsgBox>();
}

void DlgUpdate::OnInit() {
    BuiltInScreen::OnInit();
    if (mSetting->SliderProgress)
        mSetting->SliderProgress->Value(0);
    // Only one of the two backgrounds is shown, chosen by the device.
    const bool isPhone = UEDialog::UIManager::Instance()->IsPhone();
    SetShown(mSetting->ObjPhone, isPhone);
    SetShown(mSetting->ObjPad, !isPhone);
    ShowReviewOrProgress();
}

void DlgUpdate::SetInfoParam(const Ref<InfoParam>& info) {
    if (!info)
        return;
    ShowMovieTexture();
    SetSessionInfo(*info);
    SetMessageInfo(*info);
    SetBreakDataInfo(*info);
    SetText(mSetting->ShowText, info->ShowText);
}

void DlgUpdate::SetSessionInfo(const InfoParam& info) {
    switch (info.Session) {
    case UpdateSession::Connecting:
        ShowGroups(true, false, false);
        // While connecting, the labels are on whatever they hold; in the updating and login phases
        // ShowVersion hides one whose version is unknown.
        SetShown(mSetting->LabelLocalVersion, true);
        SetShown(mSetting->LabelServerVersion, true);
        SetCenterNotice(true, info);
        break;
    case UpdateSession::Updating:
        ShowGroups(false, true, false);
        SetCenterNotice(false, info);
        SetUpdatingInfo(info);
        break;
    case UpdateSession::Login:
        // The exchange sets the flag and returns its old value, so the fade is enabled only in the
        // first tick of this phase, though the case runs in each.
        if (!std::exchange(mBeginLogoAlpha, true) && mSetting->LogoAlpha)
            mSetting->LogoAlpha->Enabled(true);
        ShowGroups(false, true, true);
        SetUpdatingInfo(info);
        SetCenterNotice(true, info);
        // Comes after the loading view has been set up, and once per screen; without the flag,
        // each tick would start the initialisation again.
        if (!std::exchange(mBeginInit, true))
            UEMainFrame::Get()->StartInit();
        break;
    case UpdateSession::Init:
        ShowGroups(false, true, false);
        SetShown(mSetting->LabelCenterNotice, false);
        break;
    }
}

void DlgUpdate::ShowGroups(bool connecting, bool updating, bool initialising) {
    SetShown(mSetting->Connecting, connecting);
    SetShown(mSetting->Updating, updating);
    SetShown(mSetting->InitTween, initialising);
}

void DlgUpdate::ShowReviewOrProgress() {
    // On other channels both objects keep the state they have in the template.
    if (!RUDavadoUtil::IsAmericaChannel())
        return;
    const bool inReview = RUDavadoUtil::IsInReview();
    SetShown(mSetting->IOSReviewObj, inReview);
    SetShown(mSetting->ProgressObj, !inReview);
}

void DlgUpdate::SetCenterNotice(bool show, const InfoParam& info) {
    SetText(mSetting->LabelCenterNotice, info.CenterNotice);
    SetShown(mSetting->LabelCenterNotice, show);
}

void DlgUpdate::SetUpdatingInfo(const InfoParam& info) {
    ShowReviewOrProgress();
    const bool isLoading = info.Session == UpdateSession::Login;
    // While the game loads, the description names the current loading step; during the download it
    // is a fixed text, or empty if that text is missing.
    SetText(mSetting->LabelDesc, isLoading ? info.ShowText : UEUpdateUtil::GetText("UPDATE_UPDATEING").value_or(""));
    SetText(mSetting->LabelProgress, ProgressText(info));
    if (mSetting->SliderProgress) {
        const auto total = static_cast<float>(info.TotalSize());
        // An empty total shows a full bar and avoids a division by zero. Otherwise 30 of 120 gives
        // 0.25.
        mSetting->SliderProgress->Value(total == 0 ? 1 : static_cast<float>(info.CurrentSize()) / total);
    }
    SetText(mSetting->LabelBottomNotice, info.BottomNotice);
    ShowVersion(mSetting->LabelLocalVersion, *info.LocalVersionInfo, "LOCAL_VERSION");
    ShowVersion(mSetting->LabelServerVersion, *info.ServerVersionInfo, "SERVER_VERSION");
}

void DlgUpdate::SetMessageInfo(InfoParam& info) {
    if (!MessageBox || info.MessageType == UPDATE_MESSAGE_TYPE::UPDATE_NONE)
        return;
    if (info.ShowMessage)
        ShowMessageBox(info);
    else
        MessageBox->Show(false);
    // Marks the message as handled. The same object returns in the next tick, and would otherwise
    // reopen a box that the player has just closed.
    info.MessageType = UPDATE_MESSAGE_TYPE::UPDATE_NONE;
}

void DlgUpdate::ShowMessageBox(const InfoParam& info) {
    SetText(mSetting->ButtonNO, info.ButtonNO);
    SetText(mSetting->ButtonYes, info.ButtonYes);
    SetText(mSetting->ButtonOK, info.ButtonOK);
    SetText(mSetting->ButtonCancel, info.ButtonCancel);
    SetText(mSetting->ButtonOKCenter, info.ButtonOKCenter);
    // The box is filled before it is shown, so the previous message never appears. Passing false
    // leaves the buttons in place; true would swap them again with every message.
    MessageBox->Init(info.MessageTitle, info.MessageTest, info.MStyle, false, info.Delegate, info.Info1, {}, {});
    MessageBox->Show(true);
}

void DlgUpdate::SetBreakDataInfo(InfoParam& info) {
    // TryAdd refuses a key that is already recorded, so each key is sent at most once per screen,
    // even if it comes back with other data.
    if (info.BreakPointKey.empty() || !mSendDic.TryAdd(info.BreakPointKey, info.BreakPointData))
        return;
    // Taking the strings out leaves the key empty, so the next tick returns at the test above.
    RUDavadoUtil::SubmitBIData(std::exchange(info.BreakPointKey, {}), std::exchange(info.BreakPointData, {}));
}

bool DlgUpdate::ShowMovieTexture() {
    // The stored texture makes this a one-time step. As long as no texture is available yet,
    // nothing is stored and the next tick tries again.
    if (!UEUpdateUtil::IsNeedPrepareMovieInIphone() || mRenderTexture)
        return false;
    mRenderTexture = UEUpdateUtil::GetUpdateRenderTexture();
    if (!mRenderTexture)
        return false;
    if (const Handle<TextureWidget> widget = mSetting->PlayMovieTex) {
        SetShown(widget, true);
        widget->MainTexture(mRenderTexture);
        widget->SetDimensions(mRenderTexture->Width(), mRenderTexture->Height());
    }
    UEMovie::GetInstance()->ReStartMoive();
    return true;
}

void DlgUpdate::SetTextureForMultiPackageInReview(const Delegate<void()>& callback) {
    if (!ShowMovieTexture())
        SetShown(mSetting->PlayMovieTex, false);
    const std::optional<std::string> background = UEMultiPackage::Get()->GetMultiPackUpdateBg();
    LoadPackagedPicture(mSetting->ObjPhone, background);
    // Only this load carries the callback, because giving it to both would run it twice. It
    // therefore does not wait for the phone's picture.
    LoadPackagedPicture(mSetting->ObjPad, background, callback);
}

} // namespace UE::Update
