/*
 * Runs a list of preload entries and reports through `OnPreCached`. `PreCache` counts the entries
 * that stay pending, and each of them calls `DecCount` once when it finishes. With two pending
 * entries and one unblocking one, `Count` starts at 2 and the second `DecCount` reports.
 */
#include "resource/precache/UEScnPreCacheMan.h"

namespace RUDavado {

UEScnPreCacheMan::UEScnPreCacheMan(const Delegate<void()>& onPreCached) : OnPreCached(onPreCached) {}

void UEScnPreCacheMan::SetLstItem(const List<Ref<UEPreCacheItem>>& lst) {
    // `lst` may be this manager's own list.
    const List<Ref<UEPreCacheItem>> originals = lst;
    Reset();
    for (const Ref<UEPreCacheItem>& original : originals) {
        LstCacheItem.Add(
            New<UEPreCacheItem>(original->PathName, original->PreCacheType, original->StayType, original->Priority));
        LstCacheItem.back()->ScnParent = this;
    }
}

void UEScnPreCacheMan::PreCache() {
    Count = 0;
    // Walks a copy, so the loop stays valid if a callback changes the list.
    for (const Ref<UEPreCacheItem>& item : List(LstCacheItem)) {
        if (!item->BeginCache())
            ++Count;
    }
    if (Count == 0)
        OnPreCached();
}

void UEScnPreCacheMan::DecCount() {
    if (--Count < 1)
        OnPreCached();
}

void UEScnPreCacheMan::Reset() {
    // Resetting an entry clears its awaited mark, so a late finish cannot lower `Count`.
    for (const Ref<UEPreCacheItem>& item : std::exchange(LstCacheItem, {}))
        item->Reset();
    Count = 0;
}

} // namespace RUDavado
