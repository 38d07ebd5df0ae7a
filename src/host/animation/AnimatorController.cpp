/*
 * Answers which graph to run and which clip each state plays. A plain controller holds the graph
 * and returns clips unchanged; an override holds only replacements by name and passes the rest
 * down its chain of bases. Whatever may change an answer draws a new version number, which tells
 * animators to ask again.
 */
#include "host/animation/AnimatorController.h"

#include "host/animation/StateGraph.h"

#include <atomic>

namespace Host {
namespace {

std::atomic<uint64_t> gLastClipsVersion = 0;

} // namespace

AnimatorController::Version::Version() : value(++gLastClipsVersion) {}

// Ignores its argument: assigning means drawing a new number, never taking over the other's.
// Numbers may be skipped, as only their order counts.
AnimatorController::Version& AnimatorController::Version::operator=(const Version&) {
    value = ++gLastClipsVersion;
    return *this;
}

AnimatorController::AnimatorController(std::shared_ptr<const StateGraph> graph) : mGraph(std::move(graph)) {}

void AnimatorController::OnUnload() {
    mGraph = nullptr;
    NoteClipsChanged();
}

Ref<AnimationClip> AnimatorController::ClipFor(const Ref<AnimationClip>& original) const {
    return original;
}

Ref<Asset> AnimatorController::MakeCopy() const {
    return New<AnimatorController>(*this);
}

OverrideController::OverrideController(const Ref<AnimatorController>& base) : mBase(base) {}

void OverrideController::Base(const Ref<AnimatorController>& base) {
    // Walks down from the new base before anything is stored, so a throw leaves the old base in
    // place. If B is based on A, giving A the base B finds A one link down and throws.
    for (auto link = As<OverrideController>(base); link; link = As<OverrideController>(link->mBase)) {
        if (link == this)
            throw Error("an override controller cannot be its own base");
    }
    mBase = base;
    NoteClipsChanged();
}

void OverrideController::SetClip(const std::string& name, const Ref<AnimationClip>& clip) {
    mClips[name] = clip;
    NoteClipsChanged();
}

Ref<AnimationClip> OverrideController::GetClip(const std::string& name) const {
    return mClips.ValueOr(name);
}

std::shared_ptr<const StateGraph> OverrideController::Graph() const {
    return mBase ? mBase->Graph() : nullptr;
}

Ref<AnimationClip> OverrideController::ClipFor(const Ref<AnimationClip>& original) const {
    // The override nearest the animator wins. A name whose replacement is null falls through to
    // the base, which is asked about the same original clip.
    if (const Ref<AnimationClip> replacement = original ? GetClip(original->Name()) : nullptr)
        return replacement;
    return mBase ? mBase->ClipFor(original) : original;
}

uint64_t OverrideController::ClipsVersion() const {
    // Each change draws the newest number of one count, so the greatest of the chain grows with any change in it.
    return std::max(AnimatorController::ClipsVersion(), mBase ? mBase->ClipsVersion() : 0);
}

void OverrideController::OnUnload() {
    mBase = nullptr;
    mClips.Clear();
    NoteClipsChanged();
}

Ref<Asset> OverrideController::MakeCopy() const {
    return New<OverrideController>(*this);
}

} // namespace Host
