#include "update/http/TransferWorker.h"

#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"
#include "host/object/Time.h"
#include "update/http/RetryPause.h"
#include "update/http/WebClient.h"

#include <future>
#include <list>
#include <set>

namespace UE::Update {
namespace {

/// The threads of all workers, so that none runs on while the process ends. Main thread only.
class WorkerThreads {
public:
    static WorkerThreads& Get() {
        static WorkerThreads threads;
        return threads;
    }
    ~WorkerThreads() { StopAndJoinAll(); }

    void Add(const Ref<TransferWorker>& worker, std::future<void> end) {
        mRunning.remove_if([](const Running& running) {
            return running.end.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        mRunning.push_back({worker, std::move(end)});
    }

    void StopAndJoinAll() {
        for (const Running& running : mRunning)
            running.worker->Stop();
        mRunning.clear();
    }

private:
    struct Running {
        Ref<TransferWorker> worker;
        /// Dropping it joins the thread.
        std::future<void> end;
    };

    std::list<Running> mRunning;
};

const FrameHook joinWorkers(FramePhase::Shutdown, [] { WorkerThreads::Get().StopAndJoinAll(); });

std::mutex gTemporaryPathsMutex;
std::set<std::string> gTemporaryPaths;

} // namespace

/// Holds the first name that no other worker has. Names are used again, so what a killed process left behind is
/// overwritten by the next one instead of piling up.
class TransferWorker::TemporaryFile {
public:
    explicit TemporaryFile(const std::string& preferredPath) : mPath(preferredPath) {
        const std::lock_guard lock(gTemporaryPathsMutex);
        for (int number = 2; !gTemporaryPaths.insert(mPath).second; ++number)
            mPath = preferredPath + std::to_string(number);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    ~TemporaryFile() { Remove(); }

    const std::string& Path() const { return mPath; }

    /// Keeps the name for the next try.
    void Discard() const {
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }

    void Remove() {
        if (mPath.empty())
            return;
        Discard();
        const std::lock_guard lock(gTemporaryPathsMutex);
        gTemporaryPaths.erase(std::exchange(mPath, {}));
    }

private:
    std::string mPath;
};

TransferWorker::TransferWorker(const Ref<WebClient>& client) : mClient(client) {}

TransferWorker::~TransferWorker() = default;

void TransferWorker::Launch(std::function<void()> work) {
    WorkerThreads::Get().Add(this, std::async(std::launch::async, [this, work = std::move(work)] {
                                 try {
                                     work();
                                 } catch (const std::exception& error) {
                                     UELogMan::LogException(error, true);
                                 }
                                 const std::lock_guard lock(mStateLocker);
                                 if (!mStopped && !mOutcome)
                                     mOutcome = Outcome();
                             }));
}

void TransferWorker::StartDownload(const DownloadPlan& plan, const std::string& temporaryPath,
                                   std::chrono::milliseconds retryPause) {
    Launch([=, this] {
        TemporaryFile temporary(temporaryPath);
        Download(plan, temporary, retryPause);
    });
}

void TransferWorker::Download(const DownloadPlan& plan, TemporaryFile& temporary,
                              std::chrono::milliseconds retryPause) {
    for (int tryNumber = 1; plan.maxTry < 0 || tryNumber <= plan.maxTry; ++tryNumber) {
        TRANSFER_FAULT fault = FetchAndVerify(plan, temporary.Path(), tryNumber);

        // One step under the lock, so that no file moves once `Stop` has returned.
        std::unique_lock lock(mStateLocker);
        if (fault == TRANSFER_FAULT::NONE && !mStopped) {
            if (plan.MoveIntoPlace(temporary.Path())) {
                temporary.Remove();
                mOutcome = Outcome{.succeeded = true};
                return;
            }
            fault = TRANSFER_FAULT::STORAGE;
        }
        // What a failed try received is nobody's, and must not wait on the disk for the next one.
        temporary.Discard();
        ++mTrouble.failedTries;
        if (fault != TRANSFER_FAULT::NETWORK)
            mTrouble.fault = fault;
        if (fault == TRANSFER_FAULT::DIGEST || fault == TRANSFER_FAULT::TOO_LONG)
            ++mTrouble.wrongArrivals;
        if (plan.mostWrongArrivals > 0 && mTrouble.wrongArrivals >= plan.mostWrongArrivals)
            return;
        // A download without a limit of tries is waited for ever longer, on the clock that the update's rounds go
        // by, so that a server that fails is not asked again and again by every client.
        if (plan.maxTry < 0 ? PauseOnHostClock(lock, RetryPause(mTrouble.failedTries, retryPause))
                            : mStopSignal.wait_for(lock, retryPause, [this] { return mStopped; }))
            return;
    }
}

bool TransferWorker::PauseOnHostClock(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds pause) {
    // A stepped clock moves only as frames begin, so it is looked at again now and then.
    constexpr auto kLookAgain = std::chrono::milliseconds(10);
    const double until = Time::RealSeconds() + std::chrono::duration<double>(pause).count();
    for (double left = until - Time::RealSeconds(); left > 0; left = until - Time::RealSeconds()) {
        const auto wait =
            std::min(kLookAgain, std::chrono::ceil<std::chrono::milliseconds>(std::chrono::duration<double>(left)));
        if (mStopSignal.wait_for(lock, wait, [this] { return mStopped; }))
            return true;
    }
    return mStopped;
}

TRANSFER_FAULT TransferWorker::FetchAndVerify(const DownloadPlan& plan, const std::string& temporaryPath,
                                              int tryNumber) {
    const std::string address = plan.AddressForTry(tryNumber);
    if (!mClient->DownloadFile(address, temporaryPath, plan.onProgress)) {
        if (!IsStopped()) {
            UELogMan::LogError(fmt::format("webclient download file error of path: {} maxtry: {} this try: {}", address,
                                           plan.maxTry, tryNumber),
                               true);
        }
        return std::max(mClient->LastFault(), TRANSFER_FAULT::NETWORK);
    }
    if (FileMatchesDigest(temporaryPath, plan.md5, plan.bytes))
        return TRANSFER_FAULT::NONE;
    UELogMan::LogError(fmt::format("webclient download file md5 is not match of path: {} md5: {}", plan.url, plan.md5),
                       true);
    return TRANSFER_FAULT::DIGEST;
}

void TransferWorker::StartRequest(const Request& request) {
    Launch([=, this] {
        Outcome outcome = RunRequest(*mClient, request);
        const std::lock_guard lock(mStateLocker);
        if (!mStopped)
            mOutcome = std::move(outcome);
    });
}

TransferWorker::Outcome TransferWorker::RunRequest(WebClient& client, const Request& request) {
    try {
        Outcome outcome;
        outcome.resultCode =
            request.form
                ? client.OpenReadWithHttpPost(request.url, outcome.resultText, *request.form, request.onProgress)
                : client.OpenReadWithHttpGet(request.url, outcome.resultText, request.onProgress);
        return outcome;
    } catch (const std::exception& error) {
        UELogMan::LogError(fmt::format("WebClientHttproc error: {}", error.what()), true);
        return {};
    }
}

std::optional<TransferWorker::Outcome> TransferWorker::GetOutcome() const {
    const std::lock_guard lock(mStateLocker);
    return mOutcome;
}

TransferWorker::Trouble TransferWorker::GetTrouble() const {
    const std::lock_guard lock(mStateLocker);
    return mTrouble;
}

bool TransferWorker::Stop() {
    const std::lock_guard lock(mStateLocker);
    if (mOutcome)
        return false;
    mStopped = true;
    mClient->Release();
    mStopSignal.notify_all();
    return true;
}

bool TransferWorker::IsStopped() const {
    const std::lock_guard lock(mStateLocker);
    return mStopped;
}

} // namespace UE::Update
