#pragma once

#include "host/animation/StateGraph.h"
#include "host/object/LargePages.h"

#include <memory>
#include <span>

namespace Host {

class AnimatorController;
class Rig;

/// One animator's run through a state graph: its parameters, and what each layer plays. It calls nothing outside
/// itself; the states it enters and leaves are noted for the animator to report.
class StateMachine {
public:
    struct Change {
        int layer;
        int state;
        bool entered;
        AnimatorStateInfo info;
    };

    /// Every layer begins in its first state.
    explicit StateMachine(const Ref<AnimatorController>& controller);

    const std::shared_ptr<const StateGraph>& Graph() const { return mGraph; }
    /// `controller` has the same graph, and perhaps other clips.
    void UseController(const Ref<AnimatorController>& controller) {
        if (controller != mController)
            ++mControllerChanges;
        mController = controller;
    }

    /// Null when there is no such parameter.
    float* FindParameter(int nameHash);
    float& LayerWeight(int layer) { return mLayers[layer].weight; }
    /// Null stands for the graph's own.
    Ref<BodyMask>& LayerMask(int layer);

    /// Fades from whatever the layer shows now, in the middle of another fade too, to a new run of `state`.
    void Enter(int layer, int state, float fadeSeconds, float normalizedTime);
    /// In seconds; a state without a clip counts as one second long.
    float StateLength(int layer, int state) const;
    /// During a fade, the state that is fading in.
    AnimatorStateInfo CurrentState(int layer);
    bool IsFading(int layer) const { return mLayers[layer].IsFading(); }

    /// Asks the processor for the memory of the parameters, the layers' clocks and their masks during the mix that
    /// comes first (see `Rig::PrefetchDuringMix`); then, once those are there, of the layers that are not dormant.
    /// Changes nothing.
    void PrefetchLayers() const;
    void PrefetchRuns() const;

    void Advance(float seconds);
    void Pose(Rig& rig);
    /// Binds to `rig` the clips that the layer shows now (see `Rig::Bind`).
    void Bind(int layer, Rig& rig) const;

    /// Oldest first; whoever reports them takes them out.
    List<Change> changes;

    // A machine and the lists that a frame reads of it lie on large pages, beside those of the other animators: see
    // `LargePages`.

private:
    /// One run of a state. Only the newest of a layer follows the parameters and the controller's clips: one that
    /// is fading out keeps what it had, since those are by then set for its successor.
    struct Run {
        Ref<AnimationClip> clip;
        double normalizedTime = 0;
        int state = 0;
        WrapMode wrap = WrapMode::Once;
        float speedMultiplier = 1;
        /// For a run that is fading out, its share of all that are.
        float share = 1;
        /// What `clip` was chosen for: the state, and `ClipsStamp()` then.
        int clipState = -1;
        uint32_t clipsStamp = 0;
    };

    struct FadingRuns : LargePageList<Run> {
        static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
        static void operator delete(void* runs, size_t bytes) { LargePages::Give(runs, bytes); }
    };

    /// The current run lies in the layer, so that what a frame reads of all layers is one block of a cache line a
    /// layer.
    struct alignas(64) Layer {
        Run current;
        /// Oldest first, all before `current`. Made at the layer's first fade.
        std::unique_ptr<FadingRuns> fading;
        float weight = 1;
        float fadeSeconds = 0;
        float fadeElapsed = 0;
        /// The size of `fading`, so that a frame of a layer that is not fading reads nothing beyond this line. Kept by
        /// `NoteFading` after every change of the list.
        uint32_t fadingRuns = 0;

        bool IsFading() const { return fadingRuns > 0; }
        void NoteFading() { fadingRuns = fading ? static_cast<uint32_t>(fading->size()) : 0; }
        std::span<Run> Fading() { return IsFading() ? std::span<Run>(*fading) : std::span<Run>(); }
        std::span<const Run> Fading() const {
            return IsFading() ? std::span<const Run>(*fading) : std::span<const Run>();
        }
        /// The weight of the current run.
        float FadeProgress() const { return IsFading() ? fadeElapsed / fadeSeconds : 1; }
    };
    static_assert(sizeof(Layer) == 64);

    /// What a frame reads and writes of a layer whose state has no clip and follows no parameter, and that is not
    /// fading, as the most of an actor's layers are: such a layer is dormant, and a frame reads nothing else of it.
    struct Clock {
        /// While dormant, the current run's; its `normalizedTime` is then behind.
        double normalizedTime = 0;
        /// Always the current run's.
        int state = 0;
        bool dormant = false;
    };

    void Refresh(int layer, Run& run) const;
    /// The current run, brought up to date with the layer's clock.
    Run& Current(int layer);
    /// Notes whether the layer is dormant now.
    void UpdateClock(int layer);
    double CurrentTime(int layer) const;
    AnimatorStateInfo Describe(int layer, const Run& run) const;
    void NoteChange(int layer, bool entered);
    void AdvanceLayer(int layer, float seconds);
    bool TryTransitions(int layer, const List<StateGraph::Transition>& transitions, bool mayRestart);
    bool Holds(const StateGraph::Condition& condition) const;
    /// Grows whenever the controller, or the version of its clips, is not the one seen before: while it stands still,
    /// so do the answers of `ClipFor`.
    uint32_t ClipsStamp() const;

    Ref<AnimatorController> mController;
    uint64_t mControllerChanges = 0;
    mutable uint64_t mSeenControllerChanges = 0;
    mutable uint64_t mSeenClipsVersion = 0;
    mutable uint32_t mClipsStamp = 1;
    std::shared_ptr<const StateGraph> mGraph;
    LargePageList<float> mParameters;
    LargePageList<Layer> mLayers;
    /// One for each layer.
    LargePageList<Clock> mClocks;
    /// For each layer, one that replaces the graph's, or null. Empty until one is asked for, so that a mix need not
    /// read it.
    LargePageList<Ref<BodyMask>> mLayerMasks;
};

} // namespace Host
