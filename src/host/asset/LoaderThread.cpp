/*
 * Runs queued jobs one after another on a background thread, or on the caller's thread when
 * Complete reaches a waiting job first. A job leaves the queue under the mutex, so just one thread
 * runs it. The same condition variable wakes the loader for work and wakes callers when a job is
 * done.
 */
#include "host/asset/LoaderThread.h"

#include "host/object/Log.h"

#include <pthread.h>

namespace Host {

LoaderThread& LoaderThread::Instance() {
    static LoaderThread thread;
    return thread;
}

LoaderThread::~LoaderThread() {
    Stop();
}

void LoaderThread::Stop() {
    {
        std::lock_guard lock(mMutex);
        mEnding = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
    std::lock_guard lock(mMutex);
    // The old thread is joined by now, so Add can start another, which would end at once if the
    // flag were still set.
    mEnding = false;
}

void LoaderThread::Add(std::shared_ptr<LoadJob> job) {
    std::lock_guard lock(mMutex);
    mWaiting.Add(std::move(job));
    if (!mThread.joinable())
        mThread = std::thread(&LoaderThread::Serve, this);
    mChanged.notify_all();
}

void LoaderThread::Withdraw(const std::shared_ptr<LoadJob>& job) {
    std::lock_guard lock(mMutex);
    mWaiting.Remove(job);
}

void LoaderThread::Complete(const std::shared_ptr<LoadJob>& job) {
    std::unique_lock lock(mMutex);
    if (mWaiting.Remove(job)) {
        lock.unlock();
        Run(*job);
    } else {
        mChanged.wait(lock, [&] { return job->IsDone(); });
    }
}

void LoaderThread::Held(bool held) {
    std::lock_guard lock(mMutex);
    mHeld = held;
    mChanged.notify_all();
}

void LoaderThread::Serve() {
    pthread_setname_np(pthread_self(), "asset loader");
    while (const std::shared_ptr<LoadJob> job = TakeNext()) {
        const sched_param parameters{};
        pthread_setschedparam(pthread_self(), mYielding ? SCHED_BATCH : SCHED_OTHER, &parameters);
        Run(*job);
    }
}

std::shared_ptr<LoadJob> LoaderThread::TakeNext() {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mEnding || (!mHeld && !mWaiting.empty()); });
    if (mEnding)
        return nullptr;
    // max_element returns the first of equal priorities, so ties go to the earliest in the list.
    const auto next = std::ranges::max_element(mWaiting, {}, [](const auto& job) { return job->priority.load(); });
    return mWaiting.TakeAt(static_cast<int>(next - mWaiting.begin()));
}

void LoaderThread::Run(LoadJob& job) {
    job.mState = LoadJob::State::Running;
    Log::Guard("Loading in the background", job.mWork);
    job.mWork = nullptr;
    // Done is set under the mutex so that Complete cannot miss the wake-up between testing the job
    // and going to sleep.
    std::lock_guard lock(mMutex);
    job.mState = LoadJob::State::Done;
    mChanged.notify_all();
}

} // namespace Host
