/*
 * Keeps used engine objects in free lists so that later requests can reuse them. A list is either
 * flat, for one class, or keyed by a subtype enum. A give-back resets the object and files it; the
 * matching getter takes it out again or makes a new one. Components and entities leave through the
 * two `Take` methods, and the header templates that call them create what is missing. `IsCaching`
 * turns keeping off in editor mode, except for attack data. `Destroy` empties the lists through
 * callbacks that they register as they are built.
 */
#include "core/UEMonoHelperUtil.h"

#include "action/UELogicActionBarMan.h"
#include "attack/data/UEAttackActionData.h"
#include "attack/shake/UEShakeAlgorithmNew.h"
#include "client/RUDavadoRoot.h"
#include "core/containers/FreeList.h"
#include "entity/UEEntity.h"
#include "entity/UEEntityComponent.h"
#include "host/reflect/EnumNames.h"
#include "model/data/UEModelData.h"
#include "model/part/UEModelImplement.h"
#include "render/material/UEMaterial.h"
#include "render/material/UEMaterialMan.h"

namespace RUDavado {
namespace {

/// What `Destroy` runs: one entry for each `Cache`.
List<std::function<void()>> cacheClearers;

/// A `FreeList` or `KeyedFreeList` that `Destroy` empties, as in `Cache<FreeList<UEModelData>> mCachedLstModelData;`.
template <class Lists>
struct Cache : Lists {
    template <class... Cap>
    explicit Cache(const Cap&... cap) : Lists(cap...) {
        // Captures the address of this cache, so a cache has to stay where it was built for as
        // long as `Destroy` can run; the ones below live at namespace level. `cacheClearers` is
        // defined above them because objects of one file are built in order of definition, and
        // `Add` needs a list that already exists.
        cacheClearers.Add([this] { this->Clear(); });
    }
};

Cache<FreeList<UEShakeAlgorithmNew>> mCachedLstShake;
// The limit is ready in time: `MAX_ENTITY_CALSS_CACHED` has a constant initializer, so it holds
// 100 before this constructor runs.
Cache<FreeList<UEAttackActionData>> mCachedLstAttackData(UEMonoHelperUtil::MAX_ENTITY_CALSS_CACHED);
Cache<KeyedFreeList<UEAttackActionType, UEAttackActionComponentData>> mCachedDicAttackCompData;

Cache<KeyedFreeList<UEMaterialType, UEMaterial>> mCachedDicMaterial;
Cache<FreeList<UEMaterialMan>> mCachedLstMaterialMan;

Cache<KeyedFreeList<UEActionDataType, UEActionBase>> mCachedDicActionBase;
Cache<KeyedFreeList<UEActionDataType, UEActionData>> mCachedDicActionData;
Cache<FreeList<UELogicActionBar>> mCachedLstLogicBar(UEMonoHelperUtil::MAX_ENTITY_CALSS_CACHED);
Cache<FreeList<UELogicActionBarMan>> mCachedLstLogicBarMan;

Cache<FreeList<UEModelData>> mCachedLstModelData;
Cache<KeyedFreeList<UEMODEL_TYPE, UEModelCompData>> mCachedDicModelCompData;
Cache<KeyedFreeList<UEMODEL_TYPE, UEModelImplement>> mCachedDicModelCompImplement;

Cache<KeyedFreeList<ENTITY_COMP_TYPE, UEEntityComponent>> mCachedDicEntityComp;
// One list serves entities of all classes, so they share the limit: 60 of one class and 40 of
// another fill it.
Cache<FreeList<UEEntity>> mCachedLstEentity(UEMonoHelperUtil::MAX_ENTITY_CALSS_CACHED);

/// One line for each key.
template <class Key, class T>
void PrintKeyedCounts(const std::string& label, const KeyedFreeList<Key, T>& cache) {
    for (const auto& [key, list] : cache.Lists())
        UELogMan::LogError(fmt::format("{} data {} Count: {}", label, EnumName(key), list.Count()));
}

} // namespace

bool UEMonoHelperUtil::IsCaching() {
    return !RUDavadoRoot::IsEditor();
}

void UEMonoHelperUtil::Destroy() {
    // Effects given back while caching were only reset, so their `OnDestroy` is still due. It has
    // to run before the clearers, which drop the references that this loop reaches them by.
    for (const auto& [type, effects] : mCachedDicMaterial.Lists()) {
        for (const Ref<UEMaterial>& effect : effects.Items())
            effect->OnDestroy();
    }
    for (const auto& clear : cacheClearers)
        clear();
}

void UEMonoHelperUtil::PrintCount() {
    UELogMan::LogError(fmt::format("EntityCount: {}", mCachedLstEentity.Count()));
    // A keyed cache with three lists gives three lines, and one without lists gives none.
    PrintKeyedCounts("entitycompimp", mCachedDicEntityComp);

    UELogMan::LogError(fmt::format("AttdataCount: {}", mCachedLstAttackData.Count()));
    PrintKeyedCounts("attcomp", mCachedDicAttackCompData);

    UELogMan::LogError(fmt::format("modeldataCount: {}", mCachedLstModelData.Count()));
    PrintKeyedCounts("modelcompimp", mCachedDicModelCompImplement);

    UELogMan::LogError(fmt::format("logicbarCount: {}", mCachedLstLogicBar.Count()));

    UELogMan::LogError("materialCount: " + std::to_string(mCachedLstMaterialMan.Count()));
}

Ref<UEShakeAlgorithmNew> UEMonoHelperUtil::GetShakeClass() {
    return mCachedLstShake.TakeOrNew();
}

void UEMonoHelperUtil::AddShakeClass(const Ref<UEShakeAlgorithmNew>& shake) {
    // The reset runs at give-back, not at hand-out: `GetShakeClass` returns a kept object just as
    // it lies in the list. Whatever `OnResetClass` leaves set, the next user finds.
    GiveBack(shake, &UEShakeAlgorithmNew::OnResetClass, mCachedLstShake);
}

Ref<UEAttackActionData> UEMonoHelperUtil::GetAttackDataClass() {
    return mCachedLstAttackData.TakeOrNew();
}

void UEMonoHelperUtil::AddAttackDataClass(const Ref<UEAttackActionData>& data) {
    // Takes its own path because `GiveBack` returns early in editor mode and would not keep the
    // data.
    if (!data)
        return;
    data->OnResetClass();
    mCachedLstAttackData.Keep(data);
}

Ref<UEAttackActionComponentData> UEMonoHelperUtil::GetAttackCompDataClass(UEAttackActionType type) {
    // The factory is only the fallback for when no object of this type is cached. Its result is
    // passed on as it is, null included.
    return mCachedDicAttackCompData.TakeOr(type, &UEAttackActionComponentData::CreateAttackActionData);
}

void UEMonoHelperUtil::AddAttackCompDataClass(const Ref<UEAttackActionComponentData>& data) {
    // The key is read after the reset, so `OnResetClass` must leave `AttackType` intact; otherwise
    // the object would be filed under another type and handed out for it. The same holds for the
    // other keyed caches.
    GiveBack(data, &UEAttackActionComponentData::OnResetClass, mCachedDicAttackCompData,
             &UEAttackActionComponentData::AttackType);
}

Ref<UEMaterial> UEMonoHelperUtil::GetMaterialClass(UEMaterialType type) {
    return mCachedDicMaterial.TakeOr(type, &UEMaterial::CreateMat);
}

void UEMonoHelperUtil::AddMaterialClass(const Ref<UEMaterial>& mat) {
    // In editor mode `GiveBack` returns without touching the effect, so `OnDestroy` has to run
    // here. While caching, the effect is only reset now and gets its `OnDestroy` from `Destroy`.
    if (mat && !IsCaching())
        mat->OnDestroy();
    GiveBack(mat, &UEMaterial::OnResetClass, mCachedDicMaterial, &UEMaterial::MaterialType);
}

Ref<UEMaterialMan> UEMonoHelperUtil::GetMaterialManClass() {
    return mCachedLstMaterialMan.TakeOrNew();
}

void UEMonoHelperUtil::AddMaterialManClass(const Ref<UEMaterialMan>& matman) {
    // The manager's only clean-up in editor mode, since `GiveBack` then does nothing.
    if (matman && !IsCaching())
        matman->Destroy();
    GiveBack(matman, &UEMaterialMan::OnResetClass, mCachedLstMaterialMan);
}

Ref<UEActionBase> UEMonoHelperUtil::GetActionBaseClass(UEActionDataType type) {
    return mCachedDicActionBase.TakeOr(type, &UEActionBase::CreateActionBase);
}

void UEMonoHelperUtil::AddActionBaseClass(const Ref<UEActionBase>& action) {
    // `OnDestroy` serves as the reset here, so it has to leave an action that can be used again
    // and still answers its `ActionType`.
    GiveBack(action, &UEActionBase::OnDestroy, mCachedDicActionBase, &UEActionBase::ActionType);
}

Ref<UEActionData> UEMonoHelperUtil::GetActionDataClass(UEActionDataType type) {
    return mCachedDicActionData.TakeOr(type, &UEActionData::CreateActionData);
}

void UEMonoHelperUtil::AddActionDataClass(const Ref<UEActionData>& actiondata) {
    GiveBack(actiondata, &UEActionData::OnResetClass, mCachedDicActionData, &UEActionData::ActionType);
}

Ref<UELogicActionBar> UEMonoHelperUtil::GetActionBarClass() {
    return mCachedLstLogicBar.TakeOrNew();
}

void UEMonoHelperUtil::AddActionBarClass(const Ref<UELogicActionBar>& logicbar) {
    GiveBack(logicbar, &UELogicActionBar::OnDestroy, mCachedLstLogicBar);
}

Ref<UELogicActionBarMan> UEMonoHelperUtil::GetLogicBarManClass() {
    return mCachedLstLogicBarMan.TakeOrNew();
}

void UEMonoHelperUtil::AddLogicBarManClass(const Ref<UELogicActionBarMan>& logicbarman) {
    GiveBack(logicbarman, &UELogicActionBarMan::OnResetClass, mCachedLstLogicBarMan);
}

Ref<UEModelData> UEMonoHelperUtil::GetModelDataClass() {
    return mCachedLstModelData.TakeOrNew();
}

void UEMonoHelperUtil::AddModelDataClass(const Ref<UEModelData>& modeldata) {
    GiveBack(modeldata, &UEModelData::OnResetClass, mCachedLstModelData);
}

Ref<UEModelCompData> UEMonoHelperUtil::GetModelCompDataClass(UEMODEL_TYPE type) {
    // Part data and part implements share the enum but not the cache: giving back one does not
    // give back the other.
    return mCachedDicModelCompData.TakeOr(type, &UEModelCompData::CreateModelCompData);
}

void UEMonoHelperUtil::AddModelCompDataClass(const Ref<UEModelCompData>& compdata) {
    GiveBack(compdata, &UEModelCompData::OnResetClass, mCachedDicModelCompData, &UEModelCompData::ModelType);
}

Ref<UEModelImplement> UEMonoHelperUtil::GetModelImplementClass(UEMODEL_TYPE type) {
    return mCachedDicModelCompImplement.TakeOr(type, &UEModelImplement::CreateModelImplement);
}

void UEMonoHelperUtil::AddModelImplementClass(const Ref<UEModelImplement>& compdata) {
    GiveBack(compdata, &UEModelImplement::OnResetClass, mCachedDicModelCompImplement, &UEModelImplement::ModelType);
}

// Null when nothing of this type is cached. Only `GetEntityCompClass` knows the concrete class, so
// creating one is left to it.
Ref<UEEntityComponent> UEMonoHelperUtil::TakeEntityComp(ENTITY_COMP_TYPE type) {
    return mCachedDicEntityComp.Take(type);
}

void UEMonoHelperUtil::AddEntityCompClass(const Ref<UEEntityComponent>& entitymodel) {
    // Reuse pairs two calls: `OnDestroy` as the component goes in and `InitComp` as it comes out.
    // State set up by one has to be undone by the other.
    GiveBack(entitymodel, &UEEntityComponent::OnDestroy, mCachedDicEntityComp, &UEEntityComponent::CompType);
}

Ref<UEEntity> UEMonoHelperUtil::TakeEntity(const std::type_info& exactClass) {
    return mCachedLstEentity.TakeFirst([&](const Ref<UEEntity>& cached) {
        const UEEntity& entity = *cached;
        // Through a reference `typeid` gives the object's real class, provided `UEEntity` has
        // virtual functions. The match is exact, so a cached subclass object is not handed out for
        // a request for its base.
        return typeid(entity) == exactClass;
    });
}

void UEMonoHelperUtil::AddUEEntityClass(const Ref<UEEntity>& entity) {
    // Destroying it may clear the caller's reference.
    const Ref<UEEntity> retired = entity;
    if (!retired)
        return;
    // Runs before the entity is kept, so the list holds destroyed entities only;
    // `GetUEEntityClass` revives one with `InitClass`.
    retired->Destroy();
    if (IsCaching())
        mCachedLstEentity.Keep(retired);
}

} // namespace RUDavado
