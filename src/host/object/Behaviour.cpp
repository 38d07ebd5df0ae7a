/*
 * Starts and stops a behaviour's routines and keeps its place in the world's frame lists. A new
 * routine is listed both here, where the behaviour can stop it, and in the world. Enabling takes a
 * new slot at the end of the world's list, and disabling empties that slot.
 */
#include "host/object/Behaviour.h"

#include "host/object/Log.h"
#include "host/object/SceneObject.h"
#include "host/object/World.h"

namespace Host {
namespace {

Routine DelayedCall(float seconds, Delegate<void()> action, float repeatSeconds) {
    co_await Wait::Seconds(seconds);
    action();
    // A `repeatSeconds` of 0 or less means a single call, and a delegate that tests empty ends the
    // repetition.
    while (repeatSeconds > 0 && action) {
        co_await Wait::Seconds(repeatSeconds);
        action();
    }
}

} // namespace

Ref<RunningRoutine> Behaviour::StartRoutine(Routine routine) {
    if (mDying)
        return nullptr;
    if (!OwnObject().ActiveInHierarchy()) {
        Log::Error("A routine cannot start on the inactive object '" + Name() + "'");
        return nullptr;
    }
    const auto running = New<RunningRoutine>(std::move(routine));
    mRoutines.RemoveAll([](const Ref<RunningRoutine>& other) { return other->IsDone(); });
    mRoutines.Add(running);
    World::Get().routines.Add(running);
    // Resumed only after it is listed, because its first part may already call `StopAllRoutines`,
    // which must find it.
    running->Resume();
    return running;
}

Ref<RunningRoutine> Behaviour::CallAfter(float seconds, const Delegate<void()>& action, float repeatSeconds) {
    return StartRoutine(DelayedCall(seconds, action, repeatSeconds));
}

void Behaviour::StopRoutine(const Ref<RunningRoutine>& routine) {
    // The copy keeps the routine alive during `Stop`, even if `routine` refers to a list entry or
    // field that is cleared meanwhile.
    if (const Ref<RunningRoutine> held = routine)
        held->Stop();
}

void Behaviour::StopAllRoutines() {
    // The list is emptied before the first `Stop`, so whatever that sets off cannot change the
    // list being walked.
    for (const Ref<RunningRoutine>& routine : std::exchange(mRoutines, {}))
        routine->Stop();
}

void Behaviour::OnRunningChanged() {
    World& world = World::Get();
    if (!mRunning) {
        // The slot is cleared and not erased, since erasing would shift the entries behind it and
        // make their `mTickSlot` wrong.
        world.behaviours[mTickSlot] = nullptr;
        return;
    }
    mTickSlot = world.behaviours.size();
    world.behaviours.push_back(this);
    if (!mStartSent)
        world.unstarted.Add(this);
}

} // namespace Host
