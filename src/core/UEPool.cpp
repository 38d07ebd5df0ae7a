/*
 * Runs a list of item managers, each looked up by its `DataName`, and passes frame ticks, scene
 * changes and memory clean-up on to them. `Update` ticks the managers and then lets a timer
 * release unused items. `CachedCount` is a stored total that the clean-up methods recompute or
 * reduce, while `GetCount` asks the managers afresh. Loops that make managers release items walk a
 * `Snapshot`, so the real list can change meanwhile.
 */
#include "core/UEPool.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "entity/UEEntity.h"
#include "host/object/Scene.h"
#include "host/system/Application.h"
#include "resource/UECachedItemMan.h"

namespace RUDavado {

UEPool::UEPool(const std::string& poolname) : PoolManObj(UEGameObjectUtil::NewGameObject(poolname)) {
    // Lets the pool's root object outlive scene loads, which applies only during play.
    if (Application::IsPlaying())
        UEGameObjectUtil::DontDestroyOnLoad(PoolManObj);
}

UEPool::~UEPool() = default;

void UEPool::SetCachedLevelByMemory(MEMORY_LEVEL level) {
    // Set before the branch, so both memory profiles share it.
    CleanupCount = 50;
    if (RUDavadoRoot::IsLowMemoryIphone()) {
        UseLowMemoryLimits();
        return;
    }
    MaxCachedCount = 400;
    MaxSingleLeaveCount = 5;
    ReleaseDelayTime = 10;
}

void UEPool::UseLowMemoryLimits() {
    MaxCachedCount = 0;
    MaxSingleLeaveCount = 0;
    ReleaseDelayTime = 0.5f;
}

void UEPool::Update(float deltime) {
    TickEach([deltime](UECachedItemMan& items) { items.Update(deltime); });
    ReleaseUnUseItemByTime();
}

void UEPool::LateUpdate() {
    TickEach([](UECachedItemMan& items) { items.LateUpdate(false); });
}

void UEPool::ReleaseUnUseItemByTime() {
    const auto now = static_cast<float>(Time::RealSeconds());
    // Zero means that the clock has not started. With a delay of 10, a first call at 100 s only
    // stores the time, one at 109 s does nothing, and one at 110 s releases and restarts the wait.
    if (mDestroyTime == 0)
        mDestroyTime = now;
    if (now - mDestroyTime < ReleaseDelayTime)
        return;
    mDestroyTime = now;
    for (const Ref<UECachedItemMan>& items : Snapshot()) {
        // The first manager to answer true ends the round, and the others wait for a later
        // interval.
        if (items->ReleaseItemData(false))
            return;
    }
}

void UEPool::OnLeaveScene() {
    int kept = 0;
    for (List<Ref<UECachedItemMan>> remaining = Snapshot(); !remaining.empty();) {
        // Walks from the back of a separate list, so removing a manager from `mCachedItemLst` does
        // not disturb the loop. The local reference keeps the manager alive past its removal.
        const Ref<UECachedItemMan> items = remaining.TakeLast();
        kept += items->OnLeaveScene();
        if (items->GetTotalCount() == 0)
            mCachedItemLst.Remove(items);
    }
    CachedCount = kept;
}

void UEPool::CleaningUpMemory(bool CleanAll) {
    int kept = 0;
    for (const Ref<UECachedItemMan>& items : Snapshot())
        kept += items->CleaningUpMemory(CleanAll);
    CachedCount = kept;
}

bool UEPool::CleaningUpPoolSize() {
    // Decides who spends the clean-up budget first; managers that compare equal keep their order.
    std::stable_sort(mCachedItemLst.begin(), mCachedItemLst.end(),
                     [](const auto& left, const auto& right) { return UECachedItemMan::SortByTime(left, right) < 0; });
    int remaining = CleanupCount;
    for (const Ref<UECachedItemMan>& items : Snapshot()) {
        // Each manager gets what the previous one left of the budget. If 50 shrinks to 30 and then
        // to 12 with no manager left, `CachedCount` drops by 38.
        remaining = items->CleaningupUnuseItemData(remaining);
        if (remaining < 1)
            break;
    }
    CachedCount -= CleanupCount - remaining;
    return false;
}

void UEPool::RemoveEmptyCache() {
    mCachedItemLst.RemoveAll([](const Ref<UECachedItemMan>& items) { return items->GetTotalCount() == 0; });
}

void UEPool::ReleaseInfo() {
    CachedCount = 0;
    for (const Ref<UECachedItemMan>& items : Snapshot())
        items->Release();
    mCachedItemLst.Clear();
}

void UEPool::Destroy() {
    // The managers release their items while the root object still exists.
    ReleaseInfo();
    UEGameObjectUtil::Destroy(PoolManObj);
    PoolManObj.Reset();
}

Ref<UEEntity> UEPool::GetEntityByEntityID(uint32_t id) {
    // Id 0 stands for no entity and skips the search. The count is read again at each step.
    for (int i = 0; id != 0 && i < mCachedItemLst.Count(); ++i) {
        if (Ref<UEEntity> entity = mCachedItemLst[i]->GetItemByEntityID<UEEntity>(id))
            return entity;
    }
    return nullptr;
}

Ref<UECachedItemMan> UEPool::GetCachedItemMan(const std::string& name) const {
    for (const Ref<UECachedItemMan>& items : mCachedItemLst) {
        if (items->DataName == name)
            return items;
    }
    return nullptr;
}

int UEPool::GetCount() const {
    int count = 0;
    for (const Ref<UECachedItemMan>& items : mCachedItemLst)
        count += items->GetCachedCount();
    return count;
}

int UEPool::GetTotalCount() const {
    int count = 0;
    for (const Ref<UECachedItemMan>& items : mCachedItemLst)
        count += items->GetTotalCount();
    return count;
}

bool UEPool::IsCachedItemFull() {
    return false;
}

std::string UEPool::GetDebugInfo() {
    const int total = GetTotalCount();
    const int cached = GetCount();
    // The release count is what is not cached: 12 in total with 5 cached gives 7.
    std::string text = fmt::format("total count: {} cachedcount: {} releasecount: {}\n", total, cached, total - cached);
    for (const Ref<UECachedItemMan>& items : Snapshot())
        text += items->GetDebugInfo();
    return text;
}

void UEPool::SavePool() {}

} // namespace RUDavado
