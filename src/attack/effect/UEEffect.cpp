/*
 * Runs one pooled effect from the start of a use to its end. Begin sets the use up, OnLoadRes
 * completes it when the template is there, and Reset or OnDestroy ends it through ForgetPlacement.
 * Only the setting on the template tells whether an effect can end by itself, so such a request
 * waits as TO_BE_SET_AUTODESTROY until loading turns it into AUTODESTROY or refuses it. Detach
 * returns an effect through its owner where possible, and otherwise directly to the pool.
 */
#include "attack/effect/UEEffect.h"

#include "attack/effect/UEEffectPool.h"
#include "attack/effect/UEEffectSetting.h"
#include "client/RUDavadoRoot.h"
#include "core/UEEntityPool.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "host/render/LineRenderer.h"
#include "host/render/TrailRenderer.h"
#include "render/UERenderLayerDef.h"

namespace RUDavado {
namespace {

constexpr char kNotAutoDestroying[] =
    "特效严重错误 该特效没有在prefab上设置为自动删除，但是逻辑上设置为自动删除特效，如果逻辑没有删除将导致特效泄露！: ";
constexpr char kNoSetting[] = "特效严重错误 该特效没有在prefab上挂effectsetting脚本，"
                              "但是逻辑上设置为自动删除特效，如果逻辑没有删除将导致特效泄露！: ";

} // namespace

UEEffect::UEEffect() = default;

void UEEffect::InitClass() {
    UEEntity::InitClass();
    Layer(UERenderLayerDef::RL_EFFECT);
}

bool UEEffect::Begin(const UEEntityParam& param) {
    SetStayType(param.StayType);
    EffectLv = param.Lv;
    PlayState = EFFECT_PLAY_STATE::IN_USE;
    // A reused effect may already have its setting, and then the request is settled at once;
    // otherwise it stays open for OnLoadRes.
    if (param.PlayState == EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY)
        PlayState = EndsByItself() ? EFFECT_PLAY_STATE::AUTODESTROY : param.PlayState;
    SetScale(FollowScale ? GetEntityScale() : mOriScale);
    SetLocalRotation(Quaternion::Identity());
    SetRotation(Quaternion::Identity());
    InitSetting();
    return true;
}

bool UEEffect::OnLoadRes(const std::string& name) {
    if (!UEEntity::OnLoadRes(name)) {
        // Nobody else would give it back.
        if (PlayState == EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY)
            Detach();
        return false;
    }
    mCachedLR = GetKelvoComponentsInChildren<LineRenderer>(true);
    mCachedTR = GetKelvoComponentsInChildren<TrailRenderer>(true);
    ClearTrails();
    ScreenDarkening(true);
    mOriScale = GetEntityScale();

    mSetting = GetKelvoComponent<UEEffectSetting>();
    if (mSetting) {
        InitSetting();
        SetSpecialParticleRender();
        mSetting->OnDestroyHandler = {this, &UEEffect::OnDestroyEffect};
    }
    // The template decides here: an effect begun as IN_USE also becomes AUTODESTROY if its setting
    // says so. One that was reset while loading is IN_CACHE and must stay so, or OnDestroyEffect
    // would detach it again.
    if (EndsByItself() && PlayState != EFFECT_PLAY_STATE::IN_CACHE)
        PlayState = EFFECT_PLAY_STATE::AUTODESTROY;
    // Still waiting at this point means that the setting is missing or does not end the effect, so
    // nothing would ever give it back.
    if (PlayState == EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY)
        RefuseToEndByItself();
    return true;
}

void UEEffect::RefuseToEndByItself() {
    // Built before Detach, because a Reset brought on by giving the effect back sets EntityGUID to
    // 0.
    const std::string subject = fmt::format("{} entityguid: {}", mPathName, EntityGUID);
    Detach();
    if (mSetting)
        UELogMan::LogError(kNotAutoDestroying + subject);
    else
        UELogMan::LogException(kNoSetting + subject);
}

bool UEEffect::EndsByItself() const {
    return mSetting && mSetting->AutoDestory;
}

bool UEEffect::SetPlayState(EFFECT_PLAY_STATE state) {
    // A setting that ends the effect by itself overrides whatever state the caller asks for.
    PlayState = EndsByItself() ? EFFECT_PLAY_STATE::AUTODESTROY : state;
    if (PlayState != EFFECT_PLAY_STATE::TO_BE_SET_AUTODESTROY)
        return true;
    // Until the template arrives the request can only be noted, which counts as success unless
    // loading has failed. OnLoadRes gives the final answer.
    if (!HasArrived())
        return !LoadingFailed();
    UELogMan::LogError((mSetting ? kNotAutoDestroying : kNoSetting) + mPathName);
    return false;
}

void UEEffect::OnDestroyEffect() {
    // An effect in any other state still belongs to its user, so it is only hidden and keeps its
    // use number.
    if (PlayState == EFFECT_PLAY_STATE::AUTODESTROY)
        Detach();
    else
        SetVisible(false);
}

void UEEffect::Detach() {
    const Ref<UEEntityPool> entities = RUDavadoRoot::IsRunning() ? RUDavadoRoot::EntityPool() : nullptr;
    const Ref<UEEntity> owner = entities ? entities->GetEntityByEntityID(EntityGUID) : nullptr;
    // A true answer from RemoveEffect means the owner has dealt with the effect. The pool is
    // called from here only when there is no owner or the owner answers false, so that one effect
    // is not returned twice.
    if (!owner || !owner->RemoveEffect(GUID()))
        UEEffectPool::GiveBack(this);
}

void UEEffect::Reset(const Handle<Host::Transform>& parent) {
    SetEffectVisible(false);
    ForgetPlacement();
    SetParent(parent);
    SetScale(Vector3::One());
    if (mSetting)
        mSetting->Reset();
    // The cached renderers are kept, unlike in OnDestroy, because the next use can have the same
    // loaded template. Emptying the lines and trails keeps the old path from showing then.
    for (const Handle<LineRenderer>& line : mCachedLR) {
        if (line)
            line->PositionCount(0);
    }
    ClearTrails();
    ReleaseMaterialMan();
    DarkParam.Reset();
}

void UEEffect::OnDestroy() {
    UEEntity::OnDestroy();
    if (mSetting)
        mSetting->OnDestroy();
    mSetting.Reset();
    mCachedLR.Clear();
    mCachedTR.Clear();
    ForgetPlacement();
    DarkParam.Reset();
    EffectLv = EffectLV::NONE;
    FollowBindPoint = FollowScale = false;
}

void UEEffect::ForgetPlacement() {
    // Ends every lease taken before: one that noted use 3 now meets 4, and its Get answers null.
    ++mUseNumber;
    PlayState = EFFECT_PLAY_STATE::IN_CACHE;
    EntityGUID = 0;
    AutoDestroy = false;
    mOriScale = Vector3::One();
    RelativeEntity.Reset();
    DisplayLevel = EFFECT_DISPLAY_LEVEL::DISPLAY_NONE;
    RelativeModelType = UEMODEL_TYPE::NONE;
    SubRelativeAttacher.clear();
    RelativeBindPoint.clear();
}

void UEEffect::ClearTrails() {
    for (const Handle<TrailRenderer>& trail : mCachedTR) {
        if (trail)
            trail->Clear();
    }
}

void UEEffect::SetParent(const Handle<Host::Transform>& parent) {
    // A null parent unhooks an effect that follows its bind point, but leaves any other hanging
    // where it is.
    if (FollowBindPoint || parent) {
        mParent = parent;
        if (mTransform)
            mTransform->SetParent(parent);
    }
    // An effect that does not follow has its stored world pose written back after the change of
    // parent. One that follows takes its local pose under the new parent, and the resulting world
    // pose is then read into mPosition and mRotation.
    if (!FollowBindPoint) {
        ResetEntityScale();
        SetPos(mPosition);
        SetRotation(mRotation);
    } else if (mTransform) {
        SetLocalPos(mLocalPosition);
        SetLocalRotation(mLocalRotation);
        if (FollowScale)
            ResetEntityScale();
        mPosition = GetPos();
        mRotation = GetRotation();
    }
}

void UEEffect::SetEffectVisible(bool visible) {
    SetVisible(visible);
    mRendererVisible = visible;
}

void UEEffect::SetEffectParentToEffectPool(const Handle<Host::Transform>& parent) {
    if (!parent)
        return;
    // From here on the stored world pose counts, also for a template that has yet to arrive.
    FollowBindPoint = false;
    if (mTransform) {
        if (!GlobalVisible())
            Visible(false);
        // Has to be read before the parent changes: with FollowBindPoint now false, SetParent
        // writes this pose back, and the effect stays where it was last seen.
        mPosition = GetPos();
        mRotation = GetRotation();
    }
    SetParent(parent);
}

void UEEffect::InitSetting() {
    if (mSetting)
        mSetting->Init(EffectLv);
}

bool UEEffect::IsEffectSettingUnEnable() const {
    return mSetting && !mSetting->Enabled();
}

void UEEffect::SetReleaseState(bool release) {
    AutoDestroy = release;
}

void UEEffect::SetStayType(ASSET_STAY_TYPE staytype) {
    // Other values are ignored, so a GAME_LIFE set earlier survives a later Begin that asks for
    // less.
    if (staytype == ASSET_STAY_TYPE::GAME_LIFE)
        StayType = staytype;
}

void UEEffect::SetScreenDarkParam(const ScreenDarkParam& param) {
    DarkParam = param;
    // Before loading the parameter is only stored, and OnLoadRes applies it.
    if (IsLoaded())
        ScreenDarkening(true);
}

void UEEffect::ScreenDarkening(bool enable) {
    // Enabling can also stop the darkening: a parameter with IsUseEffect off removes what an
    // earlier one started.
    if (!enable || !DarkParam.IsUseEffect) {
        StopMaterial(UEMaterialType::ScreenDarkening);
        return;
    }
    MaterialParam darkening(this);
    darkening.MatType = UEMaterialType::ScreenDarkening;
    darkening.TotalTime = DarkParam.TimeOfChange;
    darkening.ScreenParam = DarkParam;
    SetMaterial(darkening);
}

bool UEEffect::IsSpecialParticle() const {
    return RelativeModelType == UEMODEL_TYPE::ATTACH || RelativeModelType == UEMODEL_TYPE::SKELETON ||
           RelativeModelType == UEMODEL_TYPE::ENTITY || RelativeModelType == UEMODEL_TYPE::SKIN;
}

bool UEEffect::CanSetSpecialRender() const {
    // The entity has to be loaded because it is asked for one of its renderers next, and an effect
    // placed on a named bind point does not qualify.
    return DisplayLevel != EFFECT_DISPLAY_LEVEL::DISPLAY_NONE && RelativeModelType != UEMODEL_TYPE::NONE &&
           RelativeEntity && RelativeEntity->IsLoaded() && RelativeBindPoint.empty();
}

void UEEffect::SetSpecialParticleRender() {
    // These cases are ordinary and end quietly. A model type that gets past them but is not among
    // the four of IsSpecialParticle is logged as an error.
    if (!mSetting || !CanSetSpecialRender())
        return;
    if (!IsSpecialParticle()) {
        UELogMan::LogError(fmt::format("ueeffect SetSpecialParticleRender error relativeModelType! RelativeModelType: "
                                       "{} SubRelativeAttacher: {} entity: {}effectname: {} effectguid: {}",
                                       EnumName(RelativeModelType), SubRelativeAttacher, RelativeEntity->GUID(),
                                       mPathName, GUID()));
        return;
    }
    if (const Handle<Renderer> render = RelativeEntity->GetSpecialRender(RelativeModelType, SubRelativeAttacher))
        mSetting->SetSpecialParticleRender(render);
}

} // namespace RUDavado
