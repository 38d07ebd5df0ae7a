/*
 * Plays a state graph for one animator, layer by layer. Advance moves a layer's time and then
 * tries its transitions, which go through Enter; Pose reads the resulting runs and weights without
 * changing them. A dormant layer keeps its time in its clock, any other in its current run, so
 * UpdateClock must follow whatever may switch between the two: construction, Enter and the end of
 * a fade. The layers share their parameters, so a trigger that one layer uses up is gone for those
 * after it.
 */
#include "host/animation/StateMachine.h"

#include "host/animation/AnimatorController.h"
#include "host/animation/Rig.h"

namespace Host {

namespace {

/// A run that shows less than this is dropped, so that fades begun in every frame cannot pile up.
constexpr float kLeastShare = 0.005f;
constexpr size_t kFadingRoom = 4;

// AdvanceLayer divides by this, so it must stay above 0: no clip, or one of length 0, counts as
// one second.
float LengthOf(const Ref<AnimationClip>& clip) {
    return clip && clip->Length() > 0 ? clip->Length() : 1;
}

} // namespace

StateMachine::StateMachine(const Ref<AnimatorController>& controller)
    : mController(controller), mGraph(controller->Graph()), mLayers(mGraph->layers.size()),
      mClocks(mGraph->layers.size()) {
    // Refresh reads these values, so they are filled in before the first layer is set up.
    for (const StateGraph::Parameter& parameter : mGraph->parameters)
        mParameters.push_back(parameter.initial);
    for (int layer = 0; layer < mLayers.Count(); ++layer) {
        mLayers[layer].weight = mGraph->layers[layer].weight;
        Refresh(layer, mLayers[layer].current);
        UpdateClock(layer);
        NoteChange(layer, true);
    }
}

float* StateMachine::FindParameter(int nameHash) {
    const int index = mGraph->FindParameter(nameHash);
    return index == StateGraph::kNone ? nullptr : &mParameters[index];
}

void StateMachine::Enter(int layerIndex, int state, float fadeSeconds, float normalizedTime) {
    Current(layerIndex);
    // Noted while the run being left is still the current one, so that the change tells its last
    // time and clip.
    NoteChange(layerIndex, false);
    Layer& layer = mLayers[layerIndex];
    if (fadeSeconds > 0) {
        // Read before the fade's fields are set anew, as it depends on the old ones. If "walk" is
        // fading out at share 1 and "run" is a quarter in, they become 0.75 and 0.25: the shares
        // still add up to 1, and as the new state starts at weight 0, the pose does not jump.
        const float progress = layer.FadeProgress();
        for (Run& run : layer.Fading())
            run.share *= 1 - progress;
        layer.current.share = progress;
        // A fade begun during another fades several runs out; room for a few at once keeps warm frames from
        // allocating.
        if (!layer.fading) {
            layer.fading = std::make_unique<FadingRuns>();
            layer.fading->reserve(kFadingRoom);
        }
        layer.fading->push_back(std::move(layer.current));
        std::erase_if(*layer.fading, [](const Run& run) { return run.share < kLeastShare; });
    } else if (layer.fading) {
        layer.fading->clear();
    }
    // Must come before UpdateClock, which asks IsFading and so reads the count kept here.
    layer.NoteFading();
    layer.fadeSeconds = fadeSeconds;
    layer.fadeElapsed = 0;
    layer.current = {.normalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0, .state = state};
    Refresh(layerIndex, layer.current);
    UpdateClock(layerIndex);
    NoteChange(layerIndex, true);
}

Ref<BodyMask>& StateMachine::LayerMask(int layer) {
    // Made for all layers at once, so any layer's index fits from then on. Pose takes an empty
    // list to mean that no layer has a mask of its own.
    if (mLayerMasks.empty())
        mLayerMasks.resize(mLayers.size());
    return mLayerMasks[layer];
}

float StateMachine::StateLength(int layer, int state) const {
    return LengthOf(mController->ClipFor(mGraph->layers[layer].states[state].clip));
}

AnimatorStateInfo StateMachine::CurrentState(int layer) {
    // A copy is refreshed, so the answer follows parameters and clips set since the last Advance
    // while the layer itself stays as it was.
    Run current = Current(layer);
    Refresh(layer, current);
    return Describe(layer, current);
}

void StateMachine::PrefetchLayers() const {
    // A layer that follows a speed may read any of them.
    Rig::PrefetchDuringMix(mParameters.data(), mParameters.size() * sizeof(mParameters[0]));
    Rig::PrefetchDuringMix(mClocks.data(), mClocks.size() * sizeof(Clock));
    Rig::PrefetchDuringMix(mLayerMasks.data(), mLayerMasks.size() * sizeof(mLayerMasks[0]));
}

void StateMachine::PrefetchRuns() const {
    for (size_t layer = 0; layer < mClocks.size(); ++layer) {
        if (!mClocks[layer].dormant)
            __builtin_prefetch(&mLayers[layer]);
    }
}

// A layer takes at most one transition in a call, as its state's own are tried only when no
// layer-wide one was taken. Time moves first, so a transition with `after` can go in the very step
// that reaches it.
void StateMachine::Advance(float seconds) {
    for (int layer = 0; layer < mLayers.Count(); ++layer) {
        AdvanceLayer(layer, seconds);
        const StateGraph::Layer& definition = mGraph->layers[layer];
        if (!TryTransitions(layer, definition.transitions, false))
            TryTransitions(layer, definition.states[mClocks[layer].state].transitions, true);
    }
}

void StateMachine::Pose(Rig& rig) {
    rig.BeginMix();
    for (int index = 0; index < mLayers.Count(); ++index) {
        // A dormant layer shows nothing.
        if (mClocks[index].dormant)
            continue;
        const Layer& layer = mLayers[index];
        const float progress = layer.FadeProgress();
        bool added = false;
        const auto add = [&](const Run& run, float weight) {
            if (!run.clip || weight <= 0 || layer.weight <= 0)
                return;
            // Whole pairs of cycles are dropped first, so that a long loop keeps its precision.
            const bool repeats = run.wrap == WrapMode::Loop || run.wrap == WrapMode::PingPong;
            // A pair, since PingPong is back where it began only after going there and back. At
            // 1000001.25 cycles this leaves 1.25, which in a 2-second clip is 2.5 seconds. A run
            // that does not repeat hands over its full time.
            const double cycles = repeats ? std::fmod(run.normalizedTime, 2) : run.normalizedTime;
            rig.Add(*run.clip, run.clip->TimeInClip(static_cast<float>(cycles) * run.clip->Length(), run.wrap), weight);
            added = true;
        };
        // With shares 0.75 and 0.25 and a fade that is 0.4 done, the weights are 0.45, 0.15 and,
        // for the current run, 0.4: together 1.
        for (const Run& run : layer.Fading())
            add(run, run.share * (1 - progress));
        add(layer.current, progress);
        if (added)
            rig.EndLayer(
                layer.weight,
                (!mLayerMasks.empty() && mLayerMasks[index] ? mLayerMasks[index] : mGraph->layers[index].mask).Get());
    }
    rig.EndMix();
}

void StateMachine::Bind(int layer, Rig& rig) const {
    for (const Run& run : mLayers[layer].Fading()) {
        if (run.clip)
            rig.Bind(*run.clip);
    }
    if (const Run& current = mLayers[layer].current; current.clip)
        rig.Bind(*current.clip);
}

void StateMachine::Refresh(int layer, Run& run) const {
    const StateGraph::State& state = mGraph->layers[layer].states[run.state];
    // Looking clips up by name in every frame is dear, and the controller tells when its answer may have changed.
    // A clip that is gone is looked up again, as the controller then answers another.
    const uint32_t stamp = ClipsStamp();
    if (!run.clip || run.clipState != run.state || run.clipsStamp != stamp) {
        run.clip = mController->ClipFor(state.clip);
        run.clipState = run.state;
        run.clipsStamp = stamp;
    }
    run.speedMultiplier = state.speedParameter == StateGraph::kNone ? 1 : mParameters[state.speedParameter];
    if (state.onceParameter != StateGraph::kNone)
        run.wrap = mParameters[state.onceParameter] != 0 ? WrapMode::Once : WrapMode::Loop;
    else
        run.wrap = run.clip ? run.clip->Wrap() : WrapMode::Once;
}

uint32_t StateMachine::ClipsStamp() const {
    const uint64_t clipsVersion = mController->ClipsVersion();
    // Folds two counters into one number that a run can keep and compare. The test is for a
    // difference, not for growth, so a new controller with a lower version counts as a change too.
    if (clipsVersion != mSeenClipsVersion || mControllerChanges != mSeenControllerChanges) {
        mSeenClipsVersion = clipsVersion;
        mSeenControllerChanges = mControllerChanges;
        ++mClipsStamp;
    }
    return mClipsStamp;
}

AnimatorStateInfo StateMachine::Describe(int layer, const Run& run) const {
    const StateGraph::State& state = mGraph->layers[layer].states[run.state];
    return {.nameHash = state.nameHash,
            .normalizedTime = static_cast<float>(run.normalizedTime),
            .length = LengthOf(run.clip),
            .speed = state.speed,
            .speedMultiplier = run.speedMultiplier,
            .loop = run.wrap == WrapMode::Loop || run.wrap == WrapMode::PingPong};
}

double StateMachine::CurrentTime(int layer) const {
    return mClocks[layer].dormant ? mClocks[layer].normalizedTime : mLayers[layer].current.normalizedTime;
}

void StateMachine::NoteChange(int layer, bool entered) {
    const Run& run = Current(layer);
    if (!mGraph->layers[layer].states[run.state].behaviours.empty())
        changes.Add({layer, run.state, entered, Describe(layer, run)});
}

void StateMachine::AdvanceLayer(int layerIndex, float seconds) {
    Clock& clock = mClocks[layerIndex];
    if (clock.dormant) {
        // As below, with no clip (one second long), a speed multiplier of 1 and no fade; what a refresh would
        // write stays as it is.
        const float speed = mGraph->layers[layerIndex].states[clock.state].speed;
        const double step = static_cast<double>(seconds) * speed;
        if (std::isfinite(step))
            clock.normalizedTime += step;
        return;
    }
    Layer& layer = mLayers[layerIndex];
    Refresh(layerIndex, layer.current);
    const auto advance = [&](Run& run) {
        const float speed = mGraph->layers[layerIndex].states[run.state].speed * run.speedMultiplier;
        // For 0.1 seconds at speed 1.5, with a multiplier of 2 and a 2-second clip, the step is
        // 0.1 * 3 / 2 = 0.15.
        const double step = static_cast<double>(seconds) * speed / LengthOf(run.clip);
        // An infinite or NaN speed would otherwise spoil the time for good; the run stands still
        // instead.
        if (std::isfinite(step))
            run.normalizedTime += step;
    };
    for (Run& run : layer.Fading())
        advance(run);
    advance(layer.current);
    // A fade comes to its end when time runs backwards as well.
    layer.fadeElapsed += std::abs(seconds);
    // Once the list is empty, FadeProgress answers 1. The layer may turn dormant here, so its
    // clock is updated after the run has moved and the count is noted.
    if (layer.fadeElapsed >= layer.fadeSeconds && layer.IsFading()) {
        layer.fading->clear();
        layer.NoteFading();
        UpdateClock(layerIndex);
    }
}

StateMachine::Run& StateMachine::Current(int layer) {
    Run& current = mLayers[layer].current;
    if (mClocks[layer].dormant)
        current.normalizedTime = mClocks[layer].normalizedTime;
    return current;
}

void StateMachine::UpdateClock(int layer) {
    const Run& current = mLayers[layer].current;
    const StateGraph::State& state = mGraph->layers[layer].states[current.state];
    Clock& clock = mClocks[layer];
    clock.state = current.state;
    clock.normalizedTime = current.normalizedTime;
    // A state that names no clip plays none, whatever the controller: only a clip that it names can be replaced.
    clock.dormant = !mLayers[layer].IsFading() && !state.clip.GetStored() &&
                    state.speedParameter == StateGraph::kNone && state.onceParameter == StateGraph::kNone;
}

bool StateMachine::TryTransitions(int layer, const List<StateGraph::Transition>& transitions, bool mayRestart) {
    const Clock& clock = mClocks[layer];
    for (const StateGraph::Transition& transition : transitions) {
        // Without this, a layer-wide transition whose conditions go on holding would restart its
        // target at every step.
        if (!mayRestart && transition.target == clock.state)
            continue;
        // The time is not wrapped at the end of a loop: with `after` at 0.9, a state at 1.2 leaves
        // as soon as the conditions hold, and 1.5 lies midway through the second cycle.
        if (transition.after && CurrentTime(layer) < *transition.after)
            continue;
        // An empty list holds, so a transition without conditions waits for `after` alone.
        if (!std::ranges::all_of(transition.conditions, [this](const auto& condition) { return Holds(condition); }))
            continue;
        // Triggers are used up only when the whole transition passes; if another of its conditions
        // fails, a set trigger stays set for a later step.
        for (const StateGraph::Condition& condition : transition.conditions) {
            if (mGraph->parameters[condition.parameter].trigger)
                mParameters[condition.parameter] = 0;
        }
        Enter(layer, transition.target, transition.fadeSeconds, 0);
        return true;
    }
    return false;
}

bool StateMachine::Holds(const StateGraph::Condition& condition) const {
    // The comparison is exact. A NaN parameter passes NotEqual and fails the other three.
    const float value = mParameters[condition.parameter];
    switch (condition.comparison) {
    case StateGraph::Comparison::Equal: return value == condition.value;
    case StateGraph::Comparison::NotEqual: return value != condition.value;
    case StateGraph::Comparison::Less: return value < condition.value;
    case StateGraph::Comparison::Greater: return value > condition.value;
    }
    return false;
}

} // namespace Host
