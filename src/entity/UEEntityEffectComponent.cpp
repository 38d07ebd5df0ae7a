/*
 * Tracks an entity's effects by handle in two maps. A request made before the entity has loaded
 * waits in `mAdditionEffectLst` until `OnLoadGameObject` moves it to `mPlayingEffectLst` and
 * places it; on a loaded entity it goes straight to the second map. `mHeldEffects` lists handles
 * hidden by `HoldEffectsFrom`, which `OnWeaponGameObjectLoaded` shows again. Single removals go
 * through `Take`, so no handle stays behind in the held list. Entries leave the maps before their
 * effects are destroyed, so a call back from an ending effect finds nothing left to remove.
 */
#include "entity/UEEntityEffectComponent.h"

#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "entity/UEActorEntity.h"

namespace RUDavado {

uint32_t UEEntityEffectComponent::AddEffect(UEEffectParam param) {
    const Ref<UEEntity> entity = Entity();
    if (param.Name.empty() || !entity)
        return 0;
    // Read once, so that the map chosen below agrees with what the request was told about the
    // entity.
    const bool loaded = entity->IsLoaded();
    const uint32_t handle = param.AddEntityEffect(As<UEActorEntity>(entity), loaded);
    if (handle != 0)
        (loaded ? mPlayingEffectLst : mAdditionEffectLst)[handle] = param;
    return handle;
}

Ref<UEEffect> UEEntityEffectComponent::GetEffectByGUID(uint32_t handle) const {
    const UEEffectParam* request = mAdditionEffectLst.Find(handle);
    if (!request)
        request = mPlayingEffectLst.Find(handle);
    return request ? request->GetEffect() : nullptr;
}

UEEffectParam UEEntityEffectComponent::GetEffectInAdditionLst(uint32_t handle) const {
    return mAdditionEffectLst.ValueOr(handle);
}

UEEffectParam UEEntityEffectComponent::GetEffectInPlayingLst(uint32_t handle) const {
    return mPlayingEffectLst.ValueOr(handle);
}

// Searches the waiting map first and forgets the handle everywhere, without touching the effect
// itself: the caller decides whether it is destroyed or left playing.
std::optional<UEEffectParam> UEEntityEffectComponent::Take(uint32_t handle) {
    for (Requests* requests : {&mAdditionEffectLst, &mPlayingEffectLst}) {
        if (const UEEffectParam* found = requests->Find(handle)) {
            // Copied before the removal, because `found` points into the map.
            const UEEffectParam request = *found;
            requests->Remove(handle);
            mHeldEffects.Remove(handle);
            return request;
        }
    }
    return std::nullopt;
}

bool UEEntityEffectComponent::RemoveEffectByGUID(uint32_t handle) {
    std::optional<UEEffectParam> request = Take(handle);
    if (request)
        request->Destroy();
    return request.has_value();
}

bool UEEntityEffectComponent::RemoveEffect(const Ref<UEEffect>& effect) {
    return effect && RemoveEffectByGUID(effect->GUID());
}

bool UEEntityEffectComponent::LeaveEffectByGUID(uint32_t handle) {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    // Must be read before `Take`, which drops the handle from `mHeldEffects`.
    const bool held = mHeldEffects.Contains(handle);
    // Without a pool nothing is taken, so the entity keeps its entry and the answer is false.
    const std::optional<UEEffectParam> request = pool ? Take(handle) : std::nullopt;
    if (!request)
        return false;
    if (const Ref<UEEffect> effect = request->GetEffect()) {
        pool->SetEffectParentToEffectPool(handle);
        // Only the entity hid it, and the entity has let go of it.
        if (held)
            effect->SetEffectVisible(true);
    }
    return true;
}

bool UEEntityEffectComponent::LeaveEffect(const Ref<UEEffect>& effect) {
    return effect && LeaveEffectByGUID(effect->GUID());
}

void UEEntityEffectComponent::SetAllEffectVisible(bool visible) {
    // An explicit choice overrides the hold: a weapon that arrives later no longer shows effects
    // that were hidden here.
    mHeldEffects.Clear();
    for (const Requests* requests : {&mAdditionEffectLst, &mPlayingEffectLst}) {
        for (const uint32_t handle : requests->Keys()) {
            if (const Ref<UEEffect> effect = GetEffectByGUID(handle))
                effect->SetEffectVisible(visible);
        }
    }
}

void UEEntityEffectComponent::SetSpecialParticleRender() {
    for (UEEffectParam& request : mPlayingEffectLst.Values())
        request.SetSpecialParticleRender();
}

void UEEntityEffectComponent::OnWeaponGameObjectLoaded() {
    for (UEEffectParam& request : mPlayingEffectLst.Values())
        request.OnLoadGameObject(Entity());
    // Runs after the placing above, so that a held effect does not appear while it still hangs
    // under the pool. The list is emptied before the first effect is shown.
    for (const uint32_t handle : std::exchange(mHeldEffects, {})) {
        if (const Ref<UEEffect> effect = GetEffectByGUID(handle))
            effect->SetEffectVisible(true);
    }
}

void UEEntityEffectComponent::HoldEffectsFrom(const Handle<Transform>& root) {
    const Handle<Transform> holder = UEEffectPool::CurrentHolder();
    if (!root || !holder)
        return;
    for (const UEEffectParam& request : mPlayingEffectLst.Values()) {
        // Also one whose template is still on its way, and that is to hang there once it arrives.
        const Ref<UEEffect> effect = request.GetEffect();
        const Handle<Transform> parent = effect ? effect->Parent() : nullptr;
        // Effects hanging elsewhere on the entity survive the loss of `root` and are left alone.
        if (!parent || !parent->IsChildOf(root))
            continue;
        // One that a script hid stays hidden.
        if (effect->Visible() && !mHeldEffects.Contains(request.GetEffectMask()))
            mHeldEffects.Add(request.GetEffectMask());
        effect->SetEffectVisible(false);
        effect->SetEffectParentToEffectPool(holder);
    }
}

void UEEntityEffectComponent::CopyEntityEffect(const Ref<UEEntityEffectComponent>& source,
                                               const List<uint32_t>& except) {
    const Ref<UEEntity> entity = Entity();
    if (!source || !entity)
        return;
    // Only placed effects are copied. `AddEffect` then files each copy by this entity's own load
    // state, so copies wait if it is still loading.
    for (const UEEffectParam& request : source->mPlayingEffectLst.Values()) {
        const Ref<UEEffect> effect = request.GetEffect();
        if (!effect || !effect->IsSpecialParticle() || except.Contains(request.GetEffectMask()))
            continue;
        UEEffectParam copy;
        copy.CopyParam(request);
        // Without an owner, a copy that ends by itself would leave its entry behind.
        copy.EntityGUID = entity->GUID();
        AddEffect(copy);
    }
}

void UEEntityEffectComponent::OnNotFollowBindCallBack() {}

void UEEntityEffectComponent::OnBegin() {
    OnLoadGameObject();
}

void UEEntityEffectComponent::OnLoadGameObject() {
    // The waiting map is emptied first, so requests added during this pass are not part of it.
    // Each one enters the playing map before it is placed; if its handle is already there, the
    // existing entry wins and the waiting one is dropped.
    for (auto& [handle, request] : std::exchange(mAdditionEffectLst, {})) {
        if (mPlayingEffectLst.TryAdd(handle, request))
            request.OnLoadGameObject(Entity());
    }
    SetSpecialParticleRender();
}

// Only the renderers are bound again; the effects are not placed anew.
void UEEntityEffectComponent::SetGameObjectState() {
    SetSpecialParticleRender();
}

void UEEntityEffectComponent::OnReset() {
    mHeldEffects.Clear();
    for (Requests* requests : {&mAdditionEffectLst, &mPlayingEffectLst}) {
        for (auto& [handle, request] : std::exchange(*requests, {}))
            request.Destroy();
    }
}

void UEEntityEffectComponent::OnDestroy() {
    UEEntityComponent::OnDestroy();
    OnReset();
}

} // namespace RUDavado
