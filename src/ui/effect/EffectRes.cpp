#include "ui/effect/EffectRes.h"

#include "host/object/Log.h"
#include "ui/effect/UIEffect.h"

#include <algorithm>

namespace UEDialog {

void EffectRes::AddToCreateEffect(const Ref<UIEffect>& effect) {
    mToCreateEffects.Add(effect);
}

void EffectRes::AddActiveEffect(const Ref<UIEffect>& effect) {
    mActiveEffects.Add(effect);
}

void EffectRes::RemoveActiveEffect(const Ref<UIEffect>& effect) {
    mActiveEffects.Remove(effect);
}

int EffectRes::GetActiveEffectCount() {
    mActiveEffects.RemoveAll([](const Ref<UIEffect>& effect) { return !effect->IsAlive(); });
    return mActiveEffects.Count();
}

bool EffectRes::IsWaitingLoadOnSameGameobject(const Handle<SceneObject>& obj) const {
    return std::ranges::any_of(mToCreateEffects, [&](const Ref<UIEffect>& effect) {
        return effect->Bind && effect->Bind->IsSameGameObject(obj, false);
    });
}

void EffectRes::CreateAll(const Ref<Object>& asset) {
    const Ref<EffectRes> self = this;
    Res = As<HostObject>(asset);
    // A callback may ask again, which waits for the next answer. Those still to come stay listed meanwhile, so that a
    // callback cannot have the asset released under them.
    for (const Ref<UIEffect>& effect : List<Ref<UIEffect>>(mToCreateEffects)) {
        if (mToCreateEffects.Remove(effect))
            Log::Guard("UIEffect.Create", [&] { effect->Create(self); });
    }
}

bool EffectRes::CanRelease() {
    return mToCreateEffects.empty() && GetActiveEffectCount() == 0;
}

void EffectRes::Clear() {
    mToCreateEffects.Clear();
    mActiveEffects.Clear();
}

} // namespace UEDialog
