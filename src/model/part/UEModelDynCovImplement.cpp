/*
 * Turns a model's convex file into collision data and keeps that data in step with the scene.
 * SetData takes the name from the record and starts LoadConvex, and OnLoadConvex parses the
 * answer. SetTransform then moves the shell and enters it in the scene's terrain data, and
 * UnLoadConvex takes back request, scene entry and data. Both results of loading go out through
 * Finish.
 */
#include "model/part/UEModelDynCovImplement.h"

#include "client/RUDavadoRoot.h"
#include "collision/LiveMap.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "core/UELogMan.h"
#include "host/asset/TextAsset.h"
#include "host/object/Transform.h"
#include "model/ModelAssets.h"
#include "model/data/PartRecords.h"
#include "scene/UEScene.h"

namespace RUDavado {
namespace {

/// The record under the shell's id may be another model's.
bool IsInScene(const UEScene& scene, const Ref<UETerrData>& shell) {
    return scene.GetTerrData(shell->ID, TERRAINDATA_TYPE::DYN_CONVEX_DATA) == shell;
}

} // namespace

using enum MODEL_PART_LOAD_STATE;

Handle<Transform> UEModelDynCovImplement::GetTransformByName(const std::string& name) const {
    return DynCovTrans && DynCovTrans->Name() == name ? DynCovTrans : nullptr;
}

void UEModelDynCovImplement::Finish(MODEL_PART_LOAD_STATE state) {
    // State has to be set first, because the report reads it through IsLoaded to tell success from
    // failure.
    State = state;
    SendLoadType(UEMODEL_TYPE::DYNCOV, "");
}

void UEModelDynCovImplement::SetData(const Ref<UEModelCompData>& record) {
    UEModelImplement::SetData(record);
    if (const Ref<UEDynCovData> convex = GetData<UEDynCovData>()) {
        dynCovName = convex->DynCovName;
        LoadConvex();
    } else {
        UELogMan::LogError("UEModelDynCovImplement setdata get UEDynCovData is null!");
        Finish(LOADING_FAILED);
    }
}

bool UEModelDynCovImplement::LoadConvex() {
    UnLoadConvex();
    // A model without a shell is a valid case: it reports success at once, and CollideData stays
    // null.
    if (dynCovName.empty()) {
        Finish(LOADING_SUCCED);
        return true;
    }
    // Set before the request, since the answer may arrive while Request is still running; set
    // afterwards, it would overwrite the result that Finish stored.
    State = LOADING_COMPONENT;
    if (!ModelAssets::Request(dynCovName, {this, &UEModelDynCovImplement::OnLoadConvex}, nullptr))
        Finish(LOADING_FAILED);
    return true;
}

void UEModelDynCovImplement::OnLoadConvex(const std::string& name, const Ref<Object>& object) {
    const Ref<TextAsset> file = As<TextAsset>(object);
    if (file) {
        mDynCollideData = New<UEDynCollideData>();
        if (!UEConvexSaveTool::LoadCollide(file->Contents(), *mDynCollideData)) {
            UELogMan::LogError(
                fmt::format("UEModelDynCovImplement OnLoadConvex error: name- {} entity: {}", name, ModelPath()));
            mDynCollideData.Reset();
        }
    } else {
        UELogMan::LogError("OnLoadConvex error convex name: " + name);
    }
    // This tests object and not file, because an asset of the wrong type also came with a
    // reference. The text has been parsed by now, so the shell no longer needs it.
    if (object)
        ModelAssets::Release(name);
    Finish(file ? LOADING_SUCCED : LOADING_FAILED);
}

void UEModelDynCovImplement::UnLoadConvex() {
    if (!dynCovName.empty())
        ModelAssets::Withdraw(dynCovName, {this, &UEModelDynCovImplement::OnLoadConvex});
    if (mDynCollideData) {
        mDynCollideData->Info->IsDynamic |= dynCovName.empty();
        mDynCollideData->UnLoad();
        // A shell that was never placed has no entry in the scene, so scene and collision map are
        // left alone for it.
        if (std::exchange(mPlaced, false)) {
            const Ref<UEScene> scene = RUDavadoRoot::Scene();
            if (scene && IsInScene(*scene, mDynCollideData))
                scene->RemoveTerrData(TERRAINDATA_TYPE::DYN_CONVEX_DATA, mDynCollideData->ID);
            ResetCollisionMan();
        }
    }
    // Dropped last: the scene entry is found by its ID, and ResetCollisionMan does nothing once
    // the data is null.
    mDynCollideData.Reset();
    State = INIT;
}

void UEModelDynCovImplement::SetTransform(const Matrix4x4& matrix) {
    if (!mDynCollideData)
        return;
    mDynCollideData->Transform(matrix);
    // A shell that moves again is already in the scene and is not added a second time.
    if (const Ref<UEScene> scene = RUDavadoRoot::Scene(); scene && !IsInScene(*scene, mDynCollideData))
        scene->AddTerrData(mDynCollideData);
    mPlaced = true;
    ResetCollisionMan();
}

void UEModelDynCovImplement::ResetCollisionMan() {
    const Ref<UECollisioinMan> collision = LiveMap::CollisioinMan;
    if (!mDynCollideData || !collision)
        return;
    collision->ResetCollisionMap();
    if (collision->DebugRender)
        mDynCollideData->DebugRender(true);
}

void UEModelDynCovImplement::DestoryObject() {
    UEModelImplement::DestoryObject();
    UnLoadConvex();
}

void UEModelDynCovImplement::OnResetClass() {
    // The base calls DestoryObject, which ends in UnLoadConvex above. That needs dynCovName to
    // withdraw the request, so the name is cleared only afterwards.
    UEModelImplement::OnResetClass();
    dynCovName.clear();
    DynCovTrans.Reset();
}

} // namespace RUDavado
