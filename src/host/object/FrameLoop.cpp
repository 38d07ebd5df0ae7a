/*
 * Runs a frame as a fixed sequence in which registered hooks alternate with passes over the
 * behaviours and routines that `World` lists. Those lists may change while a pass walks them, so
 * passes go by index, and a stopped behaviour's slot is nulled and squeezed out only at the start
 * of a frame or at shutdown. What a behaviour's notification throws is reported on that behaviour,
 * and the pass goes on.
 */
#include "host/object/FrameLoop.h"

#include "host/object/HeldMemory.h"
#include "host/object/Log.h"
#include "host/object/Objects.h"
#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/World.h"

#include <map>

namespace Host {
namespace {

bool gInFrame = false;

std::multimap<int, void (*)()>& HooksOf(FramePhase phase) {
    // Made on first use, since `FrameHook`s at file scope may register before this file's own
    // statics are ready. Hooks of equal order run in the order registered.
    static auto* hooks = new std::map<FramePhase, std::multimap<int, void (*)()>>;
    return (*hooks)[phase];
}

} // namespace

FrameHook::FrameHook(FramePhase phase, void (*function)(), int order) {
    HooksOf(phase).emplace(order, function);
}

void FrameLoop::RunFrame() {
    if (std::exchange(gInFrame, true))
        throw Error("a frame cannot be run from inside a frame");
    World& world = World::Get();
    DropStoppedBehaviours();
    Time::BeginFrame();

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Deliveries);
    while (Time::NextFixedTick()) {
        Tick(&Behaviour::FixedUpdate, "FixedUpdate");
        RunPhase(FramePhase::Physics);
    }
    // `Tick` does this too, but the hooks of `BeforeUpdate` come first, and there may have been no
    // fixed tick.
    StartNewBehaviours();
    RunPhase(FramePhase::BeforeUpdate);
    Tick(&Behaviour::Update, "Update");
    ResumeRoutines(false);
    RunPhase(FramePhase::Animation);
    Tick(&Behaviour::LateUpdate, "LateUpdate");
    RunPhase(FramePhase::AfterLateUpdate);
    world.DestroyDue();

    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::BeginGui);
    Tick(&Behaviour::OnGUI, "OnGUI");
    RunPhase(FramePhase::EndGui);
    ResumeRoutines(true);
    RunPhase(FramePhase::Present);

    world.DestroyDue();
    // After the last `DestroyDue`, so that what it retired is freed in this frame, and before the
    // heap's free memory is handed back.
    world.FreeRetired();
    HeldMemory::GiveBackFreed();
    gInFrame = false;
}

bool FrameLoop::IsInFrame() {
    return gInFrame;
}

void FrameLoop::RunPhase(FramePhase phase) {
    for (const auto& [order, function] : HooksOf(phase))
        Log::Guard("frame", function);
}

void FrameLoop::StartNewBehaviours() {
    List<Handle<Behaviour>>& unstarted = World::Get().unstarted;
    // The count is read anew each round, so whatever a `Start` appends is started in this same
    // pass.
    for (int i = 0; i < unstarted.Count(); ++i) {
        Behaviour* behaviour = unstarted[i].Get();
        // Marked as sent before the call, so a `Start` that throws is not repeated. One that is
        // not running is skipped unmarked.
        if (!behaviour || !behaviour->mRunning || std::exchange(behaviour->mStartSent, true))
            continue;
        try {
            behaviour->Start();
        } catch (const std::exception& error) {
            behaviour->ReportFailure("Start", error);
        }
    }
    unstarted.Clear();
}

void FrameLoop::Tick(void (Behaviour::*notification)(), const char* name) {
    StartNewBehaviours();
    // Those that are enabled during the pass lie beyond `count`, and wait for the next one.
    const std::vector<Behaviour*>& behaviours = World::Get().behaviours;
    for (size_t i = 0, count = behaviours.size(); i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (!behaviour)
            continue;
        try {
            (behaviour->*notification)();
        } catch (const std::exception& error) {
            behaviour->ReportFailure(name, error);
        }
    }
}

void FrameLoop::ResumeRoutines(bool atEndOfFrame) {
    List<Ref<RunningRoutine>>& routines = World::Get().routines;
    // Routines added meanwhile lie beyond `count` and wait. Finished ones are removed only after
    // the loop, so that the indices hold.
    for (int i = 0, count = routines.Count(); i < count; ++i)
        routines[i]->ResumeIfDue(atEndOfFrame);
    routines.RemoveAll([](const Ref<RunningRoutine>& routine) { return routine->IsDone(); });
}

void FrameLoop::DropStoppedBehaviours() {
    std::vector<Behaviour*>& behaviours = World::Get().behaviours;
    if (std::erase(behaviours, nullptr) == 0)
        return;
    // Each behaviour keeps its own index, which must follow the move: from A, null, B the slot of
    // B goes from 2 to 1.
    for (size_t i = 0; i < behaviours.size(); ++i)
        behaviours[i]->mTickSlot = i;
}

template <class Notification>
void FrameLoop::NotifyAwake(const char* name, Notification notification) {
    for (const Handle<Behaviour>& handle : Objects::FindComponents<Behaviour>()) {
        Behaviour* behaviour = handle.Get();
        // An earlier notification may have destroyed this one, so the handle is tested at its
        // turn.
        if (!behaviour || !behaviour->mAwake)
            continue;
        try {
            notification(*behaviour);
        } catch (const std::exception& error) {
            behaviour->ReportFailure(name, error);
        }
    }
}

void FrameLoop::NotifyPause(bool paused) {
    NotifyAwake("OnApplicationPause", [paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void FrameLoop::NotifyFocus(bool focused) {
    NotifyAwake("OnApplicationFocus", [focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void FrameLoop::NotifyQuit() {
    NotifyAwake("OnApplicationQuit", [](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

void FrameLoop::Shutdown() {
    if (gInFrame)
        throw Error("the host cannot be shut down from inside a frame");
    World& world = World::Get();
    Objects::DestroyAll();
    world.routines.Clear();
    world.unstarted.Clear();
    world.FreeRetired();
    RunPhase(FramePhase::Shutdown);
    // Again, for what the hooks of `Shutdown` retired.
    world.FreeRetired();
    DropStoppedBehaviours();
}

} // namespace Host
