#pragma once

#include "host/animation/Animator.h"
#include "host/object/Log.h"
#include "host/object/Scene.h"

namespace Testing {

/// Logs the entries and exits of its state, and may destroy the animated object, or the objects of a tag, on entry.
class StateReporter : public Host::StateBehaviour {
public:
    UE_SAVED std::string label;
    UE_SAVED bool destroys = false;
    UE_SAVED std::string destroysTagged;

    void OnStateEnter(const Host::Handle<Host::Animator>& animator, const Host::AnimatorStateInfo&, int) override {
        Host::Log::Message("entered " + label);
        if (!destroysTagged.empty()) {
            for (const Host::Handle<Host::SceneObject>& doomed : Host::SceneObject::FindAllWithTag(destroysTagged))
                Host::Objects::DestroyNow(doomed);
        }
        if (destroys)
            Host::Objects::DestroyNow(animator->GetSceneObject());
    }
    void OnStateExit(const Host::Handle<Host::Animator>&, const Host::AnimatorStateInfo&, int) override {
        Host::Log::Message("left " + label);
    }
};

} // namespace Testing
