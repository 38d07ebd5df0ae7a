/*
 * Finds a clip by its position in a parallel list of names, which is filled on the first lookup.
 */
#include "model/animation/UEAnimationClipConfig.h"

#include "host/animation/AnimationClip.h"

namespace RUDavado {

Ref<AnimationClip> UEAnimationClipConfig::GetAnimationClipByName(const std::string& name) {
    SetClipName();
    const int index = ClipArrayName.IndexOf(name);
    return ClipArray.HasIndex(index) ? ClipArray[index] : nullptr;
}

void UEAnimationClipConfig::SetClipName() {
    if (!ClipArrayName.empty())
        return;
    // A null clip gets an empty name, since skipping it would shift later names onto the wrong
    // clips.
    for (const Ref<AnimationClip>& clip : ClipArray)
        ClipArrayName.Add(clip ? clip->Name() : "");
}

void UEAnimationClipConfig::OnDestroy() {
    ClipArray.Clear();
    ClipArrayName.Clear();
}

} // namespace RUDavado
