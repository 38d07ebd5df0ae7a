#pragma once

#include "core/containers/WalkHold.h"
#include "entity/UEEntity.h"
#include "host/object/LargePages.h"

namespace RUDavado {

/// One slot of a pool's list, with the entity that it holds. The list owns it. Main thread only.
class UECachedItem : public Object {
public:
    // What a frame's walks read for every character lies on a few pages: see LargePages.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }
    /// The seconds that an item must have been idle before it is set aside by time.
    static constexpr float MAX_RELEASE_ITEM_TIME = 60;

    /// The real time at which the entity was last handed back.
    float CachedTime = 0;
    bool NonReusable = false;
    /// The entity is handed out.
    bool InUse = false;

    const Ref<UEEntity>& Entity() const { return mData; }
    void SetData(const Ref<UEEntity>& entity);
    /// Counts as an access.
    template <class T>
    Ref<T> GetData() {
        mLastAccess += mData ? 1 : 0;
        return As<T>(mData);
    }
    int LastAccess() const { return mLastAccess; }
    void ReleaseAccess() { mLastAccess = 0; }
    /// The entity's id, or -1.
    int64_t GetDataCode() const;
    bool IsEntityID(uint32_t id) const;

    /// Fills the item with a new entity, and starts its load unless that is to wait. An entity whose load cannot start
    /// is destroyed, and still answered.
    template <class T>
    Ref<T> CreateItemData(const UEEntityParam& param) {
        const Ref<T> entity = UEMonoHelperUtil::GetUEEntityClass<T>();
        StartEntity(entity, param);
        return entity;
    }
    /// Hands an idle entity out again. False when there is none.
    bool TouchItemData(const UEEntityParam& param);
    /// Takes the entity back when it is the one with that id, and is in use.
    bool CacheItemData(int64_t usemask, const Handle<Transform>& parent);
    /// The same by identity. An entity whose load has failed is destroyed.
    bool CacheItemData(const Ref<UEEntity>& entity, const Handle<Transform>& parent);

    /// Starts the load of an entity that waits for it. False for any other.
    bool Load();
    void Update(float deltime);
    void LateUpdate();

    bool CanRelease() const;
    bool CanReleaseByTime() const;
    static bool CanReleaseInLoading(ASSET_STAY_TYPE staytype);
    bool IsSceneStay() const;
    bool IsGameStay() const;
    /// Answers whether it released the entity.
    bool OnLeaveScene();
    void ReleaseItem();

    /// Fewer accesses first.
    static int SortByNum(const Ref<UECachedItem>& left, const Ref<UECachedItem>& right);

    /// While a pass over a pool's items lasts, an entity that an item lets go of lives on until the outermost pass
    /// ends, so that the passes tick entities without counting them.
    static WalkHold<UEEntity>& EntitiesLetGo();

private:
    void StartEntity(const Ref<UEEntity>& entity, const UEEntityParam& param);
    /// Every change of the entity goes through here.
    Ref<UEEntity> TakeEntity(Ref<UEEntity> next = nullptr);

    Ref<UEEntity> mData;
    int mLastAccess = 0;
};

} // namespace RUDavado
