/*
 * Carries one pool slot through the life of its entity: the entity is put in and its load started,
 * handed out, taken back, ticked and finally released. InUse tells whether the entity is out,
 * while CachedTime and the stay type decide when an idle one may go. Each exchange of the entity
 * passes through TakeEntity, which reports the old one to a hold shared by all slots, so that
 * passes can use entities without counting them.
 */
#include "resource/UECachedItem.h"

#include "core/UELogMan.h"
#include "resource/ResourceSupport.h"

namespace RUDavado {

int64_t UECachedItem::GetDataCode() const {
    return mData ? int64_t{mData->GUID()} : -1;
}

bool UECachedItem::IsEntityID(uint32_t id) const {
    return mData && mData->GUID() == id;
}

WalkHold<UEEntity>& UECachedItem::EntitiesLetGo() {
    static WalkHold<UEEntity> held;
    return held;
}

Ref<UEEntity> UECachedItem::TakeEntity(Ref<UEEntity> next) {
    // Reported while mData still counts the old entity, so that a pass under way can keep it.
    EntitiesLetGo().Removed(mData);
    return std::exchange(mData, std::move(next));
}

void UECachedItem::SetData(const Ref<UEEntity>& entity) {
    TakeEntity(entity);
}

void UECachedItem::StartEntity(const Ref<UEEntity>& entity, const UEEntityParam& param) {
    TakeEntity(entity);
    entity->PathName(param.PathName);
    entity->Priority(param.Priority);
    entity->AsyncType(param.AsyncType);
    entity->StayType = param.StayType;
    entity->OnLoadResource = param.OnLoadResource;
    entity->LoadType = param.LoadType;
    entity->Layer(param.Layer);
    entity->SetPlayState(param.PlayState);

    // A waiting entity counts as in use though no load has begun; Load starts it later. If the
    // load cannot start, NonReusable keeps the slot from handing out the destroyed entity.
    InUse = param.LoadType == UEENTITY_LOAD_TYPE::WAITING || entity->Load();
    NonReusable = param.NonReusable || !InUse;
    if (InUse)
        ++mLastAccess;
    else
        entity->Destroy();
}

bool UECachedItem::TouchItemData(const UEEntityParam& param) {
    if (InUse || !mData || NonReusable)
        return false;
    InUse = true;
    // The extra reference keeps the entity alive through Begin, even if that makes the slot let go
    // of it.
    Ref(mData)->Begin(param);
    return true;
}

bool UECachedItem::CacheItemData(int64_t usemask, const Handle<Transform>& parent) {
    if (!InUse || !mData || GetDataCode() != usemask)
        return false;
    InUse = false;
    CachedTime = RealTimeNow();
    Ref(mData)->Reset(parent);
    return true;
}

bool UECachedItem::CacheItemData(const Ref<UEEntity>& entity, const Handle<Transform>& parent) {
    if (!entity || entity != mData || !CacheItemData(entity->GUID(), parent))
        return false;
    // Reset may have emptied the slot, so mData is tested again.
    if (mData && mData->LoadingFailed()) {
        UELogMan::LogMsg(fmt::format("CacheItemData destroy entity: {} because load error: {}", mData->PathName(),
                                     EnumName(mData->LoadType)));
        UEMonoHelperUtil::AddUEEntityClass(TakeEntity());
    }
    return true;
}

bool UECachedItem::Load() {
    // An entity that was destroyed because its load could not start also says that it waits.
    if (!mData || mData->LoadType != UEENTITY_LOAD_TYPE::WAITING || mData->PathName().empty())
        return false;
    // Set first, so that a nested call finds nothing left to start.
    mData->LoadType = UEENTITY_LOAD_TYPE::LOADING;
    Ref(mData)->Load();
    return true;
}

void UECachedItem::Update(float deltime) {
    // The entity's own flag decides here, not the slot's.
    if (mData && mData->InUse)
        mData->Update(deltime);
}

void UECachedItem::LateUpdate() {
    if (mData && mData->InUse)
        mData->LateUpdate();
}

bool UECachedItem::CanRelease() const {
    return !mData || (!InUse && !IsGameStay());
}

bool UECachedItem::CanReleaseByTime() const {
    return CanRelease() && RealTimeNow() - CachedTime >= MAX_RELEASE_ITEM_TIME;
}

bool UECachedItem::CanReleaseInLoading(ASSET_STAY_TYPE staytype) {
    return staytype == ASSET_STAY_TYPE::USE_LIFE || staytype == ASSET_STAY_TYPE::SCENE_LIEF;
}

// An empty slot counts as scene stay, so that leaving the scene retires an idle one instead of
// keeping it.
bool UECachedItem::IsSceneStay() const {
    return !mData || mData->StayType == ASSET_STAY_TYPE::SCENE_LIEF;
}

bool UECachedItem::IsGameStay() const {
    return mData && mData->StayType == ASSET_STAY_TYPE::GAME_LIFE;
}

bool UECachedItem::OnLeaveScene() {
    if (InUse || !mData || !CanReleaseInLoading(mData->StayType))
        return false;
    ReleaseItem();
    return true;
}

void UECachedItem::ReleaseItem() {
    InUse = false;
    mLastAccess = 0;
    CachedTime = 0;
    UEMonoHelperUtil::AddUEEntityClass(TakeEntity());
}

int UECachedItem::SortByNum(const Ref<UECachedItem>& left, const Ref<UECachedItem>& right) {
    return (left->mLastAccess > right->mLastAccess) - (left->mLastAccess < right->mLastAccess);
}

} // namespace RUDavado
