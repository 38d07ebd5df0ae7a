#pragma once

#include "update/http/UEDownLoadParam.h"
#include "update/http/UEHttpParam.h"

namespace UE::Update {

class TransferWorker;
struct DownloadPlan;

enum class ASYNC_DOWN_LOAD_STATE : int32_t { NONE, LOADSTART, LOADING, LOADEND };

/// Fetches one file at a time, or runs one request. A file goes to a temporary name first, and replaces its
/// destination only when it is complete and has the expected digest.
///
/// Main thread only. Asynchronous work runs on a `TransferWorker`, and its callback runs in the owner's `Tick`.
class UE_NO_HOOK UEHttpDownLoadMan : public Object {
public:
    static constexpr int NEXT_TRY_SLEEP_CNT = 1000;
    /// In the work folder. Downloads at the same time take the name with a number after it.
    static constexpr char ASYNC_TEMPORARY_NAME[] = "tmpasyndownload";
    static constexpr char SYNC_TEMPORARY_NAME[] = "tmpsyndownload";
    /// The pause after a failed try, in milliseconds. Tests shorten it.
    static inline int retryPause = NEXT_TRY_SLEEP_CNT;

    /// `workDirectory` ends in "/", and receives the temporary files.
    explicit UEHttpDownLoadMan(const std::string& workDirectory);
    ~UEHttpDownLoadMan() override;

    /// Blocks, and answers whether the file is in place. It neither changes the record nor runs its callbacks.
    /// Without a try limit it gives up after five tries.
    bool DownLoadSynchronous(const Ref<UEDownLoadParam>& param);
    /// `Reset`, `Param` and `StartWebClient` in one.
    bool DownLoadAsynchronous(const Ref<UEDownLoadParam>& param);
    bool StartWebClient();
    /// Hands the current record to the device's download service instead of a worker.
    bool StartIOSDownLoad();
    void SendHttpRequest(const Ref<UEHttpParam>& param);
    void Tick();

    /// Stops the running download when its path ends with `filepathname`. Its callback never runs.
    bool CancelDownloadInAsynchronous(const std::string& filepathname);
    /// Ends the download of that address now: its callback runs, with false unless it has finished.
    bool CancelCallBack(const std::string& netAddr);
    /// Drops the records, and stops the work on them.
    void Reset();
    void Release();

    /// In KiB per second, for the clients that exist at this moment.
    void SetSpeedLimit(int uploadmax, int downloadmax);
    void PauseSyncWebClient(bool pause);

    const Ref<UEDownLoadParam>& Param() const { return mParam; }
    void Param(const Ref<UEDownLoadParam>& param);
    ASYNC_DOWN_LOAD_STATE AsyncState() const { return mAsyncState; }
    void AsyncState(ASYNC_DOWN_LOAD_STATE state) { mAsyncState = state; }

private:
    enum class Work { Download, Request };

    bool BeginDownload();
    bool FetchSynchronously(const DownloadPlan& plan, int tryNumber);
    void MakeWorker(Work work);
    /// Copies a finished worker's outcome into its record.
    void CollectOutcome();
    /// Answers whether a worker was still running.
    bool StopWorker();
    bool TryDownLoadForIOS();
    void OnIOSDownLoaded(bool succeeded);

    Ref<WebClient> mAsynWebClient;
    Ref<WebClient> mSynWebClient;
    std::string mAsynTmpDownloadFile;
    std::string mSynTmpDownloadFile;
    Ref<UEDownLoadParam> mParam;
    Ref<TransferWorker> mWebClientThread;
    Work mWork = Work::Download;
    Ref<UEHttpParam> mHttpRequestParam;
    ASYNC_DOWN_LOAD_STATE mAsyncState = ASYNC_DOWN_LOAD_STATE::NONE;
};

} // namespace UE::Update
