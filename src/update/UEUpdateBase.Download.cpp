// The state `STATE_DOWNLOAD_BUNDLE`: one file at a time, in series of tries that go on until the file is in place.

#include "update/UEUpdateBase.h"
#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "host/reflect/EnumNames.h"
#include "update/http/DownloadPlan.h"
#include "update/http/UEHttpDownLoadMan.h"
#include "update/manifest/UEUpdateProgress.h"
#include "update/manifest/UEVersionManBase.h"

namespace UE::Update {

// Picks the first file still to fetch and starts its first series at once; TickStateBundleUpdate
// starts the later ones. With nothing left to fetch, SetDownLoadBundleEnd sets SUCCED, and the
// next tick finishes the state. The counts of wrong arrivals start anew in each round.
void UEUpdateBase::SetLoadBundleState() {
    mUpdateParam.Reset();
    SetUpdateLoadingState(UPDATE_LOADING_STATE::LOADING);
    mUpdateError = UPDATE_ERR::ERR_OK;
    mWrongArrivals.clear();

    mUpdateParam.DownLoadItem = GetDownLoadAssetItem();
    if (!mIsUpdateStarted)
        return;
    if (!mUpdateParam.DownLoadItem) {
        SetDownLoadBundleEnd();
    } else if (AddressSlot()) {
        OnSetLoadBundleState();
        DownLoadOneBundle({this, &UEUpdateBase::OnBundleLoadedInFirstTry});
    }
}

// CanDownLoad is the gate between results and downloads: a result handler opens it once the next
// item, address and callback are set, and the tick then starts that download. While it is closed,
// the tick only watches for SUCCED.
void UEUpdateBase::TickStateBundleUpdate() {
    if (mUpdateState != UPDATE_STATE::STATE_DOWNLOAD_BUNDLE)
        return;
    if (!mUpdateParam.CanDownLoad) {
        if (GetUpdateLoadingState() == UPDATE_LOADING_STATE::SUCCED)
            SetUpdateState(UPDATE_STATE::STATE_FINISHED);
    } else if (mUpdateParam.DownLoadItem && IsAssetItemDownloaded(mUpdateParam.DownLoadItem)) {
        // A synchronous fetch got there first.
        mUpdateParam.CanDownLoad = false;
        OnBundleLoadedInFirstTry(true);
    } else {
        // Passes a copy, because a result that arrives during the call can replace the stored
        // callback.
        DownLoadOneBundle(ResultHandler(mUpdateParam.DownLoadCallBack));
    }
}

// Goes on from the current item, past those already recorded as fetched. If A has just arrived and
// B was fetched by an earlier run, the next item is C.
Ref<UEAssetItem> UEUpdateBase::GetDownLoadAssetItem() {
    Ref<UEAssetItem> item = mUpdateParam.DownLoadItem;
    do {
        item = GetNextAssetItem(item);
    } while (item && IsAssetItemDownloaded(item));
    return item;
}

Ref<UEAssetItem> UEUpdateBase::GetNextAssetItem(const Ref<UEAssetItem>& item) {
    return mCheckVersionMan->GetNextAssetItem(item);
}

// The digest must match too, so a file fetched with other contents under the same path still has
// to be downloaded.
bool UEUpdateBase::IsAssetItemDownloaded(const Ref<UEAssetItem>& item) const {
    return mUpdateProg->IsAssetUpdated(item->AssetPath, item->MD5);
}

bool UEUpdateBase::AddressSlot() {
    const Ref<UEAssetItem> item = mUpdateParam.DownLoadItem;
    if (!SetDownLoadUrl(GetBundleDownloadAddress(item->GetBaseVer()))) {
        FailDownload();
        return false;
    }
    mUpdateParam.DownLoadFullPath = GetUpdateDirectory() + item->AssetPath;
    return true;
}

void UEUpdateBase::FailDownload() {
    mUpdateError = UPDATE_ERR::ERR_DOWNLOAD_FAILED;
    SetUpdateLoadingState(UPDATE_LOADING_STATE::ERROR);
}

Ref<UEDownLoadParam> UEUpdateBase::MakeBundleDownload(const Ref<UEAssetItem>& item, const std::string& url,
                                                      int maxTry) const {
    // PlanDownloads has checked the listed items already, but a link made in the folder since then
    // could lead the path out of it.
    if (!item || !CanStore(item))
        return nullptr;
    const auto download = New<UEDownLoadParam>();
    download->URL = url;
    download->FilePathName = GetUpdateDirectory() + item->AssetPath;
    if (RUDavadoRoot::HasBase64Coder())
        download->FileName = item->AssetPath;
    download->MaxTry = maxTry;
    download->MD5 = item->MD5;
    download->Bytes = item->Size;
    // More than the manifest gives it cannot have its digest, and a server that sends without end would fill the disk.
    download->DownLoadCallBack = CutOffPast(
        item->Size, fmt::format("{} is longer than its manifest says ({} bytes)", item->AssetPath, item->Size));
    return download;
}

void UEUpdateBase::DownLoadOneBundle(const ResultHandler& callback) {
    mUpdateParam.CanDownLoad = false;
    NoteBeingReplaced(mUpdateParam.DownLoadItem);
    const auto download = MakeBundleDownload(mUpdateParam.DownLoadItem, mUpdateParam.DownLoadUrl, kTriesPerSeries);
    if (!download) {
        FailDownload();
        return;
    }
    download->ResultCallBack = callback;
    // The limit holds for a file across its series: after two wrong arrivals, the next series is
    // allowed two fewer than kMostWrongArrivals.
    download->MostWrongArrivals = kMostWrongArrivals - mWrongArrivals[mUpdateParam.DownLoadItem->AssetPath];
    mFileDownLoadMan->DownLoadAsynchronous(download);
}

// The two handlers take turns on a failing file: a failed series here leaves the next to
// OnBundleLoadedInSecondTry, which hands the one after back. This goes on until the file arrives
// or its wrong arrivals reach the limit.
void UEUpdateBase::OnBundleLoadedInFirstTry(bool succeeded) {
    OnSeriesEnded(succeeded, {this, &UEUpdateBase::OnBundleLoadedInSecondTry});
}

void UEUpdateBase::OnBundleLoadedInSecondTry(bool succeeded) {
    OnSeriesEnded(succeeded, {this, &UEUpdateBase::OnBundleLoadedInFirstTry});
}

void UEUpdateBase::OnSeriesEnded(bool succeeded, const ResultHandler& afterFailure) {
    const Ref<UEAssetItem> item = mUpdateParam.DownLoadItem;
    OnEachBundleLoaded(item->AssetPath, succeeded);
    if (!mIsUpdateStarted)
        return;
    if (succeeded) {
        mFileRefusals = 0;
        EndStuckWait();
        mUpdateParam.CanDownLoad = SetUpdateProgAndParam({this, &UEUpdateBase::OnBundleLoadedInFirstTry});
        return;
    }
    const RepeatedReports::Scope quiet(mRoundLines);
    const Ref<UEDownLoadParam> download = mFileDownLoadMan ? mFileDownLoadMan->Param() : nullptr;
    if (download && (mWrongArrivals[item->AssetPath] += download->WrongArrivals) >= kMostWrongArrivals) {
        EndRoundAsRefused(item);
        return;
    }
    TellIfStuck(download, false);
    SetCDNIndex();
    // The callback and the address must both be in place before CanDownLoad opens, as the next
    // tick uses them.
    mUpdateParam.DownLoadCallBack = afterFailure;
    mUpdateParam.CanDownLoad = AddressSlot();
}

// Records the arrived item first, so that a restart need not fetch it again, then prepares the
// next. The answer goes into CanDownLoad: false after a restart, at the end of the list or without
// an address keeps the tick from starting a download.
bool UEUpdateBase::SetUpdateProgAndParam(const ResultHandler& downloadcallback) {
    if (mUpdateParam.DownLoadItem)
        AddAssetItemToUpdateProgress(mUpdateParam.DownLoadItem);
    mUpdateParam.DownLoadItem = GetDownLoadAssetItem();
    if (!mIsUpdateStarted)
        return false;
    if (CheckIsWifiTo4G()) {
        RestartUpdate();
        return false;
    }
    if (!mUpdateParam.DownLoadItem) {
        SetDownLoadBundleEnd();
        return false;
    }
    if (!AddressSlot())
        return false;
    mUpdateParam.DownLoadCallBack = downloadcallback;
    UELogMan::LogMsg("Begin Load SetUpdateProgAndParam: " + mUpdateParam.DownLoadUrl);
    return true;
}

// An item already recorded is skipped, or its size would count twice. With a DownloadSize of 100
// and 30 fetched, an item of 20 gives 50 fetched and 50 to go. Saving after each file lets a later
// run skip those that arrived.
void UEUpdateBase::AddAssetItemToUpdateProgress(const Ref<UEAssetItem>& item) {
    if (IsAssetItemDownloaded(item))
        return;
    mCurrentUpdateSize += item->Size;
    mToUpdateSize = mCheckVersionMan->DownloadSize - mCurrentUpdateSize;
    mUpdateProg->AddItem(item->AssetPath, item->MD5);
    mUpdateProg->VerFrom = GetLocalAssetVersion()->Version;
    mUpdateProg->VerTo = GetServerAssetVersion()->Version;
    mUpdateProg->SaveProgress(GetUpdateProgressFile());
}

void UEUpdateBase::EndRoundAsRefused(const Ref<UEAssetItem>& item) {
    UELogMan::LogError(fmt::format("{} arrived {} times unlike its manifest says, so the update asks for the manifest "
                                   "again",
                                   item->AssetPath, mWrongArrivals[item->AssetPath]));
    ++mFileRefusals;
    // Told before the reset, while mUpdateParam still holds the address to report.
    TellStuck(UPDATE_ERR::ERR_VERIFY_VERSION, mUpdateParam.DownLoadUrl);
    mUpdateParam.Reset();
    mUpdateParam.CanDownLoad = false;
    // Back to the check, whose entry action waits for the pause.
    mUpdateState = UPDATE_STATE::STATE_CHECK_VERSION;
    PauseBeforeNextRound();
}

// A further series for the same file and digest finds its note in place, and does not write the
// progress file again.
void UEUpdateBase::NoteBeingReplaced(const Ref<UEAssetItem>& item) {
    // The file is renamed into place before its arrival is recorded, and the process may end in between. The note
    // keeps the file from passing for the installed one, and tells a later clean-up which file would be this update's.
    if (!item || IsAssetItemDownloaded(item) ||
        (mUpdateProg->IsBeingReplaced(item->AssetPath) &&
         mUpdateProg->DigestBeingFetched(item->AssetPath) == item->MD5))
        return;
    mUpdateProg->NoteBeingReplaced(item->AssetPath, item->MD5);
    mUpdateProg->VerFrom = GetLocalAssetVersion()->Version;
    mUpdateProg->VerTo = GetServerAssetVersion()->Version;
    mUpdateProg->SaveProgress(GetUpdateProgressFile());
}

void UEUpdateBase::SetDownLoadBundleEnd() {
    try {
        // Without the new manifest, the progress file is all that spares the next run from fetching everything again.
        // A mended version keeps its own manifest, which describes also the files that were not fetched.
        // The files that the release dropped go first, so that a run that ends here leaves none of them unlisted.
        DeleteLocalFilesRedundant();
        if (mIsRepair || GetServerAssetVersion()->Save(GetUpdateLocalVersionFile(), true)) {
            // Must come before the clearing, as it finds the files to delete among the items of
            // mUpdateProg.
            DeleteUnlistedDownloads();
            ClearUpdateProgress();
        } else {
            UELogMan::LogError("Save New Version Error!");
        }
        ReportFailure();
        SetUpdateInfo();
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
    }
    // Stands outside the try block, so the state also ends when the manifest could not be saved or
    // an exception was logged.
    SetUpdateLoadingState(UPDATE_LOADING_STATE::SUCCED);
}

void UEUpdateBase::ClearUpdateProgress() {
    mUpdateProg->Clear();
    if (!RUDavadoFileUtil::DeleteFileSafety(GetUpdateProgressFile()))
        UELogMan::LogMsg("SetDownLoadBundleEnd delete progress file error: " + GetUpdateProgressFile());
}

// Speaks up only after a full series of failed tries, and only for faults other than the
// network's. A refusal becomes ERR_GET_ADDR for the manifest, but ERR_DOWNLOAD_FAILED for a file.
void UEUpdateBase::TellIfStuck(const Ref<UEDownLoadParam>& download, bool isManifest) {
    if (!download || download->FailedTries < kTriesPerSeries)
        return;
    UPDATE_ERR cause = UPDATE_ERR::ERR_OK;
    switch (download->LastFault) {
    case TRANSFER_FAULT::STORAGE: cause = UPDATE_ERR::ERR_CANNOT_ACCESS; break;
    case TRANSFER_FAULT::REFUSED:
        cause = isManifest ? UPDATE_ERR::ERR_GET_ADDR : UPDATE_ERR::ERR_DOWNLOAD_FAILED;
        break;
    case TRANSFER_FAULT::DIGEST:
    case TRANSFER_FAULT::TOO_LONG: cause = UPDATE_ERR::ERR_VERIFY_VERSION; break;
    // Only the network failed, and it may come back by itself.
    case TRANSFER_FAULT::NONE:
    case TRANSFER_FAULT::NETWORK: return;
    }
    TellStuck(cause, download->URL);
}

void UEUpdateBase::TellStuck(UPDATE_ERR cause, const std::string& url) {
    // Repeats of one cause are told once: STORAGE, STORAGE, DIGEST in a row give two messages.
    // EndStuckWait resets the cause, so the same one can be told again later.
    if (std::exchange(mStuckCause, cause) == cause)
        return;
    UELogMan::LogError(fmt::format("The update waits for {}: {}", url, EnumName(cause)));
    mUpdateError = cause;
    SetUpdateInfo();
}

void UEUpdateBase::EndStuckWait() {
    const UPDATE_ERR cause = std::exchange(mStuckCause, UPDATE_ERR::ERR_OK);
    if (cause == UPDATE_ERR::ERR_OK)
        return;
    // An error set since then for another reason is left standing.
    if (mUpdateError == cause)
        mUpdateError = UPDATE_ERR::ERR_OK;
    OnStuckWaitEnded();
}

void UEUpdateBase::OnStuckWaitEnded() {}
void UEUpdateBase::OnConnectionUnsteady(bool unsteady) {}

} // namespace UE::Update
