/*
 * Pools the entities of one asset path by moving items between three lists. A request reuses an
 * idle item from the cached or the release list, or else fills a spare or new one. Idle items are
 * set aside from the cached list to the release list with their entities intact, and retiring an
 * item releases its entity and makes it a spare. Passes walk a snapshot of raw pointers, so an
 * item must be reported to mItemsHeld before it leaves a list.
 */
#include "resource/UECachedItemMan.h"

#include "files/UETextFile.h"
#include "host/text/Numbers.h"
#include "resource/ResourceSupport.h"

namespace RUDavado {
namespace {

/// The steps of `PrefetchAhead` before the entity's own: the item, and the entity's fields.
constexpr int kItemSteps = 2;

// Answers a counted copy, so the caller may take items off the list while it walks.
List<Ref<UECachedItem>> LastToFirst(const auto& items) {
    return {items.rbegin(), items.rend()};
}

void WriteItems(UETextFile& file, const std::string& kind, const auto& items) {
    file.WriteLine(fmt::format("-----------------Begin {} items-------------------", kind));
    for (const Ref<UECachedItem>& item : items) {
        const std::string inUse = Text::ToString(item->InUse);
        if (const Ref<UEEntity> entity = item->Entity()) {
            file.WriteLine(fmt::format("entityname: {} guid: {} inuse: {} stay: {}", entity->PathName(), entity->GUID(),
                                       inUse, EnumName(entity->StayType)));
        } else {
            file.WriteLine("entity is null!  inuse: " + inUse);
        }
    }
    file.WriteLine(fmt::format("-----------------end {} items-------------------", kind));
}

} // namespace

template <class Visit>
void UECachedItemMan::ForEachItem(int entitySteps, Visit visit, bool late) {
    // Nothing is counted on the way: counting would wait for each item's memory, one locked instruction after another.
    const WalkHold<UECachedItem>::Walk walk(mItemsHeld);
    const WalkHold<UEEntity>::Walk entities(UECachedItem::EntitiesLetGo());
    // The buffer is moved out because a visit may start another pass on this list, which would
    // otherwise overwrite the snapshot being walked. A nested pass builds its own.
    Walked items = std::move(mWalkBuffer);
    items.clear();
    items.reserve(mCachedLst.size() + mReleaseLst.size());
    for (const Items* list : {&mCachedLst, &mReleaseLst}) {
        for (const Ref<UECachedItem>& item : *list) {
            // Asked for now, the items' lines have long come in when the walk reads them.
            __builtin_prefetch(item.GetStored());
            items.push_back(static_cast<UECachedItem*>(item.GetStored()));
        }
    }
    for (int i = 0; i < items.Count(); ++i) {
        PrefetchAhead(items, i, entitySteps, late);
        visit(*items[i]);
    }
    items.clear();
    mWalkBuffer = std::move(items);
}

void UECachedItemMan::PrefetchAhead(const Walked& items, int turn, int entitySteps, bool late) {
    // One item ahead for each step. The furthest item takes the first step, and each nearer one the step after the one
    // that it took a turn ago.
    const int itemsAhead = kItemSteps + entitySteps;
    // With three entity steps, itemsAhead is 5. At turn 0, item 5 takes step 0, item 4 step 1, and
    // items 3, 2 and 1 the entity steps 0, 1 and 2. At turn 1, item 5 is four ahead and takes step
    // 1.
    for (int ahead = itemsAhead; ahead > 0; --ahead) {
        // Near the end of the list the nearer items are still in range, so the loop goes on.
        if (turn + ahead >= items.Count())
            continue;
        const UECachedItem& item = *items[turn + ahead];
        // Testing whether the entity is destroyed would wait for its memory.
        const auto* entity = static_cast<const UEEntity*>(item.Entity().GetStored());
        switch (const int step = itemsAhead - ahead) {
        case 0: __builtin_prefetch(&item); break;
        case 1: UEEntity::PrefetchFields(entity); break;
        default:
            if (entity && late)
                entity->PrefetchLateTick(step - kItemSteps);
            else if (entity)
                entity->PrefetchTick(step - kItemSteps);
        }
    }
}

Ref<UECachedItem> UECachedItemMan::TouchIdleItem(const UEEntityParam& param) {
    const Ref<UECachedItem> item =
        FindItem([](const UECachedItem& it) { return !it.InUse && it.Entity() && !it.NonReusable; });
    if (!item)
        return nullptr;
    // A reused item returns from the release list to the cached one, unless the request is marked
    // IsMaxCount. For an item that is already cached, TakeOff answers false and nothing is added
    // twice.
    if (!param.IsMaxCount && TakeOff(mReleaseLst, item))
        mCachedLst.Add(item);
    item->TouchItemData(param);
    return item;
}

// Items filed on the release list do not count towards MaxSingleItem, and ReleaseItemData can drop
// them once they are idle.
void UECachedItemMan::FileNewItem(const Ref<UECachedItem>& item, const UEEntityParam& param) {
    (param.IsMaxCount || param.NonReusable ? mReleaseLst : mCachedLst).Add(item);
    AccessTime = RealTimeNow();
}

bool UECachedItemMan::CacheItemData(int64_t usemask, const Handle<Transform>& parent) {
    const auto item = FindItem([&](const UECachedItem& it) { return it.InUse && it.GetDataCode() == usemask; });
    return item && item->CacheItemData(usemask, parent);
}

bool UECachedItemMan::CacheItemData(const Ref<UEEntity>& entity, const Handle<Transform>& parent) {
    const auto item = FindItem([&](const UECachedItem& it) { return it.InUse && it.Entity() == entity; });
    return item && item->CacheItemData(entity, parent);
}

// Searches the cached list alone, in use or not. A code of -1 finds the first item without an
// entity.
Ref<UECachedItem> UECachedItemMan::GetCachedItem(int64_t dataCode) const {
    for (const Ref<UECachedItem>& item : mCachedLst) {
        if (item->GetDataCode() == dataCode)
            return item;
    }
    return nullptr;
}

bool UECachedItemMan::HasCachedItemInGameStay() const {
    return std::any_of(mCachedLst.begin(), mCachedLst.end(), [](const auto& item) { return item->IsGameStay(); });
}

// An item that is already on the cached list would find itself here and lose its game stay, so
// this belongs before filing.
void UECachedItemMan::SetSceneStayIfHasGameStay(const Ref<UECachedItem>& item) const {
    if (item->IsGameStay() && HasCachedItemInGameStay())
        item->Entity()->StayType = ASSET_STAY_TYPE::SCENE_LIEF;
}

Ref<UECachedItem> UECachedItemMan::GetItemFromPool() {
    return mItemPoolLst.empty() ? New<UECachedItem>() : TakeFirst(mItemPoolLst);
}

void UECachedItemMan::Update(float deltime) {
    mBeginLoadTime += deltime;
    ForEachItem(UEEntity::kPrefetchSteps, [deltime](UECachedItem& item) { item.Update(deltime); });
    if (mBeginLoadTime < DELTA_CREATE_TIME)
        return;
    // Set to zero rather than reduced, so a long frame does not earn several loads. With frames of
    // 0.04 s the sum reaches 0.12 in the third, which may start one load.
    mBeginLoadTime = 0;
    bool mayStart = RequiredDeferredLoading;
    // Once one Load answers true, mayStart stays false and the remaining items are passed over.
    ForEachItem(0, [&](UECachedItem& item) { mayStart = mayStart && !item.Load(); });
}

void UECachedItemMan::LateUpdate(bool releaseitem) {
    ForEachItem(
        UEEntity::kLatePrefetchSteps, [](UECachedItem& item) { item.LateUpdate(); }, true);
    // Walks backwards because SetAside removes the item at i. Of five items that are all idle long
    // enough, those at 4 and 3 go, and then the count of 3 ends the loop.
    for (int i = mCachedLst.Count() - 1; releaseitem && i >= 0 && mCachedLst.Count() > MIN_RELEASE_COUNT; --i) {
        if (mCachedLst[i]->CanReleaseByTime())
            SetAside(mCachedLst[i]);
    }
}

// Taken by value: LateUpdate passes an element of mCachedLst, and that reference would not survive
// the erase in TakeOff.
void UECachedItemMan::SetAside(Ref<UECachedItem> item) {
    item->ReleaseAccess();
    TakeOff(mCachedLst, item);
    mReleaseLst.Add(item);
}

// The item leaves its list before its entity is released, so nothing that the release sets off can
// find it there. An item that has already left is ignored, which keeps it from becoming a spare
// twice.
void UECachedItemMan::Retire(Items& items, const Ref<UECachedItem>& item) {
    if (!TakeOff(items, item))
        return;
    item->ReleaseItem();
    mItemPoolLst.Add(item);
}

bool UECachedItemMan::TakeOff(Items& items, const Ref<UECachedItem>& item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return false;
    mItemsHeld.Removed(*found);
    items.erase(found);
    return true;
}

// The list must not be empty.
Ref<UECachedItem> UECachedItemMan::TakeFirst(Items& items) {
    mItemsHeld.Removed(items[0]);
    return items.TakeAt(0);
}

void UECachedItemMan::TakeAllOff(Items& items) {
    for (const Ref<UECachedItem>& item : items)
        mItemsHeld.Removed(item);
    items.Clear();
}

int UECachedItemMan::CleaningupUnuseItemData(int totalcount) {
    // Walks a copy, since SetAside changes the list. With a budget of 5 and two releasable items,
    // both are set aside and 3 is answered.
    for (const Ref<UECachedItem>& item : Items(mCachedLst)) {
        if (totalcount > 0 && item->CanRelease()) {
            SetAside(item);
            --totalcount;
        }
    }
    return totalcount;
}

bool UECachedItemMan::ReleaseItemData(bool releaseall) {
    if (mReleaseLst.empty())
        return false;
    // Items in use count here too. With a keep count of 4, three waiting items are left alone, and
    // a fourth lets the last idle one go.
    if (!releaseall && mReleaseLst.Count() < mMaxSingleCachedCount)
        return true;
    for (const Ref<UECachedItem>& item : LastToFirst(mReleaseLst)) {
        if (!item->CanRelease())
            continue;
        Retire(mReleaseLst, item);
        if (!releaseall)
            return true;
    }
    return false;
}

int UECachedItemMan::OnLeaveScene() {
    int kept = 0;
    for (const Ref<UECachedItem>& item : LastToFirst(mCachedLst)) {
        // Here the entity is already released, and the item is dropped without becoming a spare.
        if (item->OnLeaveScene())
            TakeOff(mCachedLst, item);
        else if (item->InUse || item->IsGameStay() || (!item->IsSceneStay() && kept < mMaxSingleCachedCount))
            ++kept;
        else
            Retire(mCachedLst, item);
    }
    ReleaseItemData(true);
    return kept;
}

int UECachedItemMan::CleaningUpMemory(bool CleanAll) {
    for (const Ref<UECachedItem>& item : LastToFirst(mCachedLst)) {
        // InUse is tested separately because CanRelease also passes an empty item that is marked
        // in use. CleanAll takes game-stay items from the cached list, while the release list
        // below still spares them.
        if (!item->InUse && (CleanAll || item->CanRelease()))
            Retire(mCachedLst, item);
    }
    ReleaseItemData(true);
    return mCachedLst.Count();
}

void UECachedItemMan::Release() {
    // Entities go first, while the lists still hold their items. Taking the items off through
    // TakeAllOff keeps them alive for an outer pass when an entity's tick leads here.
    ForEachItem(0, [](UECachedItem& item) { item.ReleaseItem(); });
    TakeAllOff(mCachedLst);
    TakeAllOff(mReleaseLst);
    TakeAllOff(mItemPoolLst);
}

int UECachedItemMan::SortByTime(const Ref<UECachedItemMan>& left, const Ref<UECachedItemMan>& right) {
    return (left->AccessTime > right->AccessTime) - (left->AccessTime < right->AccessTime);
}

std::string UECachedItemMan::GetDebugInfo() {
    if (GetTotalCount() == 0)
        return {};
    return fmt::format("{} totalcount: {} cachedcount: {} releasecount: {}\n", DataName, GetTotalCount(),
                       mCachedLst.Count(), mReleaseLst.Count());
}

void UECachedItemMan::SaveItems(const Ref<UETextFile>& file) const {
    if (!file)
        return;
    WriteItems(*file, "cached", mCachedLst);
    file->WriteLine("\n");
    WriteItems(*file, "release", mReleaseLst);
}

} // namespace RUDavado
