#pragma once

#include "host/object/Behaviour.h"
#include "host/object/Level.h"

namespace Host {

/// The bookkeeping behind scene objects, behaviours and routines. Private to this folder; main thread only.
struct World {
    struct Doomed {
        Weak<HostObject> object;
        double gameSeconds;
    };

    static World& Get();

    /// Carries out the destructions that have fallen due, and those that they ask for.
    void DestroyDue();
    /// Gives back the memory of destroyed objects. Only between frames.
    void FreeRetired();

    /// Live scene objects without a parent, oldest first.
    List<SceneObject*> roots;
    /// Running behaviours in the order enabled. One that stops leaves a null until the next frame begins.
    std::vector<Behaviour*> behaviours;
    List<Handle<Behaviour>> unstarted;
    List<Ref<RunningRoutine>> routines;
    List<Doomed> doomed;
    List<Ref<HostObject>> retired;
    /// The first is the active one.
    List<Ref<Level>> levels;
};

} // namespace Host
