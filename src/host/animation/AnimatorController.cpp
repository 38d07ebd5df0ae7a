#include "host/animation/AnimatorController.h"

#include "host/animation/StateGraph.h"

namespace Host {

AnimatorController::AnimatorController(std::shared_ptr<const StateGraph> graph) : mGraph(std::move(graph)) {}

Ref<AnimationClip> AnimatorController::ClipFor(const Ref<AnimationClip>& original) const {
    return original;
}

Ref<Asset> AnimatorController::MakeCopy() const {
    return New<AnimatorController>(*this);
}

OverrideController::OverrideController(const Ref<AnimatorController>& base) : mBase(base) {}

void OverrideController::Base(const Ref<AnimatorController>& base) {
    for (auto link = As<OverrideController>(base); link; link = As<OverrideController>(link->mBase)) {
        if (link == this)
            throw Error("an override controller cannot be its own base");
    }
    mBase = base;
}

void OverrideController::SetClip(const std::string& name, const Ref<AnimationClip>& clip) {
    mClips[name] = clip;
}

Ref<AnimationClip> OverrideController::GetClip(const std::string& name) const {
    return mClips.ValueOr(name);
}

std::shared_ptr<const StateGraph> OverrideController::Graph() const {
    return mBase ? mBase->Graph() : nullptr;
}

Ref<AnimationClip> OverrideController::ClipFor(const Ref<AnimationClip>& original) const {
    if (const Ref<AnimationClip> replacement = original ? GetClip(original->Name()) : nullptr)
        return replacement;
    return mBase ? mBase->ClipFor(original) : original;
}

void OverrideController::OnUnload() {
    mBase = nullptr;
    mClips.Clear();
}

Ref<Asset> OverrideController::MakeCopy() const {
    return New<OverrideController>(*this);
}

} // namespace Host
