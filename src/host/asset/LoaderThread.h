#pragma once

#include "host/object/List.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Host {

/// The part of a request that runs on the loader thread.
class LoadJob {
public:
    explicit LoadJob(std::function<void()> work) : mWork(std::move(work)) {}

    bool HasBegun() const { return mState != State::Waiting; }
    bool IsDone() const { return mState == State::Done; }

    std::atomic<int> priority = 0;

private:
    friend class LoaderThread;
    enum class State { Waiting, Running, Done };

    std::function<void()> mWork;
    std::atomic<State> mState = State::Waiting;
};

/// The one thread that reads and decodes assets in the background. It starts with its first job.
class LoaderThread {
public:
    static LoaderThread& Instance();
    ~LoaderThread();

    void Add(std::shared_ptr<LoadJob> job);
    /// Does nothing to a job that has begun.
    void Withdraw(const std::shared_ptr<LoadJob>& job);
    /// Returns when the job is done. One that has not begun runs on the calling thread.
    void Complete(const std::shared_ptr<LoadJob>& job);

    /// Lets the running job finish and ends the thread; waiting jobs stay, and the next `Add` starts it again.
    /// Called before the program's static objects go, which the jobs use.
    void Stop();

    bool Held() const { return mHeld; }
    void Held(bool held);
    /// A yielding loader lets the scheduler favour the other threads. It takes effect with the next job.
    bool Yielding() const { return mYielding; }
    void Yielding(bool yielding) { mYielding = yielding; }

private:
    void Serve();
    /// Null when the thread is to end.
    std::shared_ptr<LoadJob> TakeNext();
    void Run(LoadJob& job);

    std::mutex mMutex;
    std::condition_variable mChanged;
    List<std::shared_ptr<LoadJob>> mWaiting;
    std::atomic<bool> mHeld = false;
    std::atomic<bool> mYielding = false;
    bool mEnding = false;
    std::thread mThread;
};

} // namespace Host
