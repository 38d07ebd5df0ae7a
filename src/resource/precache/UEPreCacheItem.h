#pragma once

#include "resource/UEResourceDef.h"

namespace RUDavado {

class UEScnPreCacheMan;

enum class PRECACHETYPE : int32_t {
    /// The report waits for the entry.
    BLOCK = 0,
    UNBLOCK = 1,
};

enum class PRE_CACHE_STATE : int32_t { INIT_DATA = 0, LOADING = 1, FAILED = 2, LOADED = 3 };

/// One asset that a `UEScnPreCacheMan` loads ahead of need. Main thread only.
class UE_SCRIPT UEPreCacheItem : public Object {
public:
    /// A model data file is not loaded here: the model code loads it, and calls `OnModelFinished`.
    std::string PathName;
    PRECACHETYPE PreCacheType;
    ASSET_STAY_TYPE StayType;
    LOADPRIORITY Priority;
    PRE_CACHE_STATE State = PRE_CACHE_STATE::INIT_DATA;
    /// It has finished: loaded, failed, or not waited for.
    bool Cached = false;
    Weak<UEScnPreCacheMan> ScnParent;
    /// The NPC templates that use the asset.
    List<int> NpcTid;

    UEPreCacheItem(const std::string& path, PRECACHETYPE type, ASSET_STAY_TYPE staytype, LOADPRIORITY priority);

    /// True when there is nothing to wait for. Otherwise the owner is counted down later.
    bool BeginCache();
    /// Gives the reference straight back, so the asset stays only by its stay type. A failed load counts as done.
    void OnCacheLoaded(const std::string& name, const Ref<Object>& obj);
    void OnModelFinished();
    void Reset();
    /// Withdraws the pending callback. The load goes on.
    void OnLeaveScene();

    bool IsLoaded() const { return State == PRE_CACHE_STATE::LOADED; }
    bool IsMonsterInLst(int tid) const { return NpcTid.Contains(tid); }

private:
    bool IsModelData() const;
    void Finish();

    /// Whether the owner's count includes this entry.
    bool mAwaited = false;
};

} // namespace RUDavado
