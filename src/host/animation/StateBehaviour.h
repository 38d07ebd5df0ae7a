#pragma once

#include "host/object/Basics.h"

namespace Host {

class Animator;

/// What one layer of an animator is playing.
struct UE_SCRIPT AnimatorStateInfo {
    /// `Animator::Hash` of the state's name; 0 when there is no state.
    int nameHash = 0;
    /// 1 at the end of the clip. It goes on growing, whether or not the clip loops.
    float normalizedTime = 0;
    /// Of the clip, in seconds at speed 1.
    float length = 0;
    /// The state's own speed, and the value of its speed parameter (1 without one).
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    bool IsName(const std::string& name) const;
};

/// Code that a controller file attaches to a state, with its saved fields. One object serves every animator that uses
/// the controller.
class UE_SCRIPT StateBehaviour : public Object {
public:
    virtual void OnStateEnter(const Handle<Animator>& animator, const AnimatorStateInfo& state, int layer) {}
    virtual void OnStateExit(const Handle<Animator>& animator, const AnimatorStateInfo& state, int layer) {}
};

} // namespace Host
