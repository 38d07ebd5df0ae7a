#pragma once

#include "host/object/Asset.h"
#include "host/object/LargePages.h"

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
    /// Grows whenever an answer of `ClipFor` may change, so that an animator can keep the answers meanwhile.
    UE_HIDDEN virtual uint64_t ClipsVersion() const { return mClipsVersion.value; }

protected:
    void OnUnload() override;
    Ref<Asset> MakeCopy() const override;
    void NoteClipsChanged() { mClipsVersion = {}; }

private:
    /// Taken from one count for all controllers, also by a copy, so that it only ever grows.
    struct Version {
        Version();
        Version(const Version&) : Version() {}
        Version& operator=(const Version&);

        uint64_t value;
    };

    std::shared_ptr<const StateGraph> mGraph;
    Version mClipsVersion;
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
    /// Also grows with the base's.
    UE_HIDDEN uint64_t ClipsVersion() const override;

    // Characters often have one each, which a frame reads: on large pages, beside their animators (see `LargePages`).
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* controller, size_t bytes) { LargePages::Give(controller, bytes); }

protected:
    void OnUnload() override;
    Ref<Asset> MakeCopy() const override;

private:
    Ref<AnimatorController> mBase;
    OrderedMap<std::string, Ref<AnimationClip>> mClips;
};

} // namespace Host
