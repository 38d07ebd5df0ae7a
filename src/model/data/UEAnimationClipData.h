#pragma once

#include "core/Prelude.h"
#include "model/ModelTypes.h"

namespace Host {
class AnimationClip;
} // namespace Host

namespace RUDavado {

class KeyedTransfer;
class UEAnimationStateData;
class UEBinaryFile;
class UEEditTextFile;
struct UEAnimationParam;

/// Places an animation state, or one half of it, on an animator layer. The state owns it. Main thread only.
class UEAnimationClipData : public Object {
public:
    static constexpr float kDefaultFadeSeconds = 0.3f;

    const std::string& ClipName() const { return mAnimClipName; }
    void ClipName(const std::string& name) { mAnimClipName = name; }
    UEAnimatorLayer ActionLayer() const { return mLayer; }
    void ActionLayer(UEAnimatorLayer layer) { mLayer = layer; }
    /// By the member's name. Setting any other text throws.
    std::string Layer() const;
    void Layer(const std::string& name);
    UEActionMixType GetMixType() const { return mMixType; }
    void SetMixType(UEActionMixType type) { mMixType = type; }
    /// By the member's name. Setting any other text throws.
    std::string MixType() const;
    void MixType(const std::string& name);
    float Weight() const { return mWeight; }
    void Weight(float weight) { SetWeight(weight); }
    /// A weight outside 0..1 is ignored.
    void SetWeight(float weight);
    /// Seconds.
    float FadeTime() const { return mFadeTime; }
    void FadeTime(float seconds) { mFadeTime = seconds; }
    Ref<UEAnimationStateData> GetParent() const { return mParent; }

    /// Fills in the layer, the clip and its path, and the fade time unless the request asks for no fade.
    bool GetAnimClip(UEAnimationParam& request) const;
    Ref<AnimationClip> GetClipFromSkeleton(const std::string& name) const;

    void InitClipData(const Ref<UEAnimationStateData>& parent);
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool LoadText(const Ref<UEEditTextFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    bool SaveText(const Ref<UEEditTextFile>& file);
    /// False when the file is not open in that direction.
    bool Transfer(KeyedTransfer io);
    bool Clone(const UEAnimationClipData& other);
    void OnResetClass();
    /// Has no effect.
    void Clear();

private:
    std::string mAnimClipName;
    UEAnimatorLayer mLayer = UEAnimatorLayer::StandbyLayer;
    float mWeight = 1;
    float mFadeTime = kDefaultFadeSeconds;
    UEActionMixType mMixType = UEActionMixType::None;
    Weak<UEAnimationStateData> mParent;
};

} // namespace RUDavado
