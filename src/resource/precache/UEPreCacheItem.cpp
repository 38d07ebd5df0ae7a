/*
 * Preloads one asset through the resource manager and tells the owning list when it is in.
 * `BeginCache` makes the request, and either `OnCacheLoaded` or `OnModelFinished` ends it through
 * `Finish`. `mAwaited` ties the entry to the owner's count: it is set only when the entry is still
 * pending as `BeginCache` returns, and cleared by the first finish or a reset.
 */
#include "resource/precache/UEPreCacheItem.h"

#include "client/RUDavadoRoot.h"
#include "files/RUDavadoFileUtil.h"
#include "resource/UEResourceMan.h"
#include "resource/precache/UEScnPreCacheMan.h"

namespace RUDavado {

UEPreCacheItem::UEPreCacheItem(const std::string& path, PRECACHETYPE type, ASSET_STAY_TYPE staytype,
                               LOADPRIORITY priority)
    : PathName(path), PreCacheType(type), StayType(staytype), Priority(priority) {}

bool UEPreCacheItem::BeginCache() {
    // An entry without a name is marked failed yet cached, so that it does not hold up the report.
    if (PathName.empty()) {
        State = PRE_CACHE_STATE::FAILED;
        Cached = true;
        return true;
    }
    // Must come before the state changes: a new entry is still `INIT_DATA`, which tells
    // `OnLeaveScene` that there is no callback to withdraw.
    Reset();
    State = PRE_CACHE_STATE::LOADING;
    const bool pending = IsModelData() || RUDavadoRoot::ResMgr()->PreloadAsset(
                                              PathName, {this, &UEPreCacheItem::OnCacheLoaded}, Priority, StayType);
    // `mAwaited` is still false here, so finishing does not count the owner down. The callback
    // stays registered, and its later `Finish` does not count either.
    if (PreCacheType == PRECACHETYPE::UNBLOCK)
        Finish();
    // An asset that is loaded already, or unknown, has been answered by now.
    mAwaited = pending && !Cached;
    return !mAwaited;
}

void UEPreCacheItem::OnCacheLoaded(const std::string& name, const Ref<Object>& obj) {
    RUDavadoRoot::ResMgr()->ReleaseAsset(name, false);
    Finish();
}

void UEPreCacheItem::OnModelFinished() {
    Finish();
}

void UEPreCacheItem::Finish() {
    State = PRE_CACHE_STATE::LOADED;
    Cached = true;
    // The parent is held weakly, so it may be gone. Clearing `mAwaited` in the same step keeps a
    // second finish from counting down twice.
    const Ref<UEScnPreCacheMan> owner = ScnParent;
    if (std::exchange(mAwaited, false) && owner)
        owner->DecCount();
}

void UEPreCacheItem::Reset() {
    Cached = false;
    mAwaited = false;
    OnLeaveScene();
}

void UEPreCacheItem::OnLeaveScene() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (resources && !IsModelData() && State != PRE_CACHE_STATE::INIT_DATA)
        resources->ReleaseAssetCallback(PathName, {this, &UEPreCacheItem::OnCacheLoaded});
}

bool UEPreCacheItem::IsModelData() const {
    return PathName.ends_with(RUDavadoFileUtil::ModExt);
}

} // namespace RUDavado
