#pragma once

#include "core/Prelude.h"
#include "model/ModelTypes.h"
#include "resource/UEResourceDef.h"

namespace Host {
class AnimationClip;
} // namespace Host

namespace RUDavado {

/// The request to play one animation state. The state's clip entries fill in the layer, the clip and the fade.
struct UEAnimationParam {
    UEAnimatorLayer Layer = UEAnimatorLayer::None;
    /// From the skeleton's clip configuration. Playing does not use it.
    Ref<AnimationClip> Clip;
    /// Callers give the animation's name; the clip entry replaces it by the asset path.
    std::string ClipName;
    /// Seconds. 0 asks for no fade; any other value is replaced by the entry's.
    float FadeLength = 0.3f;
    float Weight = 1;
    float PlayTatalTime = 0;
    /// Where to start: a fraction of the clip for a play, but seconds for a seek.
    float CliptimeInNormalize = 0;
    float SpeedRatio = 1;
    bool IsLoop = false;
    /// The hash of the state's clip name, not of its path.
    uint32_t ClipPathNameHash = 0;

    // Carried for callers. They mean: stop the clips of the same layer, and play at once.
    bool ForceUpdate = false;
    int mode = 0;
    int queue = 2;

    ASSET_STAY_TYPE staytype = ASSET_STAY_TYPE::USE_LIFE;
    /// Filled in by the clip entry: which half of the body the layer moves.
    UEActionMixType MixType = UEActionMixType::None;

    UEAnimationParam() = default;
    explicit UEAnimationParam(std::string clipname) : ClipName(std::move(clipname)) {}

    float GetPlaySpeed() const { return SpeedRatio; }
};

} // namespace RUDavado
