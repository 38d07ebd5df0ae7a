#pragma once

#include "host/object/Basics.h"

#include <coroutine>
#include <exception>

namespace Host {

class RunningRoutine;

/// What a routine waits for: `co_await Wait::Seconds(2);`.
class Wait {
public:
    /// Resumes after the next frame's ticks.
    static Wait NextFrame();
    /// Game time, which the time scale slows.
    static Wait Seconds(float seconds);
    static Wait RealSeconds(float seconds);
    /// Resumes after this frame is drawn.
    static Wait EndOfFrame();
    /// Asks once a frame, from the next one on.
    static Wait Until(Delegate<bool()> condition);
    /// Until the other routine ends or is stopped. Goes straight on when it has.
    static Wait For(const Ref<RunningRoutine>& other);

    bool await_ready() const;
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) const {
        routine.promise().wait = *this;
    }
    void await_resume() const {}

private:
    friend class RunningRoutine;

    bool IsOver(bool atEndOfFrame) const;

    int mFrame = 0;
    double mGameSeconds = 0;
    double mRealSeconds = 0;
    bool mEndOfFrame = false;
    Delegate<bool()> mCondition;
    Ref<RunningRoutine> mOther;
};

/// The result type of a coroutine that `Behaviour::StartRoutine` can run. Take its arguments by value: it outlives
/// the call that makes it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        Wait wait;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : mFrame(std::exchange(other.mFrame, nullptr)) {}
    ~Routine() { Discard(); }

private:
    friend class RunningRoutine;

    explicit Routine(std::coroutine_handle<promise_type> frame) : mFrame(frame) {}
    void Discard();

    std::coroutine_handle<promise_type> mFrame;
};

/// A started routine. The frame loop owns it until it ends. Main thread only.
class UE_SCRIPT RunningRoutine : public Object {
public:
    UE_HIDDEN explicit RunningRoutine(Routine routine) : mRoutine(std::move(routine)) {}

    /// True once it has ended, failed or been stopped.
    UE_PROPERTY bool IsDone() const { return mDone; }
    /// Drops its remaining steps. A routine may stop itself, and then runs on to its next wait.
    void Stop();

private:
    friend class Behaviour;
    friend class FrameLoop;

    void ResumeIfDue(bool atEndOfFrame);
    void Resume();

    Routine mRoutine;
    bool mDone = false;
    bool mExecuting = false;
};

} // namespace Host
