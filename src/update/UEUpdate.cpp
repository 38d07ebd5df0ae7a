/*
 * Puts the update on screen: it supplies the base class with paths and decisions, and turns the
 * base's state changes into texts, sessions and message boxes. These are written into
 * mDlgInfoParam, which Tick hands to the dialog. StartUpdate opens the dialog, and OnScreenReady
 * starts the real work once the dialog is ready. OnEndUpdate drops the dialog, the parameter and
 * the global instance, so methods that can be called late test for null first.
 */
#include "update/UEUpdate.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UELanguage.h"
#include "host/math/Random.h"
#include "host/object/FrameLoop.h"
#include "host/reflect/EnumNames.h"
#include "host/system/Application.h"
#include "host/text/Strings.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdateRegionBase.h"
#include "update/UEUpdateUtil.h"
#include "update/manifest/UEUpdateVersionMan.h"
#include "update/screens/DlgUpdate.h"

namespace UE::Update {
namespace {

constexpr int kAllPercent = 100;

Ref<UEUpdate> mInstance;

const FrameHook forgetInstance(FramePhase::Shutdown, [] { mInstance.Reset(); });

// A key without a text gives an empty string, so a missing translation leaves a blank on screen.
std::string TextOf(const std::string& key) {
    return UEUpdateUtil::GetText(key).value_or("");
}

// The box of a fatal error leads to one end: the application quits whichever button is pressed.
void OnClickErrMessage(MB_BUTTON, const Ref<Object>&, const Ref<Object>&, const Ref<Object>&) {
    Application::Quit();
}

} // namespace

Ref<UEUpdate> UEUpdate::Get() {
    // A call after the update has ended makes a new instance, and IsEndUpdate then answers false
    // again.
    if (!mInstance)
        mInstance = New<UEUpdate>();
    return mInstance;
}

// Also true before the first Get, as it only asks whether an instance exists.
bool UEUpdate::IsEndUpdate() {
    return !mInstance;
}

void UEUpdate::OnConstructed() {
    // First, so that the base can already post an error about the folder.
    mDlgInfoParam = New<InfoParam>();
    mDlgInfoParam->ButtonOK = TextOf("ButtonOK");
    mDlgInfoParam->ButtonYes = TextOf("ButtonYes");
    mDlgInfoParam->ButtonNO = TextOf("ButtonNO");
    mDlgInfoParam->ButtonCancel = TextOf("ButtonCancel");
    mDlgInfoParam->ButtonOKCenter = TextOf("ButtonOKCenter");
    UEUpdateBase::OnConstructed();
    // Follows the base's construction, which has to be complete before the version manager is
    // made.
    CreateCheckVersionMan(false);
}

std::string UEUpdate::GetUpdateDirectory() const {
    return RUDavadoFileUtil::UPDATE_DIRECTORY();
}

std::string UEUpdate::GetUpdateProgressFile() const {
    return UEUpdateUtil::UPDATE_PROGRESS_FILE();
}

std::string UEUpdate::GetUpdateLocalVersionFile() const {
    return UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE();
}

std::string UEUpdate::GetUpdateTmpFile() const {
    return UEUpdateUtil::UPDATE_TMP_FILE();
}

std::string UEUpdate::GetVersionFileName() const {
    return UEUpdateUtil::GetVersionFileName(false);
}

void UEUpdate::PrepareResourceOnStartLogo() {
    mRegion->PrepareResourceOnStartLogo();
}

void UEUpdate::StartUpdate() {
    PrepareStartUpdate();
    ShowDlgUpdate({this, &UEUpdate::OnScreenReady});
}

void UEUpdate::ShowDlgUpdate(const Delegate<void()>& callback) {
    // An earlier dialog is closed first, so that two are not open at once.
    if (mUpdateDialog)
        mUpdateDialog->Close();
    mUpdateDialog = BuiltInScreen::CreateFromResource<DlgUpdate>("Assets/Resources/Update/DlgUpdate");
    // Without a dialog the callback is not run, and so the update does not start.
    if (!mUpdateDialog)
        return;
    RUDavadoUtil::SubmitAdData("dc_mainpage", false, "1|0|0", "dc_activation_log", "vey_reserved_trigger");
    if (!RUDavadoUtil::IsShowReviewBackground()) {
        callback();
        return;
    }
    // Hidden until the review background is in place, so that the player does not see the screen
    // without it.
    mUpdateDialog->Show(false);
    // The lambda holds its own reference to the screen, because the callback may change
    // mUpdateDialog before the screen is shown.
    mUpdateDialog->SetTextureForMultiPackageInReview([callback, screen = mUpdateDialog] {
        callback();
        if (screen)
            screen->Show(true);
    });
}

void UEUpdate::OnScreenReady() {
    // Without a region nothing is started and nothing is logged. The error is for a start that was
    // tried and refused.
    if (mRegion && !RealStartUpdate())
        UELogMan::LogError("Update Start Error!");
}

bool UEUpdate::RealStartUpdate() {
    // Set before the base starts, since a later assignment would overwrite any session the start
    // itself moves on to.
    mDlgInfoParam->Session = UpdateSession::Connecting;
    return UEUpdateBase::RealStartUpdate();
}

void UEUpdate::Tick(uint32_t deltime) {
    // The base's tick can lead to OnEndUpdate, which drops the global reference. This one keeps
    // the object alive until the tick returns.
    const Ref<UEUpdate> self = this;
    // The dialog gets the state before the base works, so it is handed changes made in this tick
    // only in the next one.
    if (mUpdateDialog)
        mUpdateDialog->SetInfoParam(Ref(mDlgInfoParam));
    UEUpdateBase::Tick(deltime);
}

bool UEUpdate::CheckSkipUpdate() {
    // Either condition is enough to skip. The configuration file can set both values, through its
    // SkipUpdate and GameID lines.
    if (!Platform::SkipUpdate && Platform::GameID != GAME_ID::SPECIAL)
        return false;
    mDlgInfoParam->Session = UpdateSession::Login;
    SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS::CUSTOM_LOAD_BEGIN);
    return true;
}

bool UEUpdate::IsNeedCheckUpdate() {
    if (!RUDavadoUtil::IsInReview())
        return true;
    mDlgInfoParam->Session = UpdateSession::Login;
    // Recorded without fail at this point, since SetDataBreakPoint drops the entry only outside
    // review.
    SetDataBreakPoint("GAME_NOT_UPDATE_INREVIEW", "");
    return false;
}

void UEUpdate::SetDataBreakPoint(const std::string& key, const std::string& data) {
    if (!RUDavadoUtil::IsInReview())
        return;
    mDlgInfoParam->BreakPointKey = key;
    mDlgInfoParam->BreakPointData = data;
}

void UEUpdate::SetLoadVersionState() {
    // OnConnectionUnsteady changes the notice only during the version check, so a flag raised
    // earlier first shows here.
    mDlgInfoParam->CenterNotice = TextOf(mIsConnectionUnsteady ? "UPDATE_POOR_NETWORK" : "LINK_SERVER");
    UEUpdateBase::SetLoadVersionState();
}

void UEUpdate::OnCheckedDonotNeedUpdate() {
    mDlgInfoParam->Session = UpdateSession::Login;
}

void UEUpdate::SetNoWifiAskState() {
    mDlgInfoParam->CenterNotice.clear();
    mDlgInfoParam->Session = UpdateSession::Updating;
    // The two versions get different game ids: the local one the current id, which the
    // configuration file may have replaced, and the server's the id from before that.
    mDlgInfoParam->LocalVersionInfo->InitWithAssetVersionAndDefaultGameID(GetLocalAssetVersion(),
                                                                          static_cast<int>(Platform::GameID));
    mDlgInfoParam->ServerVersionInfo->InitWithAssetVersionAndDefaultGameID(GetServerAssetVersion(),
                                                                           UEConfigCtrl::Get()->Game_ID);
    UEUpdateBase::SetNoWifiAskState();
}

void UEUpdate::OnSetNoWifiAskState() {
    const std::string size = UEUpdateUtil::GetSizeString(mToUpdateSize, true);
    // The message is passed as finished text because it contains the size, while the title and the
    // emotion are keys that SetMessageBoxInfo looks up.
    SetMessageBoxInfo("UPDATE_TITLE", UEUpdateUtil::FormatText(UEUpdateUtil::GetText("UPDATE_MESSAGE"), size),
                      UPDATE_MESSAGE_TYPE::UPDATE_HINT, MB_STYLE::OK_CANCEL, "UPDATE_EMOTION",
                      {this, &UEUpdate::OnClickNoneWifiUpdate});
}

void UEUpdate::OnClickNoneWifiUpdate(MB_BUTTON whickBtn, const Ref<Object>& info1, const Ref<Object>& info2,
                                     const Ref<Object>& info3) {
    // Anything but OK counts as a refusal, but only the cancel button also quits.
    SetIsUpdateOnNoneWifi(whickBtn == MB_BUTTON::OK);
    if (whickBtn == MB_BUTTON::CANCLE)
        Application::Quit();
}

void UEUpdate::SetLoadBundleState() {
    UEUpdateBase::SetLoadBundleState();
    // A wait for the manifest that ended in this same tick has yet to take its box down.
    if (mDlgInfoParam->ShowMessage)
        mDlgInfoParam->MessageType = UPDATE_MESSAGE_TYPE::UPDATE_NONE;
    mDlgInfoParam->ShowMessage = false;
    mDlgInfoParam->CenterNotice.clear();
}

void UEUpdate::OnSetLoadBundleState() {
    mDlgInfoParam->BottomNotice.clear();
}

// The notice does not depend on `succeeded`: that a second try was needed is reason enough to show
// it.
void UEUpdate::OnBundleLoadedInSecondTry(bool succeeded) {
    UEUpdateBase::OnBundleLoadedInSecondTry(succeeded);
    // A wait that the network does not explain has its box instead.
    if (mDlgInfoParam && !IsWaitStuck())
        mDlgInfoParam->BottomNotice = TextOf("UPDATE_POOR_NETWORK");
}

void UEUpdate::OnStuckWaitEnded() {
    if (!mDlgInfoParam)
        return;
    mDlgInfoParam->ShowMessage = false;
    mDlgInfoParam->MessageType = UPDATE_MESSAGE_TYPE::UPDATE_ERROR;
}

void UEUpdate::OnConnectionUnsteady(bool unsteady) {
    // The screen shows only its centre while it checks. A wait that the network does not explain has its box instead.
    unsteady = unsteady && !IsWaitStuck();
    // The exchange comes first in the condition, so the flag is stored even when no notice may be
    // shown. Only a change writes the text: false to true shows the poor-network notice, and a
    // second true does nothing.
    if (std::exchange(mIsConnectionUnsteady, unsteady) != unsteady && mDlgInfoParam &&
        mUpdateState == UPDATE_STATE::STATE_CHECK_VERSION)
        mDlgInfoParam->CenterNotice = TextOf(unsteady ? "UPDATE_POOR_NETWORK" : "LINK_SERVER");
}

bool UEUpdate::IsStoredElsewhere(const Ref<UEAssetItem>& item) const {
    // In a small package each item counts as stored elsewhere, and the base is not asked.
    return RUDavadoRoot::IsSmallPackage() || UEUpdateBase::IsStoredElsewhere(item);
}

void UEUpdate::SetDownLoadBundleEnd() {
    // Once the bundles are in, the local version shown is the server's.
    mDlgInfoParam->LocalVersionInfo->InitWithAssetVersion(GetServerAssetVersion());
    UEUpdateBase::SetDownLoadBundleEnd();
}

void UEUpdate::SetUpdateInfo() {
    // Without a server the installed content is still loaded, behind the box.
    if (mUpdateError == UPDATE_ERR::ERR_OK || mUpdateError == UPDATE_ERR::ERR_SERVER_INVALID) {
        mDlgInfoParam->Session = UpdateSession::Login;
        mDlgInfoParam->CenterNotice = TextOf("INIT_RESOURCES");
        SetUpdateTotalSize(0);
    }
    // Not an else: ERR_SERVER_INVALID passes through both branches, loading content and showing
    // the box. Other errors show only the box. The enumerator's name is the text key, so a new
    // error code needs a text of the same name.
    if (mUpdateError != UPDATE_ERR::ERR_OK)
        ShowFatalError("ERR_UPDATE_HINT", EnumName(mUpdateError));
}

void UEUpdate::SetUpdateFinishedState() {
    UEUpdateBase::SetUpdateFinishedState();
    // Handed to UELanguage here, because the update object and its version manager are let go once
    // the update ends.
    UELanguage::MultiLanguageDict = As<UEUpdateVersionMan>(mCheckVersionMan)->MultiLanguageDict;
}

void UEUpdate::OnEndUpdate() {
    UEUpdateBase::OnEndUpdate();
    if (mUpdateDialog)
        std::exchange(mUpdateDialog, {})->Close();
    mDlgInfoParam.Reset();
    // Comes last, since it may drop the final reference to this object, and no member may be used
    // after that. The comparison keeps an old object from dropping a newer instance.
    if (mInstance == this)
        mInstance.Reset();
}

void UEUpdate::ShowMemeryErr() {
    ShowFatalError("ERR_MEMERY_TITLE", "ERR_MEMERY");
}

void UEUpdate::ShowNetworkErr() {
    ShowFatalError("ERR_MEMERY_TITLE", "ERR_NET_NOT_REACHABLE");
}

void UEUpdate::ShowInitResErr(const std::string& detail) {
    ShowFatalError("ERR_HINT", "ERR_INIT_RES", detail);
}

void UEUpdate::ShowInitGameErr() {
    ShowFatalError("ERR_HINT", "ERR_INIT_GAME");
}

void UEUpdate::ShowFatalError(const std::string& titleKey, const std::string& messageKey, const std::string& detail) {
    // The detail goes on a line of its own, and without one no line break is added.
    const std::string message = TextOf(messageKey) + (detail.empty() ? "" : "\n" + detail);
    SetMessageBoxInfo(titleKey, message, UPDATE_MESSAGE_TYPE::UPDATE_ERROR, MB_STYLE::OK, "ERR_EMOTION",
                      &OnClickErrMessage);
}

void UEUpdate::SetMessageBoxInfo(const std::string& title, const std::string& message, UPDATE_MESSAGE_TYPE type,
                                 MB_STYLE boxtype, const std::string& emotion, const DelegateMsgBox& callback) {
    // After OnEndUpdate there is no parameter left, and the request for a box is dropped.
    if (!mDlgInfoParam)
        return;
    InfoParam& info = *mDlgInfoParam;
    info.ShowMessage = true;
    info.MessageTitle = TextOf(title);
    info.MessageTest = message;
    info.MessageType = type;
    info.MStyle = boxtype;
    info.Delegate = callback;
    if (const std::string frames = TextOf(emotion); !frames.empty()) {
        const auto face = New<EmotionNames>();
        // The text lists names separated by semicolons. Empty pieces are dropped, so "a;b;" gives
        // two names.
        face->names = Text::Split(frames, ';', Text::EmptyPieces::Drop);
        info.Info1 = face;
    }
}

void UEUpdate::SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS progress) {
    // Static, and without effect when no instance exists, so loading code may go on reporting
    // after the update has ended.
    if (mInstance)
        mInstance->Internal_SetLoadGameProgerss(progress);
}

void UEUpdate::Internal_SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS progress) {
    const int step = std::min(static_cast<int>(progress), kAllPercent);
    // The random part makes the bar look less regular, and the second cap keeps it in range: a
    // step of 95 with a draw of 8 would be 103 and shows 100.
    const int shown = std::min(step + Random::Range(0, CUSTOM_LOAD_RANDOM_PROGRESS), kAllPercent);
    // The enumerator's name is also the text key, so renaming one means renaming its text.
    ShowLoadStep(EnumName(progress), shown, kAllPercent);
}

void UEUpdate::LoadDepBundleCallback(int currentSize, int allSize) {
    ShowLoadStep("LOAD_DEP_BUNDLE", currentSize, allSize);
}

void UEUpdate::LoadNoDepBundleCallback(int currentSize, int allSize) {
    ShowLoadStep("LOAD_NO_DEP_BUNDLE", currentSize, allSize);
}

void UEUpdate::LoadAssetProcessCallback(int currentSize, int allSize, int loadCount) {
    // The first round shows its progress up to the end, so 50 of 50 is a full bar. In later rounds
    // 50 of 50 moves on to the first custom step instead.
    if (loadCount == 1)
        ShowLoadStep("LOAD_ASSET1", currentSize, allSize);
    else if (currentSize == allSize)
        SetLoadGameProgerss(CUSTOM_LOAD_PROGERSS::CUSTOM_LOAD_BEGIN);
    else
        ShowLoadStep("LOAD_ASSET2", currentSize, allSize);
}

void UEUpdate::ShowLoadStep(const std::string& textKey, int currentSize, int allSize) {
    // The percentage is passed on even without a parameter; only the text needs one.
    ShowLoadPercent(currentSize, allSize);
    if (mDlgInfoParam)
        mDlgInfoParam->ShowText = TextOf(textKey);
}

} // namespace UE::Update
