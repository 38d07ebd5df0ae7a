#pragma once

#include "host/animation/Animator.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"

namespace Testing {

/// Logs the entries and exits of its state, and may destroy the animated object on entry.
class StateReporter : public Host::StateBehaviour {
public:
    UE_SAVED std::string label;
    UE_SAVED bool destroys = false;

    void OnStateEnter(const Host::Handle<Host::Animator>& animator, const Host::AnimatorStateInfo&, int) override {
        Host::Log::Message("entered " + label);
        if (destroys)
            Host::Objects::DestroyNow(animator->GetSceneObject());
    }
    void OnStateExit(const Host::Handle<Host::Animator>&, const Host::AnimatorStateInfo&, int) override {
        Host::Log::Message("left " + label);
    }
};

} // namespace Testing
