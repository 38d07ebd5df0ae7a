#pragma once

#include "host/object/Basics.h"

namespace Host {

/// The moments at which the host's other folders do their work, in the order of a frame.
enum class FramePhase {
    /// The clock has moved. The window's events and the input are read.
    Input,
    /// Finished loads, web requests and platform messages are handed over. Then come the `Start`s.
    Deliveries,
    /// After each round of `FixedUpdate`s: never, once or several times a frame.
    Physics,
    /// Gestures and pointer events. Then come the `Update`s and the routines.
    BeforeUpdate,
    /// Poses are written. Then come the `LateUpdate`s.
    Animation,
    /// Particles, trails, sound and whatever else follows the final poses. Then what is due is destroyed.
    AfterLateUpdate,
    Render,
    /// Then come the `OnGUI`s.
    BeginGui,
    /// Then come the routines that wait for the end of the frame.
    EndGui,
    /// The picture is shown. Then what is due is destroyed, and memory is given back.
    Present,
    /// Not part of a frame: `FrameLoop::Shutdown` has destroyed every scene object.
    Shutdown,
};

/// Runs frames. What a notification throws is logged, and the frame goes on. Main thread only.
class FrameLoop {
public:
    static void RunFrame();
    static bool IsInFrame();

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static void NotifyQuit();
    /// Destroys every scene object, lets the host's folders drop their state, and gives the memory back.
    /// Frames may be run again afterwards.
    static void Shutdown();

private:
    friend class FrameHook;

    static void RunPhase(FramePhase phase);
    static void StartNewBehaviours();
    static void Tick(void (Behaviour::*notification)(), const char* name);
    static void ResumeRoutines(bool atEndOfFrame);
    static void DropStoppedBehaviours();
    template <class Notification>
    static void NotifyAwake(const char* name, Notification notification);
};

/// Has `function` called in one phase of every frame, lower `order` first. Define it at file scope:
///
///     const FrameHook animate(FramePhase::Animation, &AnimateAll);
class FrameHook {
public:
    FrameHook(FramePhase phase, void (*function)(), int order = 0);
};

} // namespace Host
