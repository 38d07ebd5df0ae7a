#pragma once

#include "resource/precache/UEPreCacheItem.h"

namespace RUDavado {

/// Loads a list of assets ahead of need, and reports when the blocking ones are in. Outside bundle mode nothing is
/// loaded ahead. Main thread only.
class UE_SCRIPT UEScnPreCacheMan : public Object {
public:
    List<Ref<UEPreCacheItem>> LstCacheItem;
    /// The entries still waited for.
    int Count = 0;
    Delegate<void()> OnPreCached;
    /// For the owner's own use.
    bool NeedCache = false;

    explicit UEScnPreCacheMan(const Delegate<void()>& onPreCached);

    /// Replaces the entries by copies of these, without their NPC ids.
    void SetLstItem(const List<Ref<UEPreCacheItem>>& lst);
    /// Reports before it returns when there is nothing to wait for.
    void PreCache();
    /// Reports whenever the count is then below 1.
    void DecCount();
    void Reset();
};

} // namespace RUDavado
