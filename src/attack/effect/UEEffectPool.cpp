/*
 * Finds or makes effects by template and parks them again. A load runs in three steps: `Prepare`
 * fills in the pool's own fields of the request and finds the template's list, the list supplies
 * an item, and `Settle` checks it, brings it to the requested level and trims the pool when it is
 * full. The way back goes by template name and id through `CacheEffect`. The static helpers answer
 * null or false when the engine root is not running.
 */
#include "attack/effect/UEEffectPool.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "files/UETextFile.h"
#include "host/object/Scene.h"
#include "render/UERenderLayerDef.h"

namespace RUDavado {
namespace {

constexpr int kMaxCachedEffects = 400;
constexpr int kMaxEffectsPerTemplate = 20;

} // namespace

UEEffectPool::UEEffectPool() : UEPool(RUDavadoFileUtil::EffectPoolName) {
    mEffectLvArray.fill(EffectLV::NONE);
    MaxCachedCount = kMaxCachedEffects;
}

Ref<UEEffectPool> UEEffectPool::Current() {
    return RUDavadoRoot::IsRunning() ? RUDavadoRoot::EffectPool() : nullptr;
}

Handle<Transform> UEEffectPool::CurrentHolder() {
    const Ref<UEEffectPool> pool = Current();
    return pool ? pool->Holder() : nullptr;
}

Handle<Transform> UEEffectPool::Holder() const {
    return PoolManObj ? PoolManObj->GetTransform() : nullptr;
}

bool UEEffectPool::GiveBack(const Ref<UEEffect>& effect) {
    const Ref<UEEffectPool> pool = Current();
    return effect && pool && pool->CacheEffect(effect->PathName(), effect->GUID());
}

Ref<UEEffect> UEEffectPool::LoadEffect(const UEEntityParam& param) {
    return LoadEffect<UEEffect>(param);
}

Ref<UECachedItemMan> UEEffectPool::Prepare(UEEntityParam& param) {
    if (DebugNoEffect || param.PathName.empty())
        return nullptr;
    // These overwrite whatever the caller set; `param` is the loader's own copy, so the caller's
    // request stays as it was.
    param.Visible = true;
    param.Layer = UERenderLayerDef::RL_EFFECT;
    param.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
    param.IsMaxCount = IsCachedItemFull();

    Ref<UECachedItemMan> items = GetCachedItemMan(param.PathName);
    if (!items) {
        items = New<UECachedItemMan>(param.PathName, MaxSingleLeaveCount);
        items->MaxSingleItem = kMaxEffectsPerTemplate;
        mCachedItemLst.Add(items);
    }
    return items;
}

// Stores the requested level in the effect, and restarts its setting only if that differs from the
// old one: an effect last used at `LESS` and now asked for at `NORMAL` goes through `InitSetting`,
// one already at `NORMAL` does not.
Ref<UEEffect> UEEffectPool::Settle(const UECachedItemMan& items, const Ref<UEEffect>& effect,
                                   const UEEntityParam& param) {
    if (!effect || !items.GetItemByEntityID<UEEffect>(effect->GUID()))
        return nullptr;
    // A new effect has not been through `Begin`, which takes the level.
    if (std::exchange(effect->EffectLv, param.Lv) != param.Lv)
        effect->InitSetting();
    if (param.HangInPool)
        effect->Parent(Holder());
    // `IsCachedItemFull` reads this stored count, so it must be refreshed first. With a limit of
    // 400, a count of 399 passes and 400 starts the cleanup.
    CachedCount = GetCount();
    if (IsCachedItemFull())
        CleaningUpPoolSize();
    return effect;
}

bool UEEffectPool::CacheEffect(const std::string& pathname, int64_t usemask) {
    // Id 0 stands for no effect and skips the lookup.
    const Ref<UECachedItemMan> items = usemask != 0 ? GetCachedItemMan(pathname) : nullptr;
    return items && items->CacheItemData(usemask, Holder());
}

void UEEffectPool::PreCacheEffect(const std::string& pathname, LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {
    if (IsEffectCached(pathname))
        return;
    UEEntityParam request(pathname);
    request.Priority = priority;
    request.StayType = staytype;
    // The effect is handed out and returned at once, which leaves it idle in the list for a later
    // load. A refused load leaves nothing to return.
    if (const Ref<UEEffect> effect = LoadEffect(request))
        CacheEffect(pathname, effect->GUID());
}

bool UEEffectPool::IsEffectCached(const std::string& pathname) const {
    const Ref<UECachedItemMan> items = GetCachedItemMan(pathname);
    return items && items->GetItemData<UEEffect>();
}

void UEEffectPool::SetEffectParentToEffectPool(uint32_t usemask) {
    if (const Ref<UEEffect> effect = As<UEEffect>(GetEntityByEntityID(usemask)))
        effect->SetEffectParentToEffectPool(Holder());
}

void UEEffectPool::SetEffectAndSoundLv(int type, EffectLV level) {
    // The array has one slot for each entity type, so the range test also guards the index.
    if (type >= 0 && type < kEntityTypes)
        mEffectLvArray[type] = level;
}

EffectLV UEEffectPool::GetEffectAndSoundLv(int type) const {
    return type >= 0 && type < kEntityTypes ? mEffectLvArray[type] : EffectLV::NORMAL;
}

void UEEffectPool::LateUpdate() {
    TickEach([](UECachedItemMan& items) { items.LateUpdate(true); });
}

bool UEEffectPool::IsCachedItemFull() {
    return CachedCount >= MaxCachedCount;
}

std::string UEEffectPool::GetDebugInfo() {
    return "Effect pool: \n" + UEPool::GetDebugInfo();
}

void UEEffectPool::SavePool() {
    const Ref<UETextFile> file = New<UETextFile>();
    if (!file->Open("effect.txt", OPEN_MODE::OPEN_WRITE_CREATE))
        return;
    int index = 0;
    for (const Ref<UECachedItemMan>& items : Snapshot()) {
        file->WriteLine(fmt::format("id: {}---{}", index++, items->DataName));
        items->SaveItems(file);
    }
    file->WriteLine(fmt::format("total count: {}", GetTotalCount()));
    file->Close();
}

} // namespace RUDavado
