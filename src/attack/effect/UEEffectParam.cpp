/*
 * Turns a request into a placed, running effect and keeps the way back to it. The Add methods go
 * through `Spawn`, which takes an effect from the pool and stores its id and lease; they then pose
 * it and start its lifetime with `InitSetting`. An entity effect may put off the posing, and
 * `OnLoadGameObject` then does it. Later access goes through the lease and not the id, because the
 * pool hands the same effect out again under the same id.
 */
#include "attack/effect/UEEffectParam.h"

#include "attack/effect/UEEffectPool.h"
#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"

namespace RUDavado {

void UEEffectParam::Reset() {
    *this = UEEffectParam();
}

bool UEEffectParam::CopyParam(const UEEffectParam& other) {
    // The fields that belong to this request are put back into the copy before the one assignment,
    // so copying a request onto itself changes nothing.
    UEEffectParam copy = other;
    copy.FollowScale = FollowScale;
    copy.AsyncType = AsyncType;
    copy.EntityGUID = EntityGUID;
    copy.mEffectUseMask = mEffectUseMask;
    copy.mLease = mLease;
    *this = copy;
    return true;
}

void UEEffectParam::SetEffectMask(uint32_t mask) {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    mEffectUseMask = mask;
    mLease = EffectLease(pool ? As<UEEffect>(pool->GetEntityByEntityID(mask)) : nullptr);
}

bool UEEffectParam::IsEffect(int64_t id) const {
    // An empty request holds 0, so without the first test it would match id 0.
    return id != 0 && id == mEffectUseMask;
}

Ref<UEEffect> UEEffectParam::GetEffect() const {
    return mLease.Get();
}

Ref<UEEffect> UEEffectParam::LoadEffect() const {
    const Ref<UEEffectPool> pool = UEEffectPool::Current();
    if (!pool)
        return nullptr;
    UEEntityParam request(Name);
    request.Priority = Priority;
    request.StayType = StayType;
    request.AsyncType = AsyncType;
    request.HangInPool = HangInPool;
    request.NonReusable = NonReusable;
    request.Lv = EffectLv;
    request.PlayState = PlayState;
    return pool->LoadEffect(request);
}

Ref<UEEffect> UEEffectParam::Spawn() {
    const Ref<UEEffect> effect = LoadEffect();
    // A failed load stores 0 over the earlier handle, and `AddSceneEffectReturnID` relies on that.
    // Both members must be set before the play state is tried, as `Destroy` does nothing while the
    // id is 0.
    mEffectUseMask = effect ? effect->GUID() : 0;
    mLease = EffectLease(effect);
    if (!effect)
        return nullptr;
    if (!effect->SetPlayState(PlayState)) {
        Destroy();
        return nullptr;
    }
    effect->EntityGUID = EntityGUID;
    return effect;
}

void UEEffectParam::ApplyRotation(UEEffect& effect) const {
    // Identity counts as not set, and leaves the rotation that the effect already has.
    if (Rotation != Quaternion::Identity())
        effect.Rotation(Rotation);
}

Ref<UEEffect> UEEffectParam::AddSceneEffect() {
    const Ref<UEEffect> effect = Spawn();
    if (!effect)
        return nullptr;
    effect->FollowBindPoint = false;
    effect->Position(Position);
    effect->FollowScale = FollowScale;
    // Multiplies the effect's present scale: 2 on an effect at 1.5 gives 3.
    if (FollowScale)
        effect->Scale(effect->Scale() * Scale);
    ApplyRotation(*effect);
    effect->SetEffectVisible(true);
    SetEffectParentToEffectPool(effect);
    effect->InitSetting();
    return effect;
}

uint32_t UEEffectParam::AddSceneEffectReturnID() {
    AddSceneEffect();
    return mEffectUseMask;
}

Ref<UEEffect> UEEffectParam::AddCameraEffect(const Handle<Transform>& cameraTr) {
    if (!cameraTr) {
        SetEffectMask(0);
        return nullptr;
    }
    const Ref<UEEffect> effect = Spawn();
    if (!effect)
        return nullptr;
    effect->FollowBindPoint = true;
    effect->Position(Position);
    ApplyRotation(*effect);
    effect->SetEffectVisible(true);
    if (effect->GameObject() && !effect->GlobalVisible())
        effect->Visible(false);
    effect->Parent(cameraTr);
    // Set after the parent, because attaching with `FollowBindPoint` brings in the stored local
    // pose.
    effect->LocalPosition(Vector3::Zero());
    effect->LocalRotation(Quaternion::Identity());
    effect->InitSetting();
    return effect;
}

uint32_t UEEffectParam::AddEntityEffect(const Ref<UEActorEntity>& entity, bool needload) {
    const Ref<UEEffect> effect = Spawn();
    if (!effect)
        return 0;
    if (needload)
        ApplyEffectInfo(entity, effect);
    effect->SetEffectVisible(true);
    effect->RelativeEntity = entity;
    effect->DisplayLevel = DisplayLevel;
    effect->RelativeModelType = RelativeModelType;
    effect->SubRelativeAttacher = SubRelativeAttacher;
    effect->RelativeBindPoint = BindPoint;
    SetSpecialParticleRender();
    return mEffectUseMask;
}

void UEEffectParam::ApplyEffectInfo(const Ref<UEEntity>& entity, const Ref<UEEffect>& effect) const {
    if (!entity || !effect) {
        UELogMan::LogError(fmt::format("ApplyEffectInfo get effect error: {} entity: {} effect: {}", Name,
                                       entity ? entity->PathName() : "", effect ? effect->PathName() : ""));
        return;
    }
    const Handle<Transform> bind =
        BindTransform ? BindTransform : entity->GetBindPoint(BindPoint, AttachHangerName, IsInAttach);
    effect->Position(bind ? bind->Position() : entity->Position());
    effect->FollowBindPoint = FollowBindPoint;
    effect->FollowScale = FollowScale;
    if (FollowBindPoint) {
        // The local pose comes before the parent, since attaching applies the stored one.
        effect->LocalPosition(LocalPosition);
        effect->LocalRotation(LocalRotation);
        effect->Parent(bind);
    } else {
        if (const Handle<Transform> holder = UEEffectPool::CurrentHolder())
            effect->Parent(holder);
        ApplyRotation(*effect);
    }
    effect->InitSetting();
}

void UEEffectParam::OnLoadGameObject(const Ref<UEEntity>& entity) const {
    // A spent lease or a null entity ends it here quietly, before `ApplyEffectInfo` would log an
    // error.
    if (const Ref<UEEffect> effect = GetEffect(); effect && entity)
        ApplyEffectInfo(entity, effect);
}

void UEEffectParam::SetSpecialParticleRender() const {
    if (const Ref<UEEffect> effect = GetEffect(); effect && effect->IsLoaded())
        effect->SetSpecialParticleRender();
}

void UEEffectParam::SetEffectParentToEffectPool(const Ref<UEEffect>& effect) const {
    if (effect && HangInPool)
        effect->SetEffectParentToEffectPool(UEEffectPool::CurrentHolder());
}

void UEEffectParam::Destroy() {
    // Without an id or a pool the request keeps its fields and is not reset.
    if (mEffectUseMask == 0 || !UEEffectPool::Current())
        return;
    // Giving the effect back may erase this request from its owner.
    EffectLease lease = mLease;
    Reset();
    lease.Release();
}

} // namespace RUDavado
