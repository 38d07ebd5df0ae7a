/*
 * Carries a load from the main thread to the loader thread and back. Begin wraps the work in a job
 * and queues it; a poll through IsDone, or a direct Wait, completes the job and then runs Finish
 * once. Begin must come first, since polling and waiting use the job that it makes.
 */
#include "host/asset/LoadRequest.h"

#include "host/asset/LoaderThread.h"
#include "host/object/Time.h"

namespace Host {

LoadRequest::~LoadRequest() {
    if (mJob && !mJob->HasBegun())
        LoaderThread::Instance().Withdraw(mJob);
}

bool LoadRequest::IsDone() const {
    // To the caller, polling only reveals what has already happened.
    if (!mFinishing && FinishesWhenPolled() && IsDue())
        const_cast<LoadRequest*>(this)->Wait();
    return mDone;
}

float LoadRequest::Progress() const {
    constexpr float kWhileDecoding = 0.3f;
    constexpr float kWhenDecoded = 0.9f;
    if (IsDone())
        return 1;
    if (mJob->IsDone())
        return kWhenDecoded;
    return mJob->HasBegun() ? kWhileDecoding : 0;
}

int LoadRequest::Priority() const {
    return mJob->priority;
}

void LoadRequest::Priority(int priority) {
    mJob->priority = priority;
}

void LoadRequest::Wait() {
    if (std::exchange(mFinishing, true))
        return;
    // Keeps this object alive should Finish drop the last other reference to it.
    const Ref<LoadRequest> self = this;
    LoaderThread::Instance().Complete(mJob);
    // Set before Finish, so that code called from there already sees the request as done.
    mDone = true;
    Finish();
}

void LoadRequest::HoldLoader(bool held) {
    LoaderThread::Instance().Held(held);
}

void LoadRequest::Begin(std::function<void()> work) {
    mFirstFrame = Time::FrameCount();
    mJob = std::make_shared<LoadJob>(std::move(work));
    LoaderThread::Instance().Add(mJob);
}

bool LoadRequest::IsDue() const {
    if (!Time::IsStepped())
        return mJob->IsDone();
    return Time::FrameCount() != mFirstFrame && !LoaderThread::Instance().Held();
}

} // namespace Host
