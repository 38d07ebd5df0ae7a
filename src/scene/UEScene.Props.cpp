// What scripts and attacks do to the things that stand in the map, and the map's debug views.

#include "scene/UEScene.h"

#include "attack/effect/UEEffectPool.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/terrain/UETerrain.h"
#include "collision/terrain/UETerrainDebugParam.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/text/Strings.h"
#include "render/debug/UEDebugRender.h"
#include "render/material/MaterialParam.h"
#include "scene/environment/UESky.h"
#include "scene/grass/UEScnGrassMan.h"
#include "scene/objects/UEScnDynBuilding.h"
#include "scenedata/areas/UEScnDataArea.h"

namespace RUDavado {

// Walks all dynamic buildings and takes the first whose name matches, whatever the case of its
// letters. Two buildings whose names differ only in case cannot be told apart this way. Null when
// none matches.
Ref<UEScnDynBuilding> UEScene::GetDynamicBuildingByName(const std::string& name) const {
    for (const auto& [id, object] : *GetScnObjDict(ScnObjType::SOT_DYNBUILDING)) {
        if (Text::EqualsIgnoreCase(object->Name, name))
            return As<UEScnDynBuilding>(object);
    }
    return nullptr;
}

// The lookup behind the calls below. It logs an unknown name, so they need only test for null and
// stay quiet themselves.
Ref<UEScnDynBuilding> UEScene::RequireBuilding(const std::string& name) const {
    const Ref<UEScnDynBuilding> building = GetDynamicBuildingByName(name);
    if (!building)
        UELogMan::LogError("Get Dynamic building error: " + name);
    return building;
}

bool UEScene::DissolveDynBuilding(const std::string& buildname, const std::string& dissolveMaterialPathName,
                                  const std::string& dissolveTexPathName, float dissolveTime) {
    MaterialParam request;
    request.TotalTime = dissolveTime;
    request.SceneDissParam.DissolveMaterialPath = dissolveMaterialPathName;
    request.SceneDissParam.DissolveEndTexturePath = dissolveTexPathName;
    // False can mean that there is no such building or that the building refused the request; only
    // the first is logged here.
    const Ref<UEScnDynBuilding> building = RequireBuilding(buildname);
    return building && building->DissolveDynBuild(request);
}

bool UEScene::FadeDynBuilding(const std::string& buildname, bool hide, float fadeTime) {
    MaterialParam request;
    request.TotalTime = fadeTime;
    // This assignment replaces the whole `FadeParam`, so `Hide` has to be set after it.
    request.FadeParam = FadeParam(true);
    request.FadeParam.Hide = hide;
    const Ref<UEScnDynBuilding> building = RequireBuilding(buildname);
    return building && building->FadeDynBuild(request);
}

bool UEScene::PlayDynamicBuildAnim(const std::string& buildname, const std::string& animname) {
    const Ref<UEScnDynBuilding> building = RequireBuilding(buildname);
    return building && building->PlayAnimation(animname);
}

// Returns nothing, so a wrong name shows only in the log.
void UEScene::SetDynamicBuildVisible(const std::string& buildname, bool bVisible) {
    if (const Ref<UEScnDynBuilding> building = RequireBuilding(buildname))
        building->SetActive(bVisible);
}

bool UEScene::ChangeMatPropDynBuilding(const std::string& buildname, const List<Ref<UEMaterialProperty>>& propertys,
                                       float matPropTransTime) {
    MaterialParam request;
    request.TotalTime = matPropTransTime;
    request.ChangePropParam = ChangePropertyParam(propertys);
    const Ref<UEScnDynBuilding> building = RequireBuilding(buildname);
    return building && building->ChangeMatPropDynBuild(request);
}

void UEScene::OnSkillAffectedEvent(const Ref<UEScnSkillAffectedObjParam>& param) {
    // The event goes to the grass and then to every dynamic building. Nothing is filtered here by
    // place or range, so each receiver has to decide whether it is affected.
    mGrassMan->OnEvent(param);
    for (const Ref<UEScnObject>& object : GetScnObjDict(ScnObjType::SOT_DYNBUILDING)->Values()) {
        if (const Ref<UEScnDynBuilding> building = As<UEScnDynBuilding>(object))
            building->OnEvent(param);
    }
}

void UEScene::ChangeSceneColorFadeInOut(bool isUseSceneColor, float time, float timeScale) {
    // There is no sky before the first level is entered or after the resources are unloaded; the
    // call then does nothing.
    if (mSky)
        mSky->ChangeSceneColorFadeInOut(isUseSceneColor, time, timeScale);
}

void UEScene::SetRainSplashVisible(bool bvisible) {
    // Null when the map has no "RainSplash" child, or once it is unloaded.
    if (mRainSplash)
        mRainSplash->SetActive(bvisible);
}

bool UEScene::ToggleDebug(DEBUG_FLAG flag) {
    // Flips one view and leaves the others alone. If a flag had the value 4, `mIsDebug` would go
    // from 0 to 4 on the first call and back to 0 on the second. The result is the new state of
    // that view.
    mIsDebug ^= static_cast<int32_t>(flag);
    return UEDebugRender::IsDebug(mIsDebug, flag);
}

bool UEScene::DebugTerrainColliderLine(float size) {
    IsDebug = ToggleDebug(DEBUG_FLAG::HEIGHT_MAP);
    // The size is set before the lines are drawn, so that this drawing already uses it.
    mTerrain->DebugParam()->Size = size;
    // Starts at the origin; `UpdateDebugColliderLine` draws again at the position it is given.
    mTerrain->DebugColliderLine(IsDebug, Vector3::Zero());
    return IsDebug;
}

void UEScene::UpdateDebugColliderLine(const Vector3& pos) {
    // Nothing is drawn until `DebugTerrainColliderLine` has switched the view on, so this can be
    // called at any time.
    if (IsDebug && UEDebugRender::IsDebug(mIsDebug, DEBUG_FLAG::HEIGHT_MAP))
        mTerrain->DebugColliderLine(true, pos);
}

void UEScene::DebugConvexCollision() {
    const bool show = ToggleDebug(DEBUG_FLAG::CONVEX_DATA);
    // Covers the hulls from the map's file and the dynamic ones, so both always show or hide
    // together. Only records in the store at this moment are switched.
    for (const TERRAINDATA_TYPE type : {TERRAINDATA_TYPE::CONVEX_HULL, TERRAINDATA_TYPE::DYN_CONVEX_DATA}) {
        for (const Ref<UETerrData>& record : GetTerrDataDict(type)->Values()) {
            if (const Ref<UECollide> collide = As<UECollide>(record))
                collide->DebugRender(show);
        }
    }
    mCollisioinMan->DebugRender = show;
}

void UEScene::DebugAreasCollision() {
    const bool show = ToggleDebug(DEBUG_FLAG::AREA_DATA);
    // Areas that are added later, as on a switch of data set, are not reached by this loop and
    // need another call.
    for (const Ref<UEScnData>& record : GetScnDataDict(ScnDataType::SDT_AREA)->Values()) {
        if (const Ref<UEScnDataArea> area = As<UEScnDataArea>(record))
            area->DebugRender(show);
    }
}

Ref<UEEffect> UEScene::AddSceneEffect(const UEEffectParam& param) {
    // Works on a copy, so whatever the call writes to the parameter does not reach the caller's
    // one.
    return UEEffectParam(param).AddSceneEffect();
}

uint32_t UEScene::AddSceneEffectReturnID(const UEEffectParam& param) {
    return UEEffectParam(param).AddSceneEffectReturnID();
}

bool UEScene::RemoveSceneEffect(const UEEffectParam& param) {
    return UEEffectPool::GiveBack(param.GetEffect());
}

void UEScene::RemoveSceneEffect(const Ref<UEEffect>& effect) {
    // Two cases end in the error below: a null effect, and no current pool to take it back.
    if (effect && UEEffectPool::Current())
        UEEffectPool::GiveBack(effect);
    else
        UELogMan::LogError("RemoveSceneEffect error: effect is null");
}

} // namespace RUDavado
