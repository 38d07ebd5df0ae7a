#include "model/part/UEModelDynCovImplement.h"

#include "collision/LiveMap.h"
#include "collision/brush/UECollide.h"
#include "collision/brush/UECollisioinMan.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "core/UELogMan.h"
#include "host/asset/TextAsset.h"
#include "host/object/Transform.h"
#include "model/ModelAssets.h"
#include "model/data/PartRecords.h"

namespace RUDavado {

using enum MODEL_PART_LOAD_STATE;

Handle<Transform> UEModelDynCovImplement::GetTransformByName(const std::string& name) const {
    return DynCovTrans && DynCovTrans->Name() == name ? DynCovTrans : nullptr;
}

void UEModelDynCovImplement::Finish(MODEL_PART_LOAD_STATE state) {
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
    if (dynCovName.empty()) {
        Finish(LOADING_SUCCED);
        return true;
    }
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
        // The id of a shell that was never placed may be another's in the scene.
        if (std::exchange(mPlaced, false)) {
            // TODO(scene): with a RUDavadoRoot::Scene, its RemoveTerrData(DYN_CONVEX_DATA, mDynCollideData->ID)
            ResetCollisionMan();
        }
    }
    mDynCollideData.Reset();
    State = INIT;
}

void UEModelDynCovImplement::SetTransform(const Matrix4x4& matrix) {
    if (!mDynCollideData)
        return;
    mDynCollideData->Transform(matrix);
    // TODO(scene): with a RUDavadoRoot::Scene, its AddTerrData(mDynCollideData)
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
    UEModelImplement::OnResetClass();
    dynCovName.clear();
    DynCovTrans.Reset();
}

} // namespace RUDavado
