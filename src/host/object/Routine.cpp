/*
 * Builds the waits that a coroutine can `co_await` and resumes the coroutine once they are over.
 * Each factory fills only the fields that its kind of wait needs, so that `IsOver` can test every
 * kind alike. A suspended routine keeps its wait in its promise, where `ResumeIfDue` reads it
 * before `Resume` runs the next step.
 */
#include "host/object/Routine.h"

#include "host/object/Log.h"
#include "host/object/Time.h"

namespace Host {
namespace {

/// Sums of frame times fall a hair short of the round figure that they stand for.
constexpr double kSlackSeconds = 1e-6;

} // namespace

Wait Wait::NextFrame() {
    Wait wait;
    wait.mFrame = Time::FrameCount() + 1;
    return wait;
}

Wait Wait::Seconds(float seconds) {
    Wait wait = NextFrame();
    // `Seconds(2)` at game time 10 is due from 11.999999 on, so a clock that reads 11.9999999 does
    // not cost one more frame.
    wait.mGameSeconds = Time::GameSeconds() + seconds - kSlackSeconds;
    return wait;
}

Wait Wait::RealSeconds(float seconds) {
    Wait wait = NextFrame();
    wait.mRealSeconds = Time::RealSeconds() + seconds - kSlackSeconds;
    return wait;
}

Wait Wait::EndOfFrame() {
    Wait wait;
    wait.mEndOfFrame = true;
    return wait;
}

Wait Wait::Until(Delegate<bool()> condition) {
    Wait wait = NextFrame();
    wait.mCondition = std::move(condition);
    return wait;
}

Wait Wait::For(const Ref<RunningRoutine>& other) {
    Wait wait;
    wait.mOther = other;
    return wait;
}

bool Wait::await_ready() const {
    return mFrame == 0 && !mEndOfFrame && (!mOther || mOther->IsDone());
}

bool Wait::IsOver(bool atEndOfFrame) const {
    if (mEndOfFrame != atEndOfFrame || Time::FrameCount() < mFrame)
        return false;
    if (Time::GameSeconds() < mGameSeconds || Time::RealSeconds() < mRealSeconds)
        return false;
    // The condition is asked last, so it does not run in the wrong pass or before its frame.
    return (!mOther || mOther->IsDone()) && (!mCondition || mCondition());
}

void Routine::Discard() {
    if (const auto frame = std::exchange(mFrame, nullptr))
        frame.destroy();
}

void RunningRoutine::Stop() {
    mDone = true;
    // A running frame must not be destroyed. `Resume` and `ResumeIfDue` call `Stop` again once
    // `mExecuting` is off.
    if (!mExecuting)
        mRoutine.Discard();
}

void RunningRoutine::ResumeIfDue(bool atEndOfFrame) {
    if (mDone)
        return;
    // A condition is foreign code: it may throw, or stop this routine.
    bool due = false;
    mExecuting = true;
    const bool asked = Log::Guard("routine", [&] { due = mRoutine.mFrame.promise().wait.IsOver(atEndOfFrame); });
    mExecuting = false;
    if (!asked || mDone)
        Stop();
    else if (due)
        Resume();
}

void RunningRoutine::Resume() {
    mExecuting = true;
    mRoutine.mFrame.resume();
    mExecuting = false;
    // Read before `Stop`, which destroys the promise along with the frame.
    if (const std::exception_ptr failure = mRoutine.mFrame.promise().failure)
        Log::Guard("routine", [&] { std::rethrow_exception(failure); });
    if (mDone || mRoutine.mFrame.done())
        Stop();
}

} // namespace Host
