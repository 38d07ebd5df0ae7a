#pragma once

#include "core/containers/WalkHold.h"
#include "resource/UECachedItem.h"

namespace RUDavado {

class UETextFile;

/// The pooled entities of one asset path. Items that are set aside wait on a release list, from which they can still
/// be handed out. A pool owns it. Main thread only.
///
/// Whatever an entity does may hand out or take back items of this list, so every pass walks over the items that the
/// lists held when it began, and an item that leaves every list meanwhile lives until the outermost pass ends.
class UECachedItemMan : public Object {
public:
    // Every frame walks every pool's lists: what it reads of them lies beside the items (see LargePages).
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }

    /// The least seconds between two deferred loads.
    static constexpr float DELTA_CREATE_TIME = 0.1f;
    /// Idle time never takes the cached list below this.
    static constexpr int MIN_RELEASE_COUNT = 3;

    UECachedItemMan(const std::string& name, int keepCount) : DataName(name), mMaxSingleCachedCount(keepCount) {}

    std::string DataName;
    /// No item is made while the cached list is this long.
    int MaxSingleItem = 100;
    /// The real time at which the last item was made.
    float AccessTime = 0;
    /// `Update` starts the loads of waiting entities, one at a time.
    bool RequiredDeferredLoading = false;

    /// An idle entity that has begun with the request, or a new `Made`. Null when the list is full.
    template <class T, class Made = T>
    Ref<T> TouchItemData(const UEEntityParam& param) {
        if (const Ref<UECachedItem> reused = TouchIdleItem(param))
            return reused->GetData<T>();
        if (mCachedLst.Count() >= MaxSingleItem)
            return nullptr;
        const Ref<UECachedItem> item = GetItemFromPool();
        const Ref<T> entity = item->CreateItemData<Made>(param);
        FileNewItem(item, param);
        return entity;
    }
    /// These answer whether an item took the entity back.
    bool CacheItemData(int64_t usemask, const Handle<Transform>& parent);
    bool CacheItemData(const Ref<UEEntity>& entity, const Handle<Transform>& parent);

    /// Finds only an entity that is in use.
    template <class T>
    Ref<T> GetItemByEntityID(uint32_t id) const {
        const Ref<UECachedItem> item = FindItem([id](const UECachedItem& it) { return it.InUse && it.IsEntityID(id); });
        return item ? item->GetData<T>() : nullptr;
    }
    /// That of the first cached item.
    template <class T>
    Ref<T> GetItemData() const {
        return mCachedLst.empty() ? nullptr : mCachedLst[0]->GetData<T>();
    }
    Ref<UECachedItem> GetCachedItem(int64_t dataCode) const;
    int GetCachedCount() const { return mCachedLst.Count(); }
    int GetTotalCount() const { return mCachedLst.Count() + mReleaseLst.Count(); }
    bool HasCachedItemInGameStay() const;
    /// Lets only one entity of the path stay for the whole game.
    void SetSceneStayIfHasGameStay(const Ref<UECachedItem>& item) const;
    /// A spare item, or a new one.
    Ref<UECachedItem> GetItemFromPool();

    /// `deltime` is in seconds.
    void Update(float deltime);
    /// With `releaseitem`, items that have long been idle are set aside.
    void LateUpdate(bool releaseitem);

    /// Sets up to `totalcount` idle items aside, and answers what is left of that budget.
    int CleaningupUnuseItemData(int totalcount);
    /// Releases the last idle item of the release list, or all of them. True when the pool need not go on to its next
    /// list: one item went, or fewer than the keep count wait.
    bool ReleaseItemData(bool releaseall);
    // These answer how many items stay on the cached list.
    int OnLeaveScene();
    int CleaningUpMemory(bool CleanAll);
    /// Releases every entity, in use or not.
    void Release();

    /// The earlier `AccessTime` first.
    static int SortByTime(const Ref<UECachedItemMan>& left, const Ref<UECachedItemMan>& right);
    virtual std::string GetDebugInfo();
    void SaveItems(const Ref<UETextFile>& file) const;

private:
    using Items = LargePageList<Ref<UECachedItem>>;
    /// What a pass walks: the items are kept by the lists, or by the hold once they leave them.
    using Walked = LargePageList<UECachedItem*>;

    /// The cached list comes first.
    template <class Predicate>
    Ref<UECachedItem> FindItem(Predicate matches) const {
        for (const Items* items : {&mCachedLst, &mReleaseLst}) {
            for (const Ref<UECachedItem>& item : *items) {
                if (matches(*item))
                    return item;
            }
        }
        return nullptr;
    }
    /// Asks ahead for the memory of the items, their entities, and as many of the entities' steps of
    /// `UEEntity::PrefetchTick`, or with `late` of `UEEntity::PrefetchLateTick`, as the visit needs.
    template <class Visit>
    void ForEachItem(int entitySteps, Visit visit, bool late = false);
    /// While the item at `turn` ticks, asks the processor for the memory of the items after it, each a step further.
    UE_NO_HOOK static void PrefetchAhead(const Walked& items, int turn, int entitySteps, bool late);

    Ref<UECachedItem> TouchIdleItem(const UEEntityParam& param);
    void FileNewItem(const Ref<UECachedItem>& item, const UEEntityParam& param);
    void SetAside(Ref<UECachedItem> item);
    /// Takes the item off `items`, releases its entity and keeps it as a spare.
    void Retire(Items& items, const Ref<UECachedItem>& item);
    // Every item that leaves a list leaves through these, so that a pass under way keeps it.
    bool TakeOff(Items& items, const Ref<UECachedItem>& item);
    Ref<UECachedItem> TakeFirst(Items& items);
    void TakeAllOff(Items& items);

    Items mCachedLst;
    Items mReleaseLst;
    /// Empty items, for reuse.
    Items mItemPoolLst;
    /// Keeps the memory of the list that each frame walks.
    Walked mWalkBuffer;
    WalkHold<UECachedItem> mItemsHeld;
    int mMaxSingleCachedCount;
    float mBeginLoadTime = 0;
};

} // namespace RUDavado
