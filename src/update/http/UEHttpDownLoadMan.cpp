#include "update/http/UEHttpDownLoadMan.h"

#include "core/UELogMan.h"
#include "host/reflect/EnumNames.h"
#include "platform/Platform.h"
#include "platform/UEPlatformUtil.h"
#include "update/http/TransferWorker.h"
#include "update/http/WebClient.h"

namespace UE::Update {
namespace {

/// Endless tries would freeze the calling thread.
constexpr int kMostSynchronousTries = 5;

/// An answer is handed whole to a script as one text, so it is ended, as a failed request, past the platform setting.
DownloadCallBack AnswerCutOff(const std::string& url) {
    const int64_t limit = Platform::RequestBytesLimit;
    return CutOffPast(limit,
                      fmt::format("{} answers more than a request takes ({} bytes, RequestBytesLimit)", url, limit));
}

void Deliver(TransferWorker::Outcome outcome, UEHttpParam& request) {
    request.ResultCode = outcome.resultCode;
    request.ResultStr = std::move(outcome.resultText);
    request.IsNeedCallBack = true;
}

} // namespace

UEHttpDownLoadMan::UEHttpDownLoadMan(const std::string& workDirectory)
    : mAsynTmpDownloadFile(workDirectory + ASYNC_TEMPORARY_NAME),
      mSynTmpDownloadFile(workDirectory + SYNC_TEMPORARY_NAME) {}

UEHttpDownLoadMan::~UEHttpDownLoadMan() {
    if (mWebClientThread)
        mWebClientThread->Stop();
}

bool UEHttpDownLoadMan::DownLoadSynchronous(const Ref<UEDownLoadParam>& param) {
    const DownloadPlan plan(*param);
    const int tries = plan.maxTry < 0 ? kMostSynchronousTries : plan.maxTry;

    PauseSyncWebClient(true);
    bool isVerified = false;
    bool isInPlace = false;
    for (int tryNumber = 1; tryNumber <= tries && !isInPlace; ++tryNumber) {
        isVerified = isVerified || FetchSynchronously(plan, tryNumber);
        isInPlace = isVerified && plan.MoveIntoPlace(mSynTmpDownloadFile);
    }
    std::error_code ignored;
    std::filesystem::remove(mSynTmpDownloadFile, ignored);
    PauseSyncWebClient(false);
    return isInPlace;
}

bool UEHttpDownLoadMan::FetchSynchronously(const DownloadPlan& plan, int tryNumber) {
    if (!mSynWebClient)
        mSynWebClient = New<WebClient>();
    const std::string address = plan.AddressForTry(tryNumber);
    const auto fail = [&](const char* what) {
        UELogMan::LogError(fmt::format("{} {} maxtry: {} this try: {}", what, address, plan.maxTry, tryNumber), true);
        return false;
    };
    if (!mSynWebClient->DownloadFile(address, mSynTmpDownloadFile, plan.onProgress))
        return fail("DownLoadSynchronous file error of path:");
    if (!FileMatchesDigest(mSynTmpDownloadFile, plan.md5, plan.bytes))
        return fail("DownLoadSynchronous file is not the same as server of md5! path:");
    return true;
}

bool UEHttpDownLoadMan::DownLoadAsynchronous(const Ref<UEDownLoadParam>& param) {
    Reset();
    Param(param);
    return StartWebClient();
}

void UEHttpDownLoadMan::Param(const Ref<UEDownLoadParam>& param) {
    if (mWork == Work::Download && param != mParam)
        StopWorker();
    mParam = param;
}

bool UEHttpDownLoadMan::BeginDownload() {
    if (!mParam) {
        UELogMan::LogError("StartWebClient null == mparam");
        return false;
    }
    StopWorker();
    mParam->LoadState = DOWN_LOAD_STATE::LOADING;
    return true;
}

bool UEHttpDownLoadMan::StartWebClient() {
    if (!BeginDownload())
        return false;
    MakeWorker(Work::Download);
    mWebClientThread->StartDownload(DownloadPlan(*mParam), mAsynTmpDownloadFile, std::chrono::milliseconds(retryPause));
    return true;
}

void UEHttpDownLoadMan::SendHttpRequest(const Ref<UEHttpParam>& param) {
    if (!param)
        return;
    if (param->IsAsync || mWork == Work::Request)
        StopWorker();
    const Ref<UEHttpParam> record = mHttpRequestParam = param;
    record->IsNeedCallBack = false;
    if (record->URL.empty()) {
        UELogMan::LogError("WebClientHttproc mHttpParam is null: ", true);
        return;
    }

    TransferWorker::Request request{.url = record->URL, .onProgress = AnswerCutOff(record->URL)};
    if (!record->IsGet)
        request.form = record->URLParam;
    if (record->IsAsync) {
        MakeWorker(Work::Request);
        mWebClientThread->StartRequest(request);
    } else {
        // A client of its own, since the worker's may be busy with a download.
        Deliver(TransferWorker::RunRequest(*New<WebClient>(), request), *record);
        record->CallBack();
    }
}

void UEHttpDownLoadMan::MakeWorker(Work work) {
    if (!mAsynWebClient)
        mAsynWebClient = New<WebClient>();
    mWebClientThread = New<TransferWorker>(mAsynWebClient);
    mWork = work;
    mAsyncState = ASYNC_DOWN_LOAD_STATE::LOADING;
}

void UEHttpDownLoadMan::CollectOutcome() {
    if (mWebClientThread && mWork == Work::Download && mParam) {
        const TransferWorker::Trouble trouble = mWebClientThread->GetTrouble();
        mParam->FailedTries = trouble.failedTries;
        mParam->LastFault = trouble.fault;
        mParam->WrongArrivals = trouble.wrongArrivals;
    }
    std::optional<TransferWorker::Outcome> outcome = mWebClientThread ? mWebClientThread->GetOutcome() : std::nullopt;
    if (!outcome)
        return;
    mWebClientThread.Reset();
    if (mWork == Work::Request)
        Deliver(std::move(*outcome), *mHttpRequestParam);
    else
        mParam->LoadState = outcome->succeeded ? DOWN_LOAD_STATE::SUCCED : DOWN_LOAD_STATE::ERROR;
}

bool UEHttpDownLoadMan::StopWorker() {
    if (!mWebClientThread || !mWebClientThread->Stop()) {
        CollectOutcome();
        return false;
    }
    mWebClientThread.Reset();
    // The stopped thread may be inside its client for a while yet.
    const Ref<WebClient> abandoned = std::exchange(mAsynWebClient, New<WebClient>());
    mAsynWebClient->MaxUploadSpeed(abandoned->MaxUploadSpeed());
    mAsynWebClient->MaxDownloadSpeed(abandoned->MaxDownloadSpeed());
    return true;
}

void UEHttpDownLoadMan::Tick() {
    // A callback may drop this downloader, or give it new work.
    const Ref<UEHttpDownLoadMan> self = this;
    CollectOutcome();
    if (const Ref<UEDownLoadParam> download = mParam; download && download->CanCallBack()) {
        mAsyncState = ASYNC_DOWN_LOAD_STATE::LOADEND;
        download->CallBack();
    }
    if (const Ref<UEHttpParam> request = mHttpRequestParam; request && request->IsNeedCallBack) {
        mAsyncState = ASYNC_DOWN_LOAD_STATE::LOADEND;
        request->CallBack();
    }
}

bool UEHttpDownLoadMan::CancelDownloadInAsynchronous(const std::string& filepathname) {
    const bool isRunning = mParam && mParam->LoadState == DOWN_LOAD_STATE::LOADING && mWork == Work::Download;
    return isRunning && mParam->IsEndWithFileName(filepathname) && StopWorker();
}

bool UEHttpDownLoadMan::CancelCallBack(const std::string& netAddr) {
    if (!mParam || mParam->LoadState == DOWN_LOAD_STATE::NONE || mParam->URL != netAddr)
        return false;
    const Ref<UEDownLoadParam> download = mParam;
    Param(nullptr);
    download->CallBack();
    download->Release();
    return true;
}

void UEHttpDownLoadMan::Reset() {
    StopWorker();
    if (mParam)
        std::exchange(mParam, {})->Release();
    if (mHttpRequestParam)
        std::exchange(mHttpRequestParam, {})->Reset();
    mAsyncState = ASYNC_DOWN_LOAD_STATE::NONE;
}

void UEHttpDownLoadMan::Release() {
    Reset();
    for (Ref<WebClient>* client : {&mAsynWebClient, &mSynWebClient}) {
        if (*client)
            std::exchange(*client, {})->Release();
    }
}

void UEHttpDownLoadMan::SetSpeedLimit(int uploadmax, int downloadmax) {
    for (const Ref<WebClient>& client : {mAsynWebClient, mSynWebClient}) {
        if (client)
            client->SetSpeedLimit(uploadmax, downloadmax);
    }
}

void UEHttpDownLoadMan::PauseSyncWebClient(bool pause) {
    if (mAsynWebClient)
        mAsynWebClient->Pause(pause);
}

bool UEHttpDownLoadMan::StartIOSDownLoad() {
    if (!BeginDownload())
        return false;
    if (TryDownLoadForIOS())
        return true;
    mParam->LoadState = DOWN_LOAD_STATE::ERROR;
    return false;
}

bool UEHttpDownLoadMan::TryDownLoadForIOS() {
    if (!mParam) {
        UELogMan::LogError("TryDownLoadForIOS mParam is null: ");
        return false;
    }
    if (mParam->MaxTry >= 0 && mParam->TryCount >= mParam->MaxTry)
        return false;
    const std::string address = mParam->GetLoadURL(++mParam->TryCount);
    UEPlatformUtil::Get()->DownloadAsyn(address, mAsynTmpDownloadFile, mParam->DownLoadCallBack,
                                        {this, &UEHttpDownLoadMan::OnIOSDownLoaded});
    UELogMan::LogMsg(fmt::format("SDKMan.GetInstance().DownloadAsyn: {} try: {} maxtry: {}", address, mParam->TryCount,
                                 mParam->MaxTry));
    return true;
}

void UEHttpDownLoadMan::OnIOSDownLoaded(bool succeeded) {
    if (!mParam) {
        UELogMan::LogError("OnIOSDownLoaded mParam is null: ");
        return;
    }
    if (mParam->LoadState != DOWN_LOAD_STATE::LOADING) {
        UELogMan::LogError(
            fmt::format("OnIOSDownLoaded LoadState: {} maxtry: {}", EnumName(mParam->LoadState), mParam->MaxTry));
        return;
    }
    if (succeeded && !FileMatchesDigest(mAsynTmpDownloadFile, mParam->MD5, mParam->Bytes)) {
        UELogMan::LogError(fmt::format("OnIOSDownLoaded download file md5 is not match of path: {} md5: {}",
                                       mParam->URL, mParam->MD5));
        succeeded = false;
    }
    if (succeeded && DownloadPlan(*mParam).MoveIntoPlace(mAsynTmpDownloadFile, "OnIOSDownLoaded "))
        mParam->LoadState = DOWN_LOAD_STATE::SUCCED;
    else if (!TryDownLoadForIOS())
        mParam->LoadState = DOWN_LOAD_STATE::ERROR;
}

} // namespace UE::Update
