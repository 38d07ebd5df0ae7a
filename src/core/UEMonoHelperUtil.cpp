#include "core/UEMonoHelperUtil.h"

#include "client/RUDavadoRoot.h"
#include "core/containers/FreeList.h"

namespace RUDavado {
namespace {

/// What `Destroy` runs: one entry for each `Cache`.
List<std::function<void()>> cacheClearers;

/// A `FreeList` or `KeyedFreeList` that `Destroy` empties, as in `Cache<FreeList<UEModelData>> mCachedLstModelData;`.
template <class Lists>
struct Cache : Lists {
    template <class... Cap>
    explicit Cache(const Cap&... cap) : Lists(cap...) {
        cacheClearers.Add([this] { this->Clear(); });
    }
};

// TODO(attack): mCachedLstShake, mCachedLstAttackData (capped; kept in editor mode too), mCachedDicAttackCompData

// TODO(render): mCachedDicMaterial, mCachedLstMaterialMan

// TODO(action): mCachedDicActionBase, mCachedDicActionData, mCachedLstLogicBar (capped), mCachedLstLogicBarMan

// TODO(model): mCachedLstModelData, mCachedDicModelCompData, mCachedDicModelCompImplement

// TODO(entity): mCachedDicEntityComp, mCachedLstEentity (capped; an entity gets Destroy in editor mode too)

} // namespace

bool UEMonoHelperUtil::IsCaching() {
    return !RUDavadoRoot::IsEditor();
}

void UEMonoHelperUtil::Destroy() {
    // TODO(render): call OnDestroy on every material effect in mCachedDicMaterial
    for (const auto& clear : cacheClearers)
        clear();
}

void UEMonoHelperUtil::PrintCount() {
    // TODO(entity): log the errors "EntityCount: N" and, for each key, "entitycompimp data KEY Count: N"

    // TODO(attack): log the errors "AttdataCount: N" and, for each key, "attcomp data KEY Count: N"

    // TODO(model): log the errors "modeldataCount: N" and, for each key, "modelcompimp data KEY Count: N"

    // TODO(action): log the error "logicbarCount: N"

    // TODO(render): log the error "materialCount: N" for the material managers
}

// TODO(entity): add UEPool and UEEntityPool to this folder, over UECachedItemMan

} // namespace RUDavado
