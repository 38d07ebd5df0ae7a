/*
 * Fetches the server's manifest, compares it with the local one and reports through a callback
 * whether an update is needed and whether it is mandatory. A check either blocks inside Start or
 * runs on a thread from BeginCheck, and then Tick delivers the result. Both ways prepare the same
 * state, run UpdateVersionProc and finish in Release, which clears the results and deletes the
 * fetched files. The atomic mLoadType is what the main thread polls meanwhile; the plain result
 * fields may be read once it shows the end of the check.
 */
#include "update/UECheckVersion.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Time.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Numbers.h"
#include "update/ManifestSignature.h"
#include "update/UEConfigCtrl.h"
#include "update/UEUpdateUtil.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/UEUpdateVersionMan.h"

namespace UE::Update {
namespace {

std::string Numbers(const Ref<UEVersionBase>& manifest) {
    return fmt::format("{} {} {}", manifest->Version, manifest->BranchVersion, manifest->SepVersion);
}

void LogTime(const char* step, bool threadcall = false) {
    UELogMan::LogMsg(fmt::format("check version {} time: {}", step, Text::ToString(Time::RealSeconds())), threadcall);
}

} // namespace

UECheckVersion::UECheckVersion() : UpdateDirectory(UPDATE_DIRECTORY()), mCheckVersionMan(New<UEUpdateVersionMan>()) {}

UECheckVersion::~UECheckVersion() {
    Reset();
}

std::string UECheckVersion::UPDATE_DIRECTORY() {
    return RUDavadoRoot::PersistentDataPath() + "/";
}

void UECheckVersion::Start(const Callback& callback) {
    if (!AnswerIfSkipped(callback, RUDavadoUtil::IsInReview()))
        CheckNow(UEUpdateUtil::GetVersionFileAddress(false), callback);
}

bool UECheckVersion::AnswerIfSkipped(const Callback& callback, bool inReview) const {
    // Any one of the three grounds is enough to skip the check, and the caller is then told that
    // no update is needed.
    if (!Platform::SkipUpdate && Platform::GameID != GAME_ID::SPECIAL && !inReview)
        return false;
    callback(false, false);
    UELogMan::LogMsg(fmt::format("begin check version in skipupdate state: {} gameid: {} arraign: {}",
                                 Text::ToString(Platform::SkipUpdate), EnumName(Platform::GameID),
                                 Text::ToString(inReview)));
    return true;
}

void UECheckVersion::CheckNow(const std::string& serverFolder, const Callback& callback) {
    // A request during a running check is dropped: it is logged, and its callback is not called.
    if (!CanStartCheck()) {
        UELogMan::LogMsg("begin check version not CanStartCheck false! mLoadType: " + EnumName(mLoadType.load()));
        return;
    }
    // The callback may replace the engine root, which owns this check.
    const Ref<UECheckVersion> self = this;
    ServerPathName = serverFolder + UEUpdateUtil::VersionName;
    ActionCallBack = callback;
    BeginCheckInSyn();
    // The field is emptied before the call. The state already shows the end of the check, so a
    // Tick from inside the callback would otherwise call it a second time.
    std::exchange(ActionCallBack, {})(NeedUpdate, MandatoryUpdate);
    Release();
}

void UECheckVersion::PrepareCheck() {
    Reset();
    LogTime("BeginCheck");
    mDownloader = New<UEHttpDownLoadMan>(UpdateDirectory);
    mSigningKey = ManifestSignature::RequiredKey();
    // Set last, when all that the check reads is in place. UpdateVersionProc does nothing in
    // another state, and while it lasts both IsEndCheck and CanStartCheck answer false.
    mLoadType = SERVER_LINK_LOAD_TYPE::LOADING;
}

bool UECheckVersion::BeginCheckInSyn() {
    PrepareCheck();
    UpdateVersionProc();
    return true;
}

bool UECheckVersion::BeginCheck() {
    // ServerPathName has to be set before this, since the thread reads it. If an earlier thread is
    // still at work, the call blocks here until that one has ended.
    PrepareCheck();
    // The thread holds a bare `this`. That is enough because the destructor's Reset drops the
    // future, and dropping a future from std::async waits for its thread.
    mLoadVersionThread = std::async(std::launch::async, [this] { UpdateVersionProc(); });
    return true;
}

void UECheckVersion::UpdateVersionProc() {
    try {
        // A false answer leaves the state alone, since it can mean "no update" as well as
        // "failed", and DownloadAndCompare has already set LOADED or ERROR to tell them apart.
        if (mLoadType == SERVER_LINK_LOAD_TYPE::LOADING && LoadServerVersion())
            mLoadType = SERVER_LINK_LOAD_TYPE::LOADED;
    } catch (const std::exception& error) {
        UELogMan::LogException(error, true);
        // Without this an exception would leave the state at LOADING, and Tick would wait for an
        // end that does not come.
        mLoadType = SERVER_LINK_LOAD_TYPE::ERROR;
    }
}

bool UECheckVersion::LoadServerVersion() {
    return DownloadAndCompare(MakeDownload(UEUpdateUtil::GetVersionFileAddress(true)));
}

Ref<UEDownLoadParam> UECheckVersion::MakeDownload(const std::string& defaultFolder) const {
    const auto download = New<UEDownLoadParam>();
    download->URL = ServerPathName;
    download->DefaultURL = defaultFolder + UEUpdateUtil::VersionName;
    download->FilePathName = UpdateDirectory + UEUpdateUtil::VersionName;
    // Keeps a blocking check short. The signature takes the same limit over, so it gets one try as
    // well.
    download->MaxTry = 1;
    ManifestSignature::LimitLength(*download);
    return download;
}

bool UECheckVersion::DownloadAndCompare(const Ref<UEDownLoadParam>& download) {
    UEUpdateVersionMan& comparison = *mCheckVersionMan;
    comparison.Reset();
    comparison.LoadLocalVersionAccordingToFilePath(UEUpdateUtil::UPDATE_LOCAL_VERSION_FILE());
    // The order matters: the manifest is read for the comparison only after it has arrived and its
    // signature has been accepted. The first step that fails ends the check with both flags still
    // false.
    if (!mDownloader->DownLoadSynchronous(download) ||
        !ManifestSignature::FetchAndAccept(*mDownloader, *download, UEUpdateUtil::VersionName, mSigningKey) ||
        !comparison.LoadServerVersionAccordingToFilePath(download->FilePathName)) {
        mLoadType = SERVER_LINK_LOAD_TYPE::ERROR;
        return false;
    }

    MandatoryUpdate = comparison.ServerVersion()->MandatoryUpdate;
    // A wrong package outweighs the version comparison and the server's own flag: both answers
    // become true.
    if (!comparison.IsTheRightPackage()) {
        NeedUpdate = true;
        MandatoryUpdate = true;
    } else if (comparison.NeedUpdate()) {
        LogTime("LoadServerVersion", true);
        NeedUpdate = true;
    } else {
        UELogMan::LogMsg(fmt::format("check version NeedUpdate false:! localversion: {} serverversion: {}",
                                     Numbers(comparison.LocalVersion()), Numbers(comparison.ServerVersion())),
                         true);
    }
    // Written after the flags, because the main thread takes them as final as soon as it sees this
    // state.
    mLoadType = SERVER_LINK_LOAD_TYPE::LOADED;
    return NeedUpdate;
}

void UECheckVersion::Tick() {
    if (!IsEndCheck())
        return;
    const Ref<UECheckVersion> self = this;
    // The state shows the end slightly before the thread returns, and when an update is needed
    // UpdateVersionProc writes LOADED once more. Waiting for the thread here keeps that write from
    // landing after the FINISHED that Release sets.
    mLoadVersionThread = {};
    if (const Callback callback = std::exchange(ActionCallBack, {})) {
        callback(NeedUpdate, MandatoryUpdate);
        LogTime("ActionCallBack");
    }
    Release();
}

bool UECheckVersion::IsEndCheck() const {
    return mLoadType == SERVER_LINK_LOAD_TYPE::LOADED || mLoadType == SERVER_LINK_LOAD_TYPE::ERROR;
}

bool UECheckVersion::CanStartCheck() const {
    return mLoadType == SERVER_LINK_LOAD_TYPE::INIT || mLoadType == SERVER_LINK_LOAD_TYPE::FINISHED;
}

void UECheckVersion::Reset() {
    // Dropping the future waits for the thread, whose one try is bounded by the downloader's time-outs.
    mLoadVersionThread = {};
    ReturnToFrontDesk = false;
    NeedUpdate = false;
    MandatoryUpdate = false;
    // The thread uses the downloader, so it may be released only after the wait above.
    if (mDownloader)
        std::exchange(mDownloader, {})->Release();
}

void UECheckVersion::Release() {
    UELogMan::LogMsg("check version release  ReturnToFrontDesk:" + Text::ToString(ReturnToFrontDesk));
    // Clears the result flags too, which is why both callers hand them to the callback before they
    // release.
    Reset();
    ActionCallBack.Reset();
    // Makes CanStartCheck true again, so the same object can run another check.
    mLoadType = SERVER_LINK_LOAD_TYPE::FINISHED;
    mCheckVersionMan->Reset();
    try {
        // The manifest is only needed for the comparison. A failure to delete it is logged and
        // does not reach the caller.
        RUDavadoFileUtil::DeleteFileSafety(UpdateDirectory + UEUpdateUtil::VersionName);
        ManifestSignature::Forget(UpdateDirectory + UEUpdateUtil::VersionName);
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

void UECheckVersionAmerica::Start(const Callback& callback) {
    if (!AnswerIfSkipped(callback, UEConfigCtrl::Get()->InArraign))
        CheckNow(UEUpdateUtil::GetAmericaVersionFileAddress(), callback);
}

bool UECheckVersionAmerica::LoadServerVersion() {
    const Ref<UEDownLoadParam> download = MakeDownload(UEUpdateUtil::GetAmericaVersionFileAddress());
    // The spare addresses have to be in place before the download starts. The signature's
    // addresses are derived from them as well.
    download->SpareURL = UEUpdateUtil::GetAmericaVersionFileAllAddress(UEUpdateUtil::VersionName);
    return DownloadAndCompare(download);
}

} // namespace UE::Update
