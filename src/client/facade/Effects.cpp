/*
 * Builds requests for visual effects and passes them to an entity, the scene, the camera or the
 * effect pool. Where a method takes canrelease, the flag becomes the play state of the request,
 * which marks the effect for automatic destruction or as in use. An effect loaded straight from
 * the pool can be handed back through CacheEffect.
 */
#include "client/RUDavadoUtil.h"

#include "attack/effect/UEEffectPool.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEActorEntity.h"
#include "render/camera/UECamera.h"
#include "scene/UEScene.h"

namespace RUDavado {
namespace {

// The one effect type whose reduced level is replaced in SetEffectLvBySetting.
constexpr int kMonsterType = 5;

EFFECT_PLAY_STATE PlayStateFor(bool canrelease) {
    return canrelease ? EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY : EFFECT_PLAY_STATE::IN_USE;
}

} // namespace

// Returns the number AddEffect gives, or 0 when there is no entity to carry the effect.
uint32_t RUDavadoUtil::AddEntityEffect(const Ref<UEActorEntity>& entity, const std::string& pathname,
                                       ASSET_STAY_TYPE staytype, const Handle<Transform>& bindtransform,
                                       bool followbindpoint, bool canrelease, EffectLV effectlv,
                                       UEMODEL_TYPE relativemodeltype, const std::string& bindpoint,
                                       const std::string& subattacher, bool hanginpool) {
    if (!entity)
        return 0;
    UEEffectParam request(pathname);
    request.StayType = staytype;
    request.PlayState = PlayStateFor(canrelease);
    request.BindTransform = bindtransform;
    request.FollowBindPoint = followbindpoint;
    request.BindPoint = bindpoint;
    request.EffectLv = effectlv;
    request.RelativeModelType = relativemodeltype;
    request.SubRelativeAttacher = subattacher;
    request.HangInPool = hanginpool;
    return entity->AddEffect(request);
}

Ref<UEEffect> RUDavadoUtil::AddSceneEffect(const std::string& pathname, ASSET_STAY_TYPE staytype,
                                           const Vector3& position, const Quaternion& rotation, bool canrelease,
                                           bool hanginpool) {
    UEEffectParam request(pathname);
    request.StayType = staytype;
    request.PlayState = PlayStateFor(canrelease);
    request.HangInPool = hanginpool;
    request.Position = position;
    request.Rotation = rotation;
    return UEScene::AddSceneEffect(request);
}

Ref<UEEffect> RUDavadoUtil::AddCameraEffect(const std::string& pathname, ASSET_STAY_TYPE staytype) {
    UEEffectParam request(pathname);
    request.StayType = staytype;
    // There is no canrelease choice here: camera effects are always marked for automatic
    // destruction.
    request.PlayState = EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY;
    return UECamera::AddCameraEffect(request, RUDavadoRoot::UECamera()->GetCameraMainTransform());
}

Ref<UEEffect> RUDavadoUtil::LoadEffect(const std::string& pathname, ASSET_STAY_TYPE staytype, bool canrelease,
                                       bool hanginpool) {
    UEEntityParam request(pathname);
    request.StayType = staytype;
    request.HangInPool = hanginpool;
    request.PlayState = PlayStateFor(canrelease);
    const Ref<UEEffect> effect = RUDavadoRoot::EffectPool()->LoadEffect(request);
    // SetPlayState is called only for an effect that may be released. If it refuses, the effect
    // goes back to the pool before null is returned, since the caller would have nothing left to
    // give back. Null can therefore also mean a failed state change, not just a failed load.
    if (effect && canrelease && !effect->SetPlayState(request.PlayState)) {
        UEEffectPool::GiveBack(effect);
        return nullptr;
    }
    return effect;
}

void RUDavadoUtil::CacheEffect(const Ref<UEEffect>& effect) {
    UEEffectPool::GiveBack(effect);
}

void RUDavadoUtil::ReleaseEffectPool() {
    RUDavadoRoot::EffectPool()->ReleaseInfo();
}

void RUDavadoUtil::SaveEffect() {
    RUDavadoRoot::EffectPool()->SavePool();
}

void RUDavadoUtil::SetEffectLvBySetting(int type, EffectLV level) {
    // Type 5 with LESS is sent on as NO_PLAY; type 4 with LESS, or type 5 with another level,
    // passes unchanged.
    const bool reducedMonster = type == kMonsterType && level == EffectLV::LESS;
    RUDavadoRoot::EffectPool()->SetEffectAndSoundLv(type, reducedMonster ? EffectLV::NO_PLAY : level);
}

} // namespace RUDavado
