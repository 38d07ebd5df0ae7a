/*
 * Runs material effects and animations on one building. Dissolve, fade and property change each
 * have a slot whose effect is made on first use, begun through BeginOnObject, advanced by Update
 * and reused until UnLoad destroys it. Animations go straight to the players on the object, and
 * skill hits go to the behaviour found in Load if it accepts them.
 */
#include "scene/objects/UEScnDynBuilding.h"

#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "host/animation/Animator.h"
#include "host/animation/ClipPlayer.h"
#include "host/object/Scene.h"
#include "render/material/kinds/UEMaterialChangeProperty.h"
#include "render/material/kinds/UEMaterialFade.h"
#include "render/material/kinds/UEMaterialSceneDissolve.h"
#include "scene/grass/SkillAffectedProps.h"

namespace RUDavado {

// `object` must not be null: unlike the base class, this reads its id and name. A negative
// instance id wraps into the unsigned range, so -1 becomes 4294967295.
void UEScnDynBuilding::Load(const Handle<SceneObject>& object) {
    UEScnObject::Load(object);
    ID = static_cast<uint32_t>(object->InstanceId());
    Name = object->Name();
    skillAni = object->GetComponent<UEScnSkillAffectedPlayAniObj>();
}

void UEScnDynBuilding::UnLoad() {
    UEScnObject::UnLoad();
    for (Ref<UEMaterial>* slot : {&mDissolve, &mFade, &mChangeProp}) {
        if (const Ref<UEMaterial> effect = std::exchange(*slot, {}))
            effect->OnDestroy();
    }
}

void UEScnDynBuilding::Update(float deltime) {
    UEScnObject::Update(deltime);
    // The list holds copies of the references, so an effect that empties a slot while it updates
    // does not disturb the walk.
    for (const Ref<UEMaterial>& effect : {mDissolve, mFade, mChangeProp}) {
        if (effect)
            effect->Update(deltime);
    }
}

bool UEScnDynBuilding::DissolveDynBuild(const MaterialParam& param) {
    // Ends a running dissolve even when the call then fails for want of an object.
    StopDissolve();
    if (!_ScnObj)
        return false;
    SetActive(true);
    if (!mDissolve)
        mDissolve = New<UEMaterialSceneDissolve>();
    BeginOnObject(mDissolve, param);
    return true;
}

void UEScnDynBuilding::StopDissolve() {
    if (mDissolve)
        mDissolve->Enable(false);
}

bool UEScnDynBuilding::FadeDynBuild(const MaterialParam& param) {
    if (!mFade)
        mFade = New<UEMaterialFade>();
    BeginOnObject(mFade, param);
    return true;
}

void UEScnDynBuilding::StopFade() {
    if (mFade)
        mFade->Enable(false);
}

bool UEScnDynBuilding::ChangeMatPropDynBuild(const MaterialParam& param) {
    if (!mChangeProp)
        mChangeProp = New<UEMaterialChangeProperty>();
    MaterialParam request = param;
    request.ReStart = true;
    BeginOnObject(mChangeProp, request);
    return true;
}

// Works on its own copy of the request, and overrides the caller's `CanPlay` and `MatObj`.
void UEScnDynBuilding::BeginOnObject(Ref<UEMaterial> effect, MaterialParam request) const {
    request.CanPlay = true;
    request.MatObj = _ScnObj;
    effect->Begin(request);
}

bool UEScnDynBuilding::PlayAnimation(const std::string& name) {
    const Handle<SceneObject> object = _ScnObj;
    if (!object || name.empty()) {
        UELogMan::LogError("uescndynbuilding.PlayAnimation() dynbuilding is null or ani is: " + name);
        return false;
    }
    object->SetActive(true);
    // The animator wins when both exist. True means that a player was found, not that it knows
    // `name`.
    if (const Handle<Animator> animator = object->GetComponent<Animator>()) {
        animator->Play(name);
        return true;
    }
    if (const Handle<ClipPlayer> player = object->GetComponent<ClipPlayer>()) {
        player->Play(name);
        return true;
    }
    return false;
}

Handle<Transform> UEScnDynBuilding::GetLookAtTrans() const {
    return UEGameObjectUtil::GetGameObjectTransform(_ScnObj, "LOOK");
}

void UEScnDynBuilding::OnDissolveOverCallBack(const MaterialParam& param) {
    // The host draws each renderer as it stands and has no static batching, so there is nothing to combine.
}

void UEScnDynBuilding::OnEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    if (skillAni && skillAni->IsSetOffBy(*param))
        skillAni->OnEvent(param);
}

} // namespace RUDavado
