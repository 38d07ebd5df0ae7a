#pragma once

#include "update/http/DownloadPlan.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace UE::Update {

/// One download or request on a thread of its own. The thread shares the worker with its downloader, which it may
/// outlive, and touches nothing else. Its threads are joined when the frame loop shuts down.
class UE_NO_HOOK TransferWorker : public Object {
public:
    struct Request {
        std::string url;
        /// Present for a POST.
        std::optional<std::string> form;
        /// Sees the answer arrive, and may end it.
        DownloadCallBack onProgress;
    };

    /// Why the tries of a download have failed so far.
    struct Trouble {
        /// The tries in a row, up to the last, that failed.
        int failedTries = 0;
        /// The last fault among them other than the network's, which says more.
        TRANSFER_FAULT fault = TRANSFER_FAULT::NONE;
        /// The tries that brought the whole file, or more, with another digest or length.
        int wrongArrivals = 0;
    };

    struct Outcome {
        /// Of a download: the file is in place.
        bool succeeded = false;
        // Of a request.
        int resultCode = -1;
        std::string resultText;
    };

    /// `client` belongs to the thread until the worker has an outcome. A stopped worker keeps it for good.
    explicit TransferWorker(const Ref<WebClient>& client);
    ~TransferWorker() override;

    /// The temporary file is `temporaryPath`, with a number added while another worker is using that.
    void StartDownload(const DownloadPlan& plan, const std::string& temporaryPath,
                       std::chrono::milliseconds retryPause);
    void StartRequest(const Request& request);
    /// The same request, on the calling thread.
    static Outcome RunRequest(WebClient& client, const Request& request);

    std::optional<Outcome> GetOutcome() const;
    Trouble GetTrouble() const;
    /// Returns at once. From then on the worker moves no file and publishes nothing. Answers false, and does nothing,
    /// when it has finished already.
    bool Stop();

private:
    class TemporaryFile;

    void Launch(std::function<void()> work);
    void Download(const DownloadPlan& plan, TemporaryFile& temporary, std::chrono::milliseconds retryPause);
    TRANSFER_FAULT FetchAndVerify(const DownloadPlan& plan, const std::string& temporaryPath, int tryNumber);
    /// Waits until the host's clock has moved on by `pause`, or until the worker is stopped, and answers whether it
    /// was. `lock` holds `mStateLocker`.
    bool PauseOnHostClock(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds pause);
    bool IsStopped() const;

    Ref<WebClient> mClient;
    mutable std::mutex mStateLocker;
    std::condition_variable mStopSignal;
    bool mStopped = false;
    std::optional<Outcome> mOutcome;
    Trouble mTrouble;
};

} // namespace UE::Update
