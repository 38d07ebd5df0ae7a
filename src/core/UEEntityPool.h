#pragma once

#include "core/UEPool.h"
#include "entity/UEEntityParam.h"
#include "resource/UECachedItemMan.h"

namespace RUDavado {

class UEActorEntity;

/// The pool of scene entities and actors. The engine root owns it. Main thread only.
class UE_SCRIPT UEEntityPool : public UEPool {
public:
    static constexpr int NORMAL_MAX_ENTITY_CACHE_COUNT = 50;
    static constexpr int MAX_SINGLE_CACHED_COUNT = 2;

    UEEntityPool();

    void SetCachedLevelByMemory(MEMORY_LEVEL level) override;

    /// An idle entity of the request's path, or a new one. Null without a path, and when the path's list is full.
    template <class T>
    Ref<T> LoadEntity(UEEntityParam param) {
        if (param.PathName.empty())
            return nullptr;
        param.IsMaxCount = CachedCount >= MaxCachedCount;
        const Ref<T> entity = ItemsOf(param.PathName)->template TouchItemData<T>(param);
        CachedCount = GetCount();
        if (CachedCount >= MaxCachedCount)
            CleaningUpPoolSize();
        return entity;
    }
    Ref<UEEntity> LoadEntity(const UEEntityParam& param);
    Ref<UEActorEntity> LoadActorEntity(const UEEntityParam& param);
    /// Gives an entity back. One whose path the pool does not know is destroyed.
    void CacheEntity(const Ref<UEEntity>& entity);

    std::string GetDebugInfo() override;
    /// Lists every item in "entity.txt".
    void SavePool() override;

private:
    /// Made on first use.
    Ref<UECachedItemMan> ItemsOf(const std::string& path);
};

} // namespace RUDavado
