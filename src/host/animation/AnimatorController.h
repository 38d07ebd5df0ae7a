#pragma once

#include "host/object/Asset.h"

#include <memory>

namespace Host {

class AnimationClip;
struct StateGraph;

/// The state machine that animators run, loaded from a ".controller" file. Main thread only.
class UE_SCRIPT AnimatorController : public Asset {
public:
    UE_HIDDEN explicit AnimatorController(std::shared_ptr<const StateGraph> graph = nullptr);

    /// Null when there is nothing to run.
    UE_HIDDEN virtual std::shared_ptr<const StateGraph> Graph() const { return mGraph; }
    /// The clip to play in a state that the file gives `original`.
    UE_HIDDEN virtual Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const;

protected:
    void OnUnload() override { mGraph = nullptr; }
    Ref<Asset> MakeCopy() const override;

private:
    std::shared_ptr<const StateGraph> mGraph;
};

/// Another controller with some of its clips replaced. An animator that changes between controllers of the same
/// base keeps its states and parameters, as it does when a clip is replaced.
class UE_SCRIPT OverrideController : public AnimatorController {
public:
    OverrideController() = default;
    explicit OverrideController(const Ref<AnimatorController>& base);

    /// Null detaches it. Throws for a base that leads back to this controller.
    UE_PROPERTY Ref<AnimatorController> Base() const { return mBase; }
    UE_PROPERTY void Base(const Ref<AnimatorController>& base);

    /// `name` is that of a clip or placeholder in the base controller. A null clip brings the original back.
    void SetClip(const std::string& name, const Ref<AnimationClip>& clip);
    /// The replacement, or null.
    Ref<AnimationClip> GetClip(const std::string& name) const;

    UE_HIDDEN std::shared_ptr<const StateGraph> Graph() const override;
    UE_HIDDEN Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const override;

protected:
    void OnUnload() override;
    Ref<Asset> MakeCopy() const override;

private:
    Ref<AnimatorController> mBase;
    OrderedMap<std::string, Ref<AnimationClip>> mClips;
};

} // namespace Host
