#pragma once

#include "client/RootModes.h"
#include "core/Prelude.h"

namespace RUDavado {

class UECachedItemMan;
class UEEntity;

/// Base of the entity pool and the effect pool: one list of pooled entities for each resource path, under limits for
/// the whole pool. The engine root owns the pools. Main thread only.
class UE_SCRIPT UEPool : public Object {
public:
    /// Idle entities are parked under it.
    Handle<SceneObject> PoolManObj;
    /// The limit on the items of all cached lists together.
    int MaxCachedCount = 0;
    /// The keep count of the item lists made from now on.
    int MaxSingleLeaveCount = 2;
    /// As last recomputed; `GetCount` is the live figure.
    int CachedCount = 0;
    /// Seconds of real time between two timed releases.
    float ReleaseDelayTime = 10;
    /// How many items one size clean-up sets aside.
    int CleanupCount = 20;

    explicit UEPool(const std::string& poolname);
    ~UEPool() override;

    /// Goes by the engine root's memory level, not by `level`.
    virtual void SetCachedLevelByMemory(MEMORY_LEVEL level);
    /// `deltime` is in seconds.
    void Update(float deltime);
    virtual void LateUpdate();

    virtual void OnLeaveScene();
    virtual void CleaningUpMemory(bool CleanAll);
    /// Sets idle items aside, first from the paths that made a new item longest ago. Always answers false.
    bool CleaningUpPoolSize();
    void RemoveEmptyCache();
    virtual void ReleaseInfo();
    /// Releases everything and the holder. The pool is not used again.
    void Destroy();

    /// Finds only entities that are in use.
    Ref<UEEntity> GetEntityByEntityID(uint32_t id);
    Ref<UECachedItemMan> GetCachedItemMan(const std::string& name) const;
    int GetCount() const;
    /// With the items that wait for release.
    int GetTotalCount() const;
    virtual bool IsCachedItemFull();

    virtual std::string GetDebugInfo();
    virtual void SavePool();

protected:
    /// Scripts that run during a pass may add lists and sort them, so passes that call out walk over a copy.
    List<Ref<UECachedItemMan>> Snapshot() const { return mCachedItemLst; }
    /// The same for the passes of every frame, in which the copy keeps its memory.
    template <class Tick>
    void TickEach(Tick tick) {
        List<Ref<UECachedItemMan>> lists = std::move(mTickBuffer);
        lists = mCachedItemLst;
        for (const Ref<UECachedItemMan>& items : lists)
            tick(*items);
        lists.Clear();
        mTickBuffer = std::move(lists);
    }
    void UseLowMemoryLimits();

    List<Ref<UECachedItemMan>> mCachedItemLst;

private:
    void ReleaseUnUseItemByTime();

    /// The real time of the last timed release; 0 before the first tick.
    float mDestroyTime = 0;
    List<Ref<UECachedItemMan>> mTickBuffer;
};

} // namespace RUDavado
