/*
 * Answers lookups in a model's animation record and reports whether there is one. The record is
 * fetched afresh for each lookup, so nothing is cached here; without a record the answer is null,
 * or None for a layer. Loading finishes within the call: LoadModelPart runs the base step and then
 * Load, which sets the state and sends the report.
 */
#include "model/part/UEModelAnimationImplement.h"

#include "entity/UEEntity.h"
#include "model/UEEntityModel.h"
#include "model/data/UEAnimationData.h"

namespace RUDavado {

Ref<UEAnimationStateData> UEModelAnimationImplement::GetAnimDataByClipName(const std::string& clipname) const {
    const Ref<UEAnimationData> record = GetData<UEAnimationData>();
    return record ? record->GetAnimStateDataByClipName(clipname) : nullptr;
}

Ref<UEAnimationStateData> UEModelAnimationImplement::GetAnimDataByClipNameHash(uint32_t hash) const {
    const Ref<UEAnimationData> record = GetData<UEAnimationData>();
    return record ? record->GetAnimStateDataByClipNameHash(hash) : nullptr;
}

UEAnimatorLayer UEModelAnimationImplement::GetAnimLayerByName(const std::string& name) const {
    const Ref<UEAnimationData> record = GetData<UEAnimationData>();
    return record ? record->GetAnimLayerByName(name) : UEAnimatorLayer::None;
}

Handle<Animator> UEModelAnimationImplement::GetParasitiferAnimator() const {
    const Ref<UEEntity> entity = Entity();
    return entity ? entity->Animator() : nullptr;
}

Ref<UEModelSkeleImplement> UEModelAnimationImplement::GetSkeleton() const {
    return UEModel ? UEModel->Skeleton() : nullptr;
}

std::string UEModelAnimationImplement::GetModelPath() const {
    return ModelPath();
}

// The base gets the listener first, because Load sends its report before it returns.
bool UEModelAnimationImplement::LoadModelPart(const EntityLoadListener& listener) {
    UEModelImplement::LoadModelPart(listener);
    return Load();
}

bool UEModelAnimationImplement::Load() {
    const bool hasRecord = static_cast<bool>(GetData<UEAnimationData>());
    // Set before the report, so that whoever reacts to it finds the final state.
    State = hasRecord ? MODEL_PART_LOAD_STATE::LOADING_SUCCED : MODEL_PART_LOAD_STATE::LOADING_DATA_FAILED;
    SendLoadType(UEMODEL_TYPE::ANIMATION, "");
    return hasRecord;
}

} // namespace RUDavado
