/*
 * Lends out scene entities by path and takes them back. Loading goes through the template
 * `LoadEntity`, which draws from the item list that `ItemsOf` finds or makes, and `CacheEntity`
 * finds that list again by the entity's `PathName()`.
 */
#include "core/UEEntityPool.h"

#include "client/RUDavadoRoot.h"
#include "core/TransformExtensions.h"
#include "entity/UEActorEntity.h"
#include "files/UETextFile.h"
#include "host/object/Scene.h"

namespace RUDavado {

UEEntityPool::UEEntityPool() : UEPool("EntityPool") {
    TransformExtensions::SetPosition(PoolManObj->GetTransform(), UEEntity::DEFAULT_POSITION);
    MaxCachedCount = NORMAL_MAX_ENTITY_CACHE_COUNT;
}

void UEEntityPool::SetCachedLevelByMemory(MEMORY_LEVEL level) {
    // The device decides: low-memory iPhones get the reduced limits, and any other device the
    // normal ones at every level.
    if (RUDavadoRoot::IsLowMemoryIphone()) {
        UseLowMemoryLimits();
        return;
    }
    MaxCachedCount = NORMAL_MAX_ENTITY_CACHE_COUNT;
    MaxSingleLeaveCount = 3;
    ReleaseDelayTime = 10;
}

Ref<UEEntity> UEEntityPool::LoadEntity(const UEEntityParam& param) {
    return LoadEntity<UEEntity>(param);
}

Ref<UEActorEntity> UEEntityPool::LoadActorEntity(const UEEntityParam& param) {
    return LoadEntity<UEActorEntity>(param);
}

Ref<UECachedItemMan> UEEntityPool::ItemsOf(const std::string& path) {
    Ref<UECachedItemMan> items = GetCachedItemMan(path);
    if (!items) {
        // The list is made with the `MaxSingleLeaveCount` in force at this moment.
        items = New<UECachedItemMan>(path, MaxSingleLeaveCount);
        items->RequiredDeferredLoading = true;
        mCachedItemLst.Add(items);
    }
    return items;
}

void UEEntityPool::CacheEntity(const Ref<UEEntity>& entity) {
    // The reset may clear the caller's reference.
    const Ref<UEEntity> returned = entity;
    if (!returned)
        return;
    const Ref<UECachedItemMan> items = GetCachedItemMan(returned->PathName());
    // No list is made on return, so an entity whose path has none cannot be kept and is destroyed.
    if (!items) {
        returned->Destroy();
        return;
    }
    // Idle entities wait under the engine's pool, whichever pool keeps their item list.
    const Ref<UEEntityPool> enginePool = RUDavadoRoot::EntityPool();
    // Without an engine pool the entity is cached with no parent transform.
    const Handle<SceneObject> holder = enginePool ? enginePool->PoolManObj : nullptr;
    items->CacheItemData(returned, holder ? holder->GetTransform() : nullptr);
}

std::string UEEntityPool::GetDebugInfo() {
    return "Entity pool: \n" + UEPool::GetDebugInfo();
}

void UEEntityPool::SavePool() {
    const Ref<UETextFile> file = New<UETextFile>();
    if (!file->Open("entity.txt", OPEN_MODE::OPEN_WRITE_CREATE))
        return;
    int index = 0;
    // Walks a snapshot, numbering the lists from 0.
    for (const Ref<UECachedItemMan>& items : Snapshot()) {
        file->WriteLine(fmt::format("id: {}---{}", index++, items->DataName));
        items->SaveItems(file);
    }
    file->Close();
}

} // namespace RUDavado
