/*
 * Downloads the missing bundles of a small package during play and lets a bundle that a load is
 * waiting for jump the queue. Requests collect in one list with one entry per path.
 * GetNextAssetItem serves that list before the background order, and OnEachBundleLoaded answers
 * the callbacks. The synchronous route bypasses the queue and fetches on the spot. An empty mark
 * file records completion, so that a later StartUpdate does nothing. The static reference to the
 * instance is dropped when an update ends, which is why several methods hold a reference of their
 * own while they run.
 */
#include "update/UEUpdateInGame.h"

#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "client/script/UELuaMain.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/FrameLoop.h"
#include "update/UEUpdateUtil.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/UEVersionManBase.h"

namespace UE::Update {
namespace {

// Includes the first try, so one call changes the CDN at most twice.
constexpr int kSynchronousTries = 3;

// Null means that no update exists. Get() fills it, and OnEndUpdate or the shutdown hook empties
// it.
Ref<UEUpdateInGame> msInstance;

// Without this the static reference would hold the instance until statics are destroyed at program
// exit.
const FrameHook forgetInstance(FramePhase::Shutdown, [] { msInstance.Reset(); });

// The two parts are joined without a separator, so the directory has to end in one.
std::string FinishMarkPath() {
    return RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY() + UEUpdateUtil::DOWNLOAD_FINISH_MARK_FILE_NAME;
}

void SubmitEvent(const std::string& name) {
    RUDavadoUtil::SubmitAdData(name, false, "1|0|0", "dc_activation_log", "vey_reserved_trigger");
}

} // namespace

UEUpdateInGame::ImmediatelyDownloadInfo::ImmediatelyDownloadInfo(const std::string& filePathName)
    : mFilePathName(filePathName) {}

void UEUpdateInGame::ImmediatelyDownloadInfo::AddCallback(const ResultHandler& callback) {
    mCallback.Add(callback);
}

void UEUpdateInGame::ImmediatelyDownloadInfo::RemoveCallback(const ResultHandler& callback) {
    mCallback.Remove(callback);
}

void UEUpdateInGame::ImmediatelyDownloadInfo::InvokeCallback(bool succed) {
    try {
        // The list is emptied before the calls run, so a callback added meanwhile lands in the new
        // list and waits for the next round.
        std::exchange(mCallback, {})(succed);
    } catch (const std::exception& error) {
        // It would otherwise cut short the step that picks the next file, and stall the download.
        UELogMan::LogException(error);
    }
}

std::string UEUpdateInGame::ImmediatelyDownloadInfo::ToString() const {
    return "ImmediatelyDownloadInfo : " + mFilePathName;
}

Ref<UEUpdateInGame> UEUpdateInGame::Get() {
    if (!msInstance)
        msInstance = New<UEUpdateInGame>();
    return msInstance;
}

// Tests the static directly, because asking through Get() would create an instance.
bool UEUpdateInGame::IsEndUpdate() {
    return !msInstance;
}

void UEUpdateInGame::OnConstructed() {
    UEUpdateBase::OnConstructed();
    CreateCheckVersionMan(true);
}

std::string UEUpdateInGame::GetUpdateDirectory() const {
    return RUDavadoFileUtil::UPDATE_INGAME_DIRECTORY();
}

std::string UEUpdateInGame::GetUpdateProgressFile() const {
    return UEUpdateUtil::UPDATE_INGAME_PROGRESS_FILE();
}

std::string UEUpdateInGame::GetUpdateLocalVersionFile() const {
    return UEUpdateUtil::UPDATE_INGAME_LOCAL_VERSION_FILE();
}

std::string UEUpdateInGame::GetUpdateTmpFile() const {
    return UEUpdateUtil::UPDATE_INGAME_TMP_FILE();
}

std::string UEUpdateInGame::GetVersionFileName() const {
    return UEUpdateUtil::GetVersionFileName(true);
}

// When this declines, the instance stays unstarted, and CheckCanDownloadInRunning then refuses
// bundle requests.
void UEUpdateInGame::StartUpdate() {
    if (RUDavadoRoot::IsSmallPackage() && !ExistDownloadFinishMark())
        UEUpdateBase::StartUpdate();
}

bool UEUpdateInGame::RealStartUpdate() {
    // A repeated call counts as success, without beginning a second run or sending the start event
    // again.
    if (mIsUpdateStarted)
        return true;
    BeginRun();
    if (!UEUpdateUtil::IsNetworkReachable()) {
        ShowNetworkErr();
        return false;
    }
    if (!BeginPackageCheck(GetUpdateDirectory(), UEUpdateUtil::SmallPackageVersionName))
        return false;
    // Comes last, so a start that fails for want of a network or at the package check is not
    // reported.
    SubmitEvent("dc_datapack_download_start");
    return true;
}

void UEUpdateInGame::Tick(uint32_t deltime) {
    // The base tick may end the update and so drop the static reference. This one keeps the object
    // alive for the state test below.
    const Ref<UEUpdateInGame> self = this;
    UEUpdateBase::Tick(deltime);
    // With nothing to download, no loop comes to answer the requests.
    if (mUpdateState == UPDATE_STATE::STATE_FINISHED)
        NextRequestedItem();
}

bool UEUpdateInGame::IsNeedCheckUpdate() {
    return !RUDavadoUtil::IsInReview();
}

bool UEUpdateInGame::IsWifiAutoUpdate() const {
    return !RUDavadoUtil::IsAmericaChannel();
}

bool UEUpdateInGame::NeedCheckWifiTo4G() const {
    return true;
}

void UEUpdateInGame::SetAutoUpdateOnSetNoWifiAskState(bool autoUpdate) {
    mAutoUpdateOnSetNoWifiAskState = autoUpdate;
}

void UEUpdateInGame::OnSetNoWifiAskState() {
    if (mAutoUpdateOnSetNoWifiAskState)
        SetIsUpdateOnNoneWifi(true);
}

// Consent can arrive when the ask state has already been entered. It is therefore applied again on
// each tick that the base method answers with false.
bool UEUpdateInGame::TickStateNoneWifiAsk() {
    if (UEUpdateBase::TickStateNoneWifiAsk())
        return true;
    OnSetNoWifiAskState();
    return false;
}

// The first obstacle found is the one logged. The mark is tested before mIsUpdateStarted, so that
// a completed download is reported as such and not as one that was never started.
bool UEUpdateInGame::CheckCanDownloadInRunning(const std::string& methodName, const std::string& filePathName) const {
    const char* obstacle = nullptr;
    if (RUDavadoUtil::IsInReview())
        obstacle = "RUDavadoUtil.IsInReview()";
    else if (!UELuaMain::Get())
        obstacle = "UELuaMain.Get() == null";
    else if (ExistDownloadFinishMark())
        obstacle = "ExistDownloadFinishMark";
    else if (!mIsUpdateStarted)
        obstacle = "mIsUpdateStarted == false";
    else
        return true;
    UELogMan::LogException(fmt::format("{} Error, {} : {}", methodName, obstacle, filePathName));
    return false;
}

// On Wi-Fi outside the America channel the download starts by itself, so nobody is asked. On the
// America channel IsWifiAutoUpdate() is false, so even Wi-Fi leads to the question until the state
// is STATE_DOWNLOAD_BUNDLE.
bool UEUpdateInGame::NeedNotifyDownloadBundle() const {
    const bool startsByItself = IsWifiAutoUpdate() && UEUpdateUtil::IsCurrentNetworkWiFi();
    return !startsByItself && mUpdateState != UPDATE_STATE::STATE_DOWNLOAD_BUNDLE;
}

// True means that the request was queued or the question was passed to the scripts, not that the
// bundle has arrived. The callback reports that.
bool UEUpdateInGame::DownloadBundleInRunningAsynchronous(const std::string& filePathName,
                                                         const ResultHandler& callback) {
    if (!CheckCanDownloadInRunning("DownloadBundleInRunningAsynchronous", filePathName))
        return false;
    if (NeedNotifyDownloadBundle()) {
        AskScriptsForConsent(filePathName, callback);
        return true;
    }
    UELogMan::LogMsg("DownloadBundleInRunningAsynchronous : " + filePathName);
    DownloadBundleImmediately(filePathName, callback);
    return true;
}

void UEUpdateInGame::AskScriptsForConsent(const std::string& filePathName, const ResultHandler& callback) {
    // Logged as an exception, although the text itself says that it is only a notice of a resource
    // missing from the package.
    UELogMan::LogException("(跑包日志，不是异常) 异步加载时，包内缺少资源 : \n" + filePathName);
    // The scripts may run this much later, when another instance has taken over or the download is complete.
    UELuaMain::Get()->UEUpdateInGame_NotifyDownloadBundle([filePathName, callback] {
        const Ref<UEUpdateInGame> updater = Get();
        // An unstarted updater has no loop to serve the request, so the answer is given at once.
        // If the download was completed meanwhile, Get() has made a new, unstarted instance, the
        // mark exists, and the callback gets true.
        if (!updater->IsUpdateStarted()) {
            callback(updater->ExistDownloadFinishMark());
            return;
        }
        updater->SetAutoUpdateOnSetNoWifiAskState(true);
        updater->DownloadBundleImmediately(filePathName, callback);
    });
}

// A second request for a path joins the first and keeps its place. Asking for a, b and a again
// leaves the list a, b, with both callbacks on a.
void UEUpdateInGame::DownloadBundleImmediately(const std::string& filePathName, const ResultHandler& callback) {
    Ref<ImmediatelyDownloadInfo> request = FindImmediatelyDownloadInfo(filePathName);
    if (!request) {
        request = New<ImmediatelyDownloadInfo>(filePathName);
        mFilePathNamesToImmediatelyDownload.Add(request);
    }
    request->AddCallback(callback);
}

void UEUpdateInGame::CancelDownloadBundleCallback(const std::string& filePathName, const ResultHandler& callback) {
    if (const Ref<ImmediatelyDownloadInfo> request = FindImmediatelyDownloadInfo(filePathName))
        request->RemoveCallback(callback);
}

Ref<UEUpdateInGame::ImmediatelyDownloadInfo>
UEUpdateInGame::FindImmediatelyDownloadInfo(const std::string& filePathName) const {
    for (const Ref<ImmediatelyDownloadInfo>& request : mFilePathNamesToImmediatelyDownload) {
        if (request->GetFilePathName() == filePathName)
            return request;
    }
    return nullptr;
}

// Requests interrupt the background order without losing its position. If X and Y are requested
// while A loads, the calls return X, then Y, then the item that follows A.
Ref<UEAssetItem> UEUpdateInGame::GetNextAssetItem(const Ref<UEAssetItem>& item) {
    if (const Ref<UEAssetItem> requested = NextRequestedItem()) {
        // Only the first request of a detour stores the position; the second would otherwise
        // overwrite A with X. A stored null also counts as present, and means a resume from the
        // start.
        if (!mAssetItemBeforeImmediatelyDownload)
            mAssetItemBeforeImmediatelyDownload = item;
        return requested;
    }
    // Taking the value also clears it, so the next detour records its own position. Without a
    // detour the order simply continues from the given item.
    const Ref<UEAssetItem> previous = std::exchange(mAssetItemBeforeImmediatelyDownload, std::nullopt).value_or(item);
    const Ref<UEAssetItem> next = UEUpdateBase::GetNextAssetItem(previous);
    if (next)
        UELogMan::LogMsg("Begin Load InGame GetNextAssetItem: " + next->AssetPath);
    return next;
}

Ref<UEAssetItem> UEUpdateInGame::NextRequestedItem() {
    // Over a copy, so that a callback which asks again for a bundle that does not exist cannot keep this going.
    for (const Ref<ImmediatelyDownloadInfo>& request : List(mFilePathNamesToImmediatelyDownload)) {
        const Ref<UEAssetItem> item = mCheckVersionMan->GetAssetItem(request->GetFilePathName());
        if (item && !IsAssetItemDownloaded(item))
            return item;
        // Reached for an item that is already downloaded, which answers true, and for a path the
        // manifest does not know, which answers false. With a downloaded, b unknown and c still to
        // load, a and b are answered and c is returned.
        CheckInvokeImmediatelyDownloadCallback(request->GetFilePathName(), static_cast<bool>(item));
    }
    return nullptr;
}

void UEUpdateInGame::OnEachBundleLoaded(const std::string& filePathName, bool succeeded) {
    UEUpdateBase::OnEachBundleLoaded(filePathName, succeeded);
    // A failure answers nobody. The request stays in the list, and NextRequestedItem offers the
    // bundle again.
    if (succeeded)
        CheckInvokeImmediatelyDownloadCallback(filePathName, true);
}

void UEUpdateInGame::CheckInvokeImmediatelyDownloadCallback(const std::string& filePathName, bool succed) {
    UELogMan::LogMsg("CheckInvokeImmediatelyDownloadCallback: " + filePathName);
    if (const Ref<ImmediatelyDownloadInfo> request = FindImmediatelyDownloadInfo(filePathName)) {
        // Removed before the callbacks run, so that one which asks for the same bundle again gets
        // a new entry instead of joining the finished one.
        mFilePathNamesToImmediatelyDownload.Remove(request);
        request->InvokeCallback(succed);
    }
}

bool UEUpdateInGame::DownloadBundleInRunningSynchronous(const std::string& filePathName) {
    // The callbacks run below may end the update, so the object is kept alive until the return.
    const Ref<UEUpdateInGame> self = this;
    if (!CheckCanDownloadInRunning("DownloadBundleInRunningSynchronous", filePathName))
        return false;
    UELogMan::LogMsg("DownloadBundleInRunningSynchronous : " + filePathName);
    const Ref<UEAssetItem> item = mCheckVersionMan->GetAssetItem(filePathName);
    if (!item) {
        UELogMan::LogError("DownloadBundleInRunningSynchronous: not find assetitem " + filePathName);
        return false;
    }

    // A cancelled download reports nothing, so the loop is told to take the file up again, or to pass it once it is in.
    if (mUpdateParam.IsInLoading(filePathName) && mFileDownLoadMan->CancelDownloadInAsynchronous(filePathName)) {
        // The slot still holds its item, so a callback and the flag are enough for the next tick
        // to start it again.
        mUpdateParam.DownLoadCallBack = {this, &UEUpdateBase::OnBundleLoadedInFirstTry};
        mUpdateParam.CanDownLoad = true;
    }
    // With two CDNs and the index at 0, the tries use index 0, 1 and 0. The address is built
    // inside the loop because the overseas region derives it from that index.
    for (int tryNumber = 1; tryNumber <= kSynchronousTries; ++tryNumber) {
        if (tryNumber > 1)
            SetCDNIndex();
        if (DownloadOneBundleSynchronous(item, GetBundleDownloadAddress(item->GetBaseVer()) + "/" + item->AssetPath)) {
            // Progress and the asynchronous waiters are brought up to date here, since this route
            // does not rely on the loop to do it.
            AddAssetItemToUpdateProgress(item);
            CheckInvokeImmediatelyDownloadCallback(filePathName, true);
            return true;
        }
    }
    // Asynchronous requests for the same bundle stay queued after a failure here.
    return false;
}

bool UEUpdateInGame::DownloadOneBundleSynchronous(const Ref<UEAssetItem>& item, const std::string& url) {
    NoteBeingReplaced(item);
    const Ref<UEDownLoadParam> download = MakeBundleDownload(item, url, 1);
    // A missing parameter object or manager counts as a failed try.
    return download && mFileDownLoadMan && mFileDownLoadMan->DownLoadSynchronous(download);
}

void UEUpdateInGame::RestartUpdate() {
    const Ref<UEUpdateInGame> self = this;
    UEUpdateBase::RestartUpdate();
    // Taken out before EndUpdate, because OnEndUpdate answers whatever is still in the list with
    // false.
    const List<Ref<ImmediatelyDownloadInfo>> waiting = std::exchange(mFilePathNamesToImmediatelyDownload, {});
    EndUpdate();

    // Ending the update has emptied the static reference, so this makes a new instance. The
    // entries move over with their callbacks intact.
    const Ref<UEUpdateInGame> fresh = Get();
    fresh->mFilePathNamesToImmediatelyDownload.AddRange(waiting);
    fresh->StartUpdate();
    // The waiting loads do not ask a second time.
    if (!waiting.empty() && UELuaMain::Get() && fresh->NeedNotifyDownloadBundle())
        fresh->AskScriptsForConsent(waiting[0]->GetFilePathName(), {});
}

List<std::string> UEUpdateInGame::GetOwnFileNames() const {
    List<std::string> names = UEUpdateBase::GetOwnFileNames();
    names.Add(UEUpdateUtil::DOWNLOAD_FINISH_MARK_FILE_NAME);
    return names;
}

void UEUpdateInGame::SetDownLoadBundleEnd() {
    UEUpdateBase::SetDownLoadBundleEnd();
    // Written before EndUpdate, so that a callback run while the update ends already finds the
    // download marked as complete.
    CreateDownloadFinishMarkFile();
    EndUpdate();
}

// Only the existence of the file counts. If writing fails, the error is logged and a later
// StartUpdate runs the update again.
void UEUpdateInGame::CreateDownloadFinishMarkFile() const {
    try {
        if (!ExistDownloadFinishMark())
            RUDavadoFileUtil::SaveText("", FinishMarkPath());
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
}

// An error counts as no mark, so a doubtful case leads to another check instead of passing for a
// finished download.
bool UEUpdateInGame::ExistDownloadFinishMark() const {
    try {
        return RUDavadoFileUtil::FileExists(FinishMarkPath());
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

bool UEUpdateInGame::IsDownloadFinished() const {
    return ExistDownloadFinishMark() || UEUpdateBase::IsDownloadFinished();
}

void UEUpdateInGame::OnEndUpdate() {
    UEUpdateBase::OnEndUpdate();
    SubmitEvent("dc_datapack_download_finish");
    // The comparison keeps an old instance that ends late from dropping its successor.
    if (msInstance == this)
        msInstance.Reset();
    // Runs after the static reference is cleared, so a callback that calls Get() does not receive
    // this ended instance.
    for (const Ref<ImmediatelyDownloadInfo>& request : std::exchange(mFilePathNamesToImmediatelyDownload, {}))
        request->InvokeCallback(false);
}

} // namespace UE::Update
