/*
 * Runs one update as a state machine that `Tick` moves on: package check, manifest round, network
 * question, downloads, end. Entering a state starts its work and sets the loading state to
 * `LOADING`; the work's outcome is left in that loading state, and a later step of `Tick` reads it
 * to choose the next state. A manifest round that fails does not end the run, but leaves a time at
 * which `WatchManifestWait` begins another. Addresses come from the region object, which exists
 * from `OnConstructed` until `OnEndUpdate`, so methods that use it must be called between the two.
 */
#include "update/UEUpdateBase.h"

#include "client/RUDavadoUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Time.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Text.h"
#include "update/ManifestSignature.h"
#include "update/UEDLCFileMan.h"
#include "update/UEUpdateRegionAmerica.h"
#include "update/UEUpdateRegionMainland.h"
#include "update/UEUpdateUtil.h"
#include "update/http/RetryPause.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/UEUpdateProgress.h"
#include "update/manifest/UEVersionManBase.h"

#include <csignal>

namespace UE::Update {
namespace {

constexpr int kAllPercent = 100;
constexpr double kMillisecondsPerSecond = 1000;

/// In single precision, truncated. `whole` is not 0.
int Percentage(int64_t part, int64_t whole) {
    // Converting a float outside the range of `int` is undefined, so the value is clamped first.
    // The limit lies a little below 2147483647, which single precision cannot hold exactly.
    constexpr float kLargestInt = 2e9f;
    // 1 of 3 gives 33.33, returned as 33. A zero `whole` would divide by zero, so callers handle
    // that case before they call.
    const float percent = static_cast<float>(part) / static_cast<float>(whole) * kAllPercent;
    return static_cast<int>(std::clamp(percent, -kLargestInt, kLargestInt));
}

} // namespace

// This work cannot be done in the constructor, because `CreateUpdateDirectory` calls the pure
// virtual `GetUpdateDirectory`. The version manager is not made here: that takes a call of
// `CreateCheckVersionMan`, which needs the region set below.
void UEUpdateBase::OnConstructed() {
    if (RUDavadoUtil::IsAmericaChannel())
        mRegion = New<UEUpdateRegionAmerica>();
    else
        mRegion = New<UEUpdateRegionMainland>();
    mUpdateProg = New<UEUpdateProgress>();
    CreateUpdateDirectory();
}

void UEUpdateBase::CreateUpdateDirectory() {
    try {
        EnsureWritableFolder(GetUpdateDirectory());
    } catch (const std::exception& error) {
        // The failure does not leave this method, so construction goes on. It is reported at once,
        // since `BeginRun` later sets the error back to `ERR_OK`.
        UELogMan::LogException(error);
        mUpdateError = UPDATE_ERR::ERR_CANNOT_ACCESS;
        SetUpdateInfo();
    }
}

void UEUpdateBase::CreateCheckVersionMan(bool isInGame) {
    mCheckVersionMan = mRegion->CreateCheckVersionMan(isInGame);
}

void UEUpdateBase::StartUpdate() {
    PrepareStartUpdate();
    RealStartUpdate();
}

void UEUpdateBase::PrepareStartUpdate() {
    mRegion->PrepareStartUpdate();
}

// Returns false when the run cannot go on. The state is then still `STATE_NONE`, so `Tick` does
// nothing although the run counts as started.
bool UEUpdateBase::RealStartUpdate() {
    // Comes before the checks because it clears the last error and state, which the checks and
    // their reports build on.
    BeginRun();
    if (!UEUpdateUtil::IsMemeryEnough()) {
        ShowMemeryErr();
        return false;
    }
    if (CheckSkipUpdate())
        return true;
    if (!UEUpdateUtil::IsNetworkReachable()) {
        ShowNetworkErr();
        return false;
    }
    return BeginPackageCheck(RUDavadoFileUtil::UPDATE_DIRECTORY(), UEUpdateUtil::VersionName);
}

void UEUpdateBase::BeginRun() {
    // A file-size limit then fails the write, which the update reports, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // `STATE_NONE` has no entry action, so this only makes sure that the first real state counts
    // as a change.
    SetUpdateState(UPDATE_STATE::STATE_NONE);
    mUpdateError = UPDATE_ERR::ERR_OK;
    mIsUpdateStarted = true;
    SetDataBreakPoint("START_UPDATE", "");
    if (!mFileDownLoadMan)
        mFileDownLoadMan = New<UEHttpDownLoadMan>(GetUpdateDirectory());
}

bool UEUpdateBase::BeginPackageCheck(const std::string& folder, const std::string& manifestName) {
    if (!GetUpdateServer()) {
        // An error that was recorded while the addresses were looked up is kept; the general one
        // is used only when there is none.
        if (mUpdateError == UPDATE_ERR::ERR_OK)
            mUpdateError = UPDATE_ERR::ERR_SERVER_INVALID;
        SetUpdateInfo();
        return false;
    }
    if (!mFileMan)
        mFileMan = New<UEDLCFileMan>(false);
    return mFileMan->BeginCheckFile(folder, manifestName);
}

// Only the first address becomes the manifest's server. An empty list leaves the old path alone
// and makes the start fail.
bool UEUpdateBase::GetUpdateServer() {
    const List<std::string> addresses = GetVersionFileAddress();
    if (addresses.empty())
        return false;
    mVersionServerPath = addresses[0];
    return true;
}

void UEUpdateBase::Tick(uint32_t deltime) {
    // A callback may drop the last outside reference to this object, and this one keeps it alive
    // until the method returns.
    const Ref<UEUpdateBase> self = this;
    if (!mIsUpdateStarted || !TickPackageCheck())
        return;
    if (mUpdateState == UPDATE_STATE::STATE_NONE || mUpdateState == UPDATE_STATE::STATE_FINISHED)
        return;

    // May run the callbacks of a download, which can end the run or change the loading state. That
    // is why each step below asks `mIsUpdateStarted` again, and why it comes before them: they act
    // on the result in the same tick.
    mFileDownLoadMan->Tick();
    if (mIsUpdateStarted && mUpdateState == UPDATE_STATE::STATE_CHECK_VERSION)
        WatchManifestWait();
    // The three steps stand in the order of the states, so one tick can pass several. With
    // everything fetched already, `SUCCED` here leads to the network question, which answers
    // itself, and on to the downloads.
    if (mIsUpdateStarted)
        TickStateVersionCheck();
    if (mIsUpdateStarted)
        TickStateNoneWifiAsk();
    if (mIsUpdateStarted)
        TickStateBundleUpdate();
}

// Without a file manager there is no check to wait for, so the answer is true. Until a running
// check is finished, the answer is false and `Tick` goes no further.
bool UEUpdateBase::TickPackageCheck() {
    if (!mFileMan)
        return true;
    mFileMan->Update();
    if (!mFileMan->IsFinished())
        return false;
    // Entering the state starts the manifest download. When no check is needed, the state is left
    // as it is.
    if (IsNeedCheckUpdate())
        SetUpdateState(UPDATE_STATE::STATE_CHECK_VERSION);
    mFileMan.Reset();
    return true;
}

void UEUpdateBase::SetUpdateState(UPDATE_STATE state) {
    // The new state is stored before its entry action runs, so the action sees it and may itself
    // change state. Setting the current state again does nothing, so it cannot restart that
    // state's work.
    if (std::exchange(mUpdateState, state) == state)
        return;
    switch (state) {
    case UPDATE_STATE::STATE_NONE: return;
    case UPDATE_STATE::STATE_CHECK_VERSION: return SetLoadVersionState();
    case UPDATE_STATE::STATE_NON_WIFI_ASK: return SetNoWifiAskState();
    case UPDATE_STATE::STATE_DOWNLOAD_BUNDLE: return SetLoadBundleState();
    case UPDATE_STATE::STATE_FINISHED: return SetUpdateFinishedState();
    }
}

void UEUpdateBase::SetLoadVersionState() {
    mUpdateParam.Reset();
    SetUpdateLoadingState(UPDATE_LOADING_STATE::LOADING);

    const Ref<UEDownLoadParam> download = MakeVersionDownload();
    download->ResultCallBack = {this, &UEUpdateBase::OnLoadVersion};
    if (!mFileDownLoadMan->DownLoadAsynchronous(download))
        SetUpdateLoadingState(UPDATE_LOADING_STATE::ERROR);
}

// Builds a fresh parameter each time, for the manifest itself and also as the pattern from which
// the signature's download is made.
Ref<UEDownLoadParam> UEUpdateBase::MakeVersionDownload() const {
    const auto download = New<UEDownLoadParam>();
    download->URL = mVersionServerPath + GetVersionFileName();
    // The built-in address is none of the game's servers unless the game left its host settings alone. The tries that
    // fall back go there for good, so the game's server would never be asked again once it answers.
    if (const std::string fallback = GetDefaultVersionFileAddress(); fallback == mVersionServerPath)
        download->DefaultURL = fallback + GetVersionFileName();
    download->FilePathName = GetUpdateTmpFile();
    if (RUDavadoUtil::IsAmericaChannel())
        download->SpareURL = UEUpdateUtil::GetCombinePath(GetVersionFileAddress(), GetVersionFileName());
    ManifestSignature::LimitLength(*download);
    return download;
}

// First half of a round's end. When a signature is required, the manifest is not looked at until
// that has been asked for too; otherwise it is checked right away.
void UEUpdateBase::OnLoadVersion(bool succeeded) {
    const RepeatedReports::Scope quiet(mRoundLines);
    if (!succeeded) {
        RetryManifest(UPDATE_ERR::ERR_GET_ADDR);
        return;
    }
    if (ManifestSignature::IsRequired()) {
        // An older signature must not stay beside the new manifest when this one cannot be fetched.
        ManifestSignature::Forget(GetUpdateTmpFile());
        // Kept in a member so that `WatchManifestWait` can tell, by comparing with the
        // downloader's current parameter, whether the manifest or its signature is on its way.
        mSignatureDownload = ManifestSignature::SignatureDownload(*MakeVersionDownload());
        mSignatureDownload->ResultCallBack = {this, &UEUpdateBase::OnLoadVersionSignature};
        if (mFileDownLoadMan->DownLoadAsynchronous(mSignatureDownload))
            return;
    }
    // A missing signature is refused by the check that follows.
    OnVersionArrived();
}

void UEUpdateBase::OnLoadVersionSignature(bool succeeded) {
    const RepeatedReports::Scope quiet(mRoundLines);
    // The member is emptied before anything else, so that the next round does not take this
    // download for its own; the local reference still gives access to its last fault.
    const Ref<UEDownLoadParam> signature = std::exchange(mSignatureDownload, {});
    if (succeeded) {
        OnVersionArrived();
        return;
    }
    // A signature that does not arrive says nothing of the manifest: the server or the way to it fails. Only one that
    // cannot be stored, or cannot be a signature, has a cause of its own.
    UPDATE_ERR cause = kNetworkFault;
    const TRANSFER_FAULT fault = signature ? signature->LastFault : TRANSFER_FAULT::NONE;
    if (fault == TRANSFER_FAULT::STORAGE)
        cause = UPDATE_ERR::ERR_CANNOT_ACCESS;
    else if (fault == TRANSFER_FAULT::TOO_LONG || fault == TRANSFER_FAULT::DIGEST)
        cause = UPDATE_ERR::ERR_VERIFY_VERSION;
    UELogMan::LogError(fmt::format("The signature of {} could not be fetched ({}), so both are asked for again.",
                                   mVersionServerPath + GetVersionFileName(), EnumName(fault)));
    RetryManifest(cause);
}

// The comparison has three outcomes: true means that files are to be downloaded, false with an
// error starts another round, and false with `ERR_OK` means that the installed version is current.
void UEUpdateBase::OnVersionArrived() {
    mUpdateError = UPDATE_ERR::ERR_OK;
    // Drops what an earlier round loaded, so that the comparison starts from nothing.
    mCheckVersionMan->Reset();
    if (CheckVersionAccordingToServerVersion()) {
        EndManifestWait();
        // Must come before the sizes are calculated, which leave out what an earlier run has
        // already fetched.
        LoadLastUpdateProgressFile();
        // An outdated file stays until its new copy has been verified and renamed over it, and a dropped one until the
        // downloads are over, so that a file the server keeps spoiling costs the installed release nothing.
        CalcDownLoadedSize();
        SetDataBreakPoint("GAME_NEED_UPDATE", Text::ToString(mCheckVersionMan->DownloadSize));
        SetUpdateLoadingState(UPDATE_LOADING_STATE::SUCCED);
        return;
    }
    if (mUpdateError != UPDATE_ERR::ERR_OK) {
        SetDataBreakPoint("GAME_UPDATE_CHECK_VERSION_ERROR", EnumName(mUpdateError));
        RetryManifest(mUpdateError);
        return;
    }
    EndManifestWait();
    OnCheckedDonotNeedUpdate();
    SetDataBreakPoint("GAME_DONOT_NEED_UPDATE", "");
    // Lets `TickStateVersionCheck` go straight to `STATE_FINISHED`, past the network question and
    // the downloads.
    SetUpdateLoadingState(UPDATE_LOADING_STATE::JUMP_TO_LOGIN);
    SetUpdateInfo();
}

// A network fault leaves the recorded error alone. Any other cause is recorded at once, but told
// only from the fifth failure in a row on. Network faults count as well, so after four of them a
// first refused manifest is told immediately.
void UEUpdateBase::RetryManifest(UPDATE_ERR cause) {
    ++mManifestFailures;
    if (cause == kNetworkFault) {
        OnConnectionUnsteady(true);
    } else {
        mUpdateError = cause;
        if (mManifestFailures >= kTriesPerSeries)
            TellStuck(cause, mVersionServerPath + GetVersionFileName());
    }
    PauseBeforeNextRound();
}

void UEUpdateBase::PauseBeforeNextRound() {
    // `ERROR` is what makes `WatchManifestWait` look at the time set below instead of at a
    // download.
    SetUpdateLoadingState(UPDATE_LOADING_STATE::ERROR);
    // A round that a file ended has used up the tries that keep the steady pause.
    const int failures = mManifestFailures + (mFileRefusals > 0 ? kTriesPerSeries + mFileRefusals : 0);
    const std::chrono::milliseconds pause =
        RetryPause(failures, std::chrono::milliseconds(UEHttpDownLoadMan::retryPause));
    // A moment, not a duration: at 20 seconds, a pause of 1500 ms sets 21.5.
    mNextManifestRound = Time::RealSeconds() + static_cast<double>(pause.count()) / kMillisecondsPerSecond;
}

void UEUpdateBase::WatchManifestWait() {
    const RepeatedReports::Scope quiet(mRoundLines);
    if (GetUpdateLoadingState() == UPDATE_LOADING_STATE::ERROR) {
        // Below zero no round is waiting. The value is set back before the round starts, so that
        // one pause begins one round.
        if (mNextManifestRound >= 0 && Time::RealSeconds() >= mNextManifestRound) {
            mNextManifestRound = -1;
            // Called directly because the state is already `STATE_CHECK_VERSION`, for which
            // `SetUpdateState` would do nothing.
            SetLoadVersionState();
        }
        return;
    }
    const Ref<UEDownLoadParam> download = mFileDownLoadMan->Param();
    if (GetUpdateLoadingState() != UPDATE_LOADING_STATE::LOADING || !download)
        return;
    // A manifest's fault is told while its tries still go on. A signature's is judged in
    // `OnLoadVersionSignature`, so here only the network's part is passed on.
    if (download != mSignatureDownload) {
        TellIfStuck(download, true);
        if (download->FailedTries > 0 && download->LastFault == TRANSFER_FAULT::NONE)
            OnConnectionUnsteady(true);
    } else if (download->FailedTries > 0) {
        // Its other causes are told once its tries are over.
        if (download->LastFault == TRANSFER_FAULT::NONE || download->LastFault == TRANSFER_FAULT::REFUSED)
            OnConnectionUnsteady(true);
    }
}

// Called once a manifest has been accepted, whether or not it asks for downloads. The next failure
// then starts again with the count at 1, but `mFileRefusals` stays and still lengthens later
// pauses.
void UEUpdateBase::EndManifestWait() {
    mManifestFailures = 0;
    mNextManifestRound = -1;
    // A file that keeps arriving unlike its manifest says keeps its box until one arrives as it says.
    if (mFileRefusals == 0)
        EndStuckWait();
    OnConnectionUnsteady(false);
}

// The order matters: the signature is checked before the file is read, and the package and
// completeness before downloads are planned. The first check that fails records its error, and the
// later ones do not run.
bool UEUpdateBase::CheckVersionAccordingToServerVersion() {
    mUpdateError = UPDATE_ERR::ERR_OK;
    // A round must not inherit this from an earlier one.
    mIsRepair = false;
    // Named as the server has it: the file that was read is only where the download was kept.
    const std::string manifest = mVersionServerPath + GetVersionFileName();
    if (!ManifestSignature::Accept(GetUpdateTmpFile(), GetVersionFileName(), ManifestSignature::RequiredKey()))
        return Fail(UPDATE_ERR::ERR_VERIFY_VERSION);
    if (!mCheckVersionMan->LoadServerVersionAccordingToFilePath(GetUpdateTmpFile())) {
        UELogMan::LogError("The server's manifest cannot be read: " + manifest);
        // A manifest of a newer format is not damaged but needs a newer application, so the player
        // is told something else.
        const bool isNewerFormat = GetServerAssetVersion()->IsOfNewerFormat();
        return Fail(isNewerFormat ? UPDATE_ERR::ERR_PACKAGE : UPDATE_ERR::ERR_CANNOT_ACCESS);
    }
    mCheckVersionMan->LoadLocalVersionAccordingToFilePath(GetUpdateLocalVersionFile());
    if (!mCheckVersionMan->IsTheRightPackage())
        return Fail(UPDATE_ERR::ERR_PACKAGE);

    // Every file that such a manifest lacks would be deleted.
    if (!GetServerAssetVersion()->IsComplete()) {
        UELogMan::LogError("The server's manifest is incomplete: " + manifest);
        return Fail(UPDATE_ERR::ERR_VERIFY_VERSION);
    }
    return PlanDownloads();
}

// Lets a check record its error and return false in one statement. Callers rely on both: false
// without an error means that no update is needed.
bool UEUpdateBase::Fail(UPDATE_ERR error) {
    mUpdateError = error;
    return false;
}

void UEUpdateBase::LoadLastUpdateProgressFile() {
    mUpdateProg->LoadProgress(GetUpdateProgressFile());
}

void UEUpdateBase::DeleteLocalFiles() {
    DeleteLocalFilesRedundant();
    DeleteLocalFilesNeedToUpdate();
}

void UEUpdateBase::DeleteLocalFilesRedundant() {
    for (const Ref<UEAssetItem>& item : List(mCheckVersionMan->LstDelete()))
        DeleteLocalFile(item);
}

void UEUpdateBase::DeleteLocalFilesNeedToUpdate() {
    for (const Ref<UEAssetItem>& item : List(mCheckVersionMan->LstDownload())) {
        if (!IsAssetItemDownloaded(item))
            DeleteLocalFile(item);
    }
}

// Checks the name first and then the real place on disk, since a name that looks right can still
// lead out of the folder through a linked directory.
void UEUpdateBase::DeleteLocalFile(const Ref<UEAssetItem>& item) const {
    if (!item->CheckStaysInFolder())
        return;
    if (const std::string why = WhyNotInRealFolder(item->GetResourcesPath()); !why.empty()) {
        UELogMan::LogError(fmt::format("A file is kept because {}: {}", why, item->AssetPath));
        return;
    }
    const std::string path = GetUpdateDirectory() + item->GetResourcesPath();
    // A file that cannot be deleted is logged and left, so that the remaining files still get
    // their turn.
    try {
        RUDavadoFileUtil::DeleteFileSafety(path);
    } catch (const std::exception&) {
        UELogMan::LogError("delete file error: " + path);
    }
}

// With 100 bytes to download and 30 of them fetched, the current size is 30 and 70 remain. A
// remainder of 0 spares the player the network question.
void UEUpdateBase::CalcDownLoadedSize() {
    mCurrentUpdateSize = 0;
    for (const Ref<UEAssetItem>& item : List(mCheckVersionMan->LstDownload())) {
        if (IsAssetItemDownloaded(item))
            mCurrentUpdateSize += item->Size;
    }
    mTotalUpdateSize = mCheckVersionMan->DownloadSize;
    mToUpdateSize = mTotalUpdateSize - mCurrentUpdateSize;
}

// `LOADING` and `ERROR` both stay in this state, so a failed round goes on waiting here.
bool UEUpdateBase::TickStateVersionCheck() {
    if (mUpdateState != UPDATE_STATE::STATE_CHECK_VERSION)
        return false;
    if (GetUpdateLoadingState() == UPDATE_LOADING_STATE::SUCCED)
        SetUpdateState(UPDATE_STATE::STATE_NON_WIFI_ASK);
    else if (GetUpdateLoadingState() == UPDATE_LOADING_STATE::JUMP_TO_LOGIN)
        SetUpdateState(UPDATE_STATE::STATE_FINISHED);
    else
        return false;
    return true;
}

void UEUpdateBase::SetNoWifiAskState() {
    mUpdateParam.Reset();
    // Set before the question is asked, so that an answer given during `OnSetNoWifiAskState` is
    // not overwritten.
    SetUpdateLoadingState(UPDATE_LOADING_STATE::LOADING);
    // Remembered for `CheckIsWifiTo4G`, which compares it with the network at the time of its
    // call.
    mIsNetworkWiFiBeforeUpdate = UEUpdateUtil::IsCurrentNetworkWiFi();
    if ((IsWifiAutoUpdate() && mIsNetworkWiFiBeforeUpdate) || mToUpdateSize == 0)
        SetUpdateLoadingState(UPDATE_LOADING_STATE::SUCCED);
    else
        OnSetNoWifiAskState();
}

// A refusal sets `NONE` and leaves the state open, so the run waits and a later yes still starts
// the downloads.
void UEUpdateBase::SetIsUpdateOnNoneWifi(bool isUpdate) {
    // In any other state `SUCCED` would declare that state's work done, and skip the downloads.
    if (mUpdateState == UPDATE_STATE::STATE_NON_WIFI_ASK)
        SetUpdateLoadingState(isUpdate ? UPDATE_LOADING_STATE::SUCCED : UPDATE_LOADING_STATE::NONE);
}

// Returns true when another state is active, where `TickStateVersionCheck` returns false. `Tick`
// uses neither result, but an override or another caller must not treat them alike.
bool UEUpdateBase::TickStateNoneWifiAsk() {
    if (mUpdateState != UPDATE_STATE::STATE_NON_WIFI_ASK)
        return true;
    if (GetUpdateLoadingState() != UPDATE_LOADING_STATE::SUCCED)
        return false;
    SetUpdateState(UPDATE_STATE::STATE_DOWNLOAD_BUNDLE);
    return true;
}

void UEUpdateBase::SetUpdateFinishedState() {
    mUpdateParam.Reset();
    ReportFailure();
}

void UEUpdateBase::ReportFailure() {
    if (mUpdateError != UPDATE_ERR::ERR_OK)
        SetDataBreakPoint("GAME_UPDATE_FAILED", EnumName(mUpdateError));
}

// A null region marks a run that has ended, so a second call does nothing. `CreateCheckVersionMan`
// must have been called before, because the version manager is used without a check.
void UEUpdateBase::EndUpdate() {
    const Ref<UEUpdateBase> self = this;
    if (!mRegion)
        return;
    mUpdateParam.Reset();
    // The member is emptied before the release, so that code called from there no longer finds the
    // downloader.
    if (mFileDownLoadMan)
        std::exchange(mFileDownLoadMan, {})->Release();
    // Logged before the reset below, which would clear the server's version.
    UELogMan::LogMsg("UEUpdateBase EndUpdate ::  " +
                     Text::Join(GetServerAssetVersion()->MultiLanguageDict.Keys(), " "));
    mCheckVersionMan->Reset();
    mUpdateProg->Reset();
    OnEndUpdate();
}

// The last step of ending. It drops the region, after which the address methods cannot be used,
// and clears the flag that stops the steps of a `Tick` still under way.
void UEUpdateBase::OnEndUpdate() {
    if (mFileMan)
        std::exchange(mFileMan, {})->Release();
    std::exchange(mRegion, {})->OnRelease();
    mIsUpdateStarted = false;
}

bool UEUpdateBase::IsDownloadFinished() const {
    return mUpdateState == UPDATE_STATE::STATE_FINISHED;
}

void UEUpdateBase::SetUpdateLoadingState(UPDATE_LOADING_STATE state) {
    mUpdateParam.LoadingState = state;
}

// With the policy given here, `NeedCheckWifiTo4G` makes this false; an updater must override that
// to have the loss of Wi-Fi noticed.
bool UEUpdateBase::CheckIsWifiTo4G() const {
    return NeedCheckWifiTo4G() && mIsNetworkWiFiBeforeUpdate && !UEUpdateUtil::IsCurrentNetworkWiFi();
}

// Answers only while the file manager exists. `TickPackageCheck` drops it when the check is over,
// and from then on this is false.
bool UEUpdateBase::IsSmallClient() const {
    return mFileMan && mFileMan->IsSmallClient;
}

void UEUpdateBase::SetUpdateTotalSize(int64_t totalSize) {
    mTotalUpdateSize = totalSize;
}

// 30 of 120 bytes give 25. A total of 0 is answered here, because `Percentage` must not divide by
// it.
int UEUpdateBase::GetDownloadProgress() const {
    return mTotalUpdateSize == 0 ? kAllPercent : Percentage(mCurrentUpdateSize, mTotalUpdateSize);
}

// 50 of 200 store 25 and 100, from which `GetDownloadProgress` again gets 25. The size still to
// update is not converted and stays in bytes.
void UEUpdateBase::ShowLoadPercent(int64_t currentSize, int64_t allSize) {
    mCurrentUpdateSize = currentSize == allSize || allSize == 0 ? kAllPercent : Percentage(currentSize, allSize);
    mTotalUpdateSize = kAllPercent;
}

// Null until `CreateCheckVersionMan` has been called.
Ref<UEVersionBase> UEUpdateBase::GetLocalAssetVersion() const {
    return mCheckVersionMan ? mCheckVersionMan->LocalVersion() : nullptr;
}

Ref<UEVersionBase> UEUpdateBase::GetServerAssetVersion() const {
    return mCheckVersionMan ? mCheckVersionMan->ServerVersion() : nullptr;
}

// True would end the start as a success before the network and package checks, and leave the state
// for the override to set.
bool UEUpdateBase::CheckSkipUpdate() {
    return false;
}

// False would leave the run in `STATE_NONE` after the package check, unless the override changes
// the state itself.
bool UEUpdateBase::IsNeedCheckUpdate() {
    return true;
}

bool UEUpdateBase::IsWifiAutoUpdate() const {
    return true;
}

bool UEUpdateBase::NeedCheckWifiTo4G() const {
    return false;
}

void UEUpdateBase::SetDataBreakPoint(const std::string& key, const std::string& data) {}
void UEUpdateBase::ShowMemeryErr() {}
void UEUpdateBase::ShowNetworkErr() {}
// Called after an error has been recorded, so an override can read it from `mUpdateError`.
void UEUpdateBase::SetUpdateInfo() {}
void UEUpdateBase::OnCheckedDonotNeedUpdate() {}
void UEUpdateBase::OnSetLoadBundleState() {}
void UEUpdateBase::OnEachBundleLoaded(const std::string& filePathName, bool succeeded) {}
void UEUpdateBase::RestartUpdate() {}

std::string UEUpdateBase::GetBundleDownloadAddress(const std::string& itemver) const {
    return mRegion->GetBundleDownloadAddress(mCheckVersionMan, itemver);
}

// Ends in "/", so that a file's name can be appended: an address `a` and a folder `b` give `a/b/`.
std::string UEUpdateBase::GetBundleDownloadAddressBySpare(bool bdefault) const {
    return UEUpdateUtil::GetCDNAddress(bdefault, true) + "/" + GetBundleFileName() + "/";
}

std::string UEUpdateBase::GetBundleFileName() const {
    return mRegion->GetBundleFileName(mCheckVersionMan);
}

std::string UEUpdateBase::GetCDNAddress() const {
    return mRegion->GetCDNAddress();
}

// The order counts, since `GetUpdateServer` takes the first entry as the server.
List<std::string> UEUpdateBase::GetVersionFileAddress() const {
    return mRegion->GetVersionFileAddress();
}

std::string UEUpdateBase::GetDefaultVersionFileAddress() const {
    return mRegion->GetDefaultVersionFileAddress();
}

bool UEUpdateBase::SetDownLoadUrl(const std::string& bundleServerPath) {
    return mRegion->SetDownLoadUrl(mUpdateParam, bundleServerPath);
}

void UEUpdateBase::SetCDNIndex() {
    mRegion->SetCDNIndex();
}

} // namespace UE::Update
