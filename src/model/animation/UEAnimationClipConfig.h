#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class AnimationClip;
} // namespace Host

namespace RUDavado {

/// May lie on the root of a skeleton's template, and lists clips by name.
class UEAnimationClipConfig : public Behaviour {
public:
    UE_SAVED List<Ref<AnimationClip>> ClipArray;
    /// Name i belongs to clip i. Left empty, it is filled with the clips' own names.
    UE_SAVED List<std::string> ClipArrayName;

    Ref<AnimationClip> GetAnimationClipByName(const std::string& name);
    void SetClipName();

protected:
    void OnDestroy() override;
};

} // namespace RUDavado
