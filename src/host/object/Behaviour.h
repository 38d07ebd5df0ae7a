#pragma once

#include "host/object/Component.h"
#include "host/object/Routine.h"

namespace Host {

/// A component that the frame loop calls, in the order enabled, and that can run routines. Main thread only.
class UE_SCRIPT Behaviour : public Component {
public:
    /// Runs the routine up to its first wait. It goes on while the behaviour is merely disabled, and ends without its
    /// remaining steps when the object is deactivated or the behaviour destroyed. On an inactive object it logs an
    /// error and answers an empty reference.
    UE_HIDDEN Ref<RunningRoutine> StartRoutine(Routine routine);
    /// A routine that calls `action` after `seconds` of game time, and then every `repeatSeconds` if that is above 0.
    Ref<RunningRoutine> CallAfter(float seconds, const Delegate<void()>& action, float repeatSeconds = 0);
    /// Does nothing for an empty reference.
    void StopRoutine(const Ref<RunningRoutine>& routine);
    void StopAllRoutines();

protected:
    Behaviour() = default;

    /// Once, before its first tick, and never inside the call that made or enabled it.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    /// After every `Update`, the routines and the animation.
    virtual void LateUpdate() {}
    /// The immediate-mode GUI pass.
    virtual void OnGUI() {}

    // These reach every awake behaviour on an active object, enabled or not.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class FrameLoop;

    void OnRunningChanged() final;
    void OnDeactivated() final { StopAllRoutines(); }

    List<Ref<RunningRoutine>> mRoutines;
    /// Its place in the world's list while it runs.
    size_t mTickSlot = 0;
    bool mStartSent = false;
};

} // namespace Host
