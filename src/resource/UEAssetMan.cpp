/*
 * Keeps the loaded assets' records and the open bundles filed by name, beside tables for those
 * still loading, and lets them go again. A synchronous load answers from a filed record; failing
 * that, it gets the asset's bundle from the parent, loads from it, and files the record and the
 * bundle. References are counted on the records and given back by asset name. Records that
 * `CanRelease` gives up are emptied and wait in a cache list, from which the next new asset takes
 * its record. Bundles are closed one per `Update`, or together when a scene is left.
 */
#include "resource/UEAssetMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/object/Asset.h"
#include "resource/ResourceSupport.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/queue/UEAssetLoadingMan.h"
#include "resource/queue/UEBundleLoadingMan.h"

namespace RUDavado {
namespace {

// Both `HoldBundle` and `ReleaseHold` need the same id for a bundle, so it is derived from the
// name and need not be stored. It holds for one run of the process only.
int HolderIdOf(const std::string& bundlename) {
    return static_cast<int>(std::hash<std::string>()(bundlename));
}

// Without a resource manager or a loading queue the answer is false, so `UnLoadBundle` may go on.
bool IsAnyAssetLoading() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    return resources && resources->AssetLoadingMan() && resources->AssetLoadingMan()->HasAssetsLoading();
}

} // namespace

UEAssetMan::UEAssetMan(const Ref<UEDLCMan>& parent) : mParent(parent) {}

bool UEAssetMan::GetAsset(const std::string& name, const AssetCallback& callback, ASSET_STAY_TYPE staytype,
                          LOADPRIORITY priority, LOAD_ASYNC async) {
    return false;
}

void UEAssetMan::Release() {
    for (BundleTable* table : {&mDicLoadingBundle, &mDicBundle}) {
        // Each table is emptied before its contents are released, so code reached from a release
        // finds no half-released entry and cannot disturb the walk. The old contents live until
        // the loop ends.
        for (const auto& [name, bundle] : std::exchange(*table, {}))
            bundle->Release(true);
    }
    for (AssetTable* table : {&mDicLoadingAsset, &mDicAsset}) {
        for (const auto& [name, record] : std::exchange(*table, {}))
            record->Release();
    }
    mLstCachedAsset.clear();
    // Comes last, when the records have dropped their objects, so that these can count as unused.
    UEAsset::UnLoadUnUsedAssets();
}

// A non-null answer carries one counted reference, which the caller gives back through
// `ReleaseAssetReference` under the same name.
Ref<Object> UEAssetMan::LoadAssetSynchronous(const std::string& name, ASSET_STAY_TYPE staytype) {
    if (name.empty())
        return nullptr;
    if (HasAssetLoaded(name))
        return GetLoadedAsset(name)->GetAsset(true);
    const Ref<UEBundle> bundle = GetBundle(name);
    if (!bundle) {
        UELogMan::LogError("LoadAssetSynchronous of get bundle error: " + name);
        return nullptr;
    }

    const std::string names = fmt::format("bundlename: {} assetname: {}", bundle->BundleName, name);
    const Ref<UEAsset> record = LoadRecordNow(name, bundle);
    if (!record) {
        UELogMan::LogError("LoadAssetSynchronous of get asset from bundle error! " + names);
        return nullptr;
    }
    record->SetStayType(staytype);
    // Null when the data did not parse; then no reference is counted either.
    const Ref<Object> obj = record->GetAsset(true);
    // The bundle was still filed as loading when this call loaded from it, so the bundle queue is
    // told that it is loaded.
    if (InLoadingBundle(bundle->BundleName)) {
        RUDavadoRoot::ResMgrImp()->BundleLoadingMan()->SetBundleLoaded(bundle->BundleName);
        UELogMan::LogMsg("LoadAssetSynchronous of get bundle error: is bundle in loading! " + names);
    }
    return obj;
}

Ref<UEAsset> UEAssetMan::LoadRecordNow(const std::string& name, const Ref<UEBundle>& bundle) {
    const Ref<UEAsset> record = AddAsset(name, bundle->LoadAsset(name));
    // Also without the asset, or a bundle that was opened for it would never be closed.
    AddLoadedBundle(bundle);
    // `SetStayType` only raises, so the record ends with the greatest of the types set by its
    // data, its bundle and the caller, in whatever order they come.
    if (record)
        record->SetStayType(bundle->StayType);
    return record;
}

// A reference is counted only when there is a callback to receive the object. The record is not
// used after the callback, which may cause it to be recycled.
void UEAssetMan::AnswerFromRecord(const std::string& name, UEAsset& record, const AssetCallback& callback,
                                  ASSET_STAY_TYPE staytype) {
    record.SetStayType(staytype);
    if (callback)
        callback(name, record.GetAsset(true));
}

bool UEAssetMan::ReleaseAssetCallback(const std::string& name, const AssetCallback& func) {
    return false;
}

bool UEAssetMan::PreloadBundleAssets(const std::string& name, ASSET_STAY_TYPE staytype,
                                     const Ref<UEBundlePretreatment>& pretreatment, const Ref<UEBundle>& bundle) {
    return true;
}

bool UEAssetMan::HasAssetLoaded(const std::string& name) const {
    return mDicAsset.Contains(name);
}

Ref<UEAsset> UEAssetMan::AddAsset(const std::string& name, const Ref<HostObject>& obj) {
    if (!obj)
        return nullptr;
    // The first record under a name stays, with its references; the new object is not taken over.
    if (const Ref<UEAsset> existing = GetLoadedAsset(name))
        return existing;
    const Ref<UEAsset> record = GetUEAssetFromCache(name);
    // The name must already be on the record, since `SetAsset` chooses the parser by its ending.
    record->SetAsset(obj);
    mDicAsset.Set(name, record);
    return record;
}

void UEAssetMan::ReleaseBundleReference(const std::string& name, int hashcode) {}

void UEAssetMan::ReleaseAsset(bool force, bool unload) {
    // Names are gathered first and copied, because `Recycle` removes entries, and with an entry go
    // its name's bytes and the walk's place.
    List<std::string> releasable;
    for (const auto& [name, record] : mDicAsset) {
        if (record->CanRelease(force))
            releasable.Add(std::string(name));
    }
    for (const std::string& name : releasable)
        Recycle(name);
}

// The record leaves the table before it is emptied, so no look-up finds a cleared one. Its count
// returns to 0 whatever it was.
void UEAssetMan::Recycle(const std::string& name) {
    const Ref<UEAsset> record = GetLoadedAsset(name);
    if (!record)
        return;
    mDicAsset.Remove(name);
    record->Release();
    mLstCachedAsset.push_back(record);
}

void UEAssetMan::OnLeaveScene(bool skip, bool unload) {
    if (skip)
        return;
    // Forced, so no idle time is waited for, and records of type `SCENE_LIEF` go even while
    // referenced. Those of type `GAME_LIFE` stay.
    ReleaseAsset(true, unload);
    for (const Ref<UEBundle>& bundle : mDicBundle.Values()) {
        if (bundle->CanUnLoad()) {
            bundle->UnloadBundle(false);
            mDicBundle.Remove(bundle->BundleName);
        }
    }
    if (unload)
        UEAsset::UnLoadUnUsedAssets();
}

void UEAssetMan::Update() {
    UnLoadBundle();
}

void UEAssetMan::ReleaseInLoadBundleError(const Ref<UEBundle>& bundle) {
    if (!bundle)
        return;
    bundle->Release(true);
    mDicLoadingBundle.Remove(bundle->BundleName);
}

// Closes at most one bundle per call, which spreads the work: three that can be unloaded take
// three calls. Nothing is closed while an asset is loading.
void UEAssetMan::UnLoadBundle() {
    if (IsAnyAssetLoading())
        return;
    Ref<UEBundle> longestIdle;
    for (const auto& [name, bundle] : mDicBundle) {
        // On a tie the bundle met first is kept.
        if (bundle->CanUnLoad() && (!longestIdle || UEBundle::SortByTime(bundle, longestIdle) < 0))
            longestIdle = bundle;
    }
    if (longestIdle) {
        mDicBundle.Remove(longestIdle->BundleName);
        longestIdle->UnloadBundle(false);
    }
}

// Answers a bundle whether or not it is open; `GetLoadedBundle` looks only among the filed ones.
Ref<UEBundle> UEAssetMan::GetBundle(const std::string& assetname) const {
    return assetname.empty() ? nullptr : mParent->GetBundleByAssetName(assetname);
}

Ref<UEBundle> UEAssetMan::GetBundleByBundleName(const std::string& bundlename) const {
    return bundlename.empty() ? nullptr : mParent->GetBundleByBundleName(bundlename);
}

Ref<UEBundle> UEAssetMan::GetLoadedBundle(const std::string& bundlename) const {
    return mDicBundle.ValueOr(bundlename);
}

Ref<UEBundle> UEAssetMan::GetLoadingBundle(const std::string& bundlename) const {
    return mDicLoadingBundle.ValueOr(bundlename);
}

Ref<UEAsset> UEAssetMan::GetLoadedAsset(const std::string& assetname) const {
    return mDicAsset.ValueOr(assetname);
}

Ref<UEAsset> UEAssetMan::GetLoadingAsset(const std::string& assetname) const {
    return mDicLoadingAsset.ValueOr(assetname);
}

bool UEAssetMan::InLoadedDic(const std::string& bundlename) const {
    return mDicBundle.Contains(bundlename);
}

bool UEAssetMan::InLoadingBundle(const std::string& bundlename) const {
    return mDicLoadingBundle.Contains(bundlename);
}

bool UEAssetMan::HasAssetInLoadedDic(const std::string& assetname) const {
    return mDicAsset.Contains(assetname);
}

Ref<UEBundle> UEAssetMan::GetLoadedBundleByAssetName(const std::string& assetname) const {
    const Ref<UEBundle> bundle = GetBundle(assetname);
    return bundle && InLoadedDic(bundle->BundleName) ? bundle : nullptr;
}

// Asks each loading bundle in turn and answers the first that has the asset, so the cost grows
// with their number.
Ref<UEBundle> UEAssetMan::GetLoadingBundleByAssetName(const std::string& assetname) const {
    for (const auto& [name, bundle] : mDicLoadingBundle) {
        if (bundle->HasAsset(assetname))
            return bundle;
    }
    return nullptr;
}

// May be called again for the same bundle: one already filed stays as it is, and one that is not
// open is passed over.
void UEAssetMan::AddLoadedBundle(const Ref<UEBundle>& bundle) {
    if (bundle && bundle->IsLoaded())
        mDicBundle.TryAdd(bundle->BundleName, bundle);
}

void UEAssetMan::AddLoadingBundle(const std::string& bundlename) {
    const Ref<UEBundle> bundle = GetBundleByBundleName(bundlename);
    if (bundle && !mDicLoadingBundle.TryAdd(bundlename, bundle))
        UELogMan::LogError("add loading bundle double: " + bundlename);
}

// Takes the record that has waited longest. `Release` cleared its name and object, so it needs
// only the new name.
Ref<UEAsset> UEAssetMan::GetUEAssetFromCache(const std::string& name) {
    if (mLstCachedAsset.empty())
        return New<UEAsset>(name, nullptr);
    const Ref<UEAsset> record = mLstCachedAsset.front();
    mLstCachedAsset.pop_front();
    record->AssetName = name;
    return record;
}

bool UEAssetMan::ReleaseAssetReference(const std::string& name, bool removeindic) {
    UEAsset* record = mDicAsset.Find(name);
    if (!record)
        return false;
    record->ReleaseAssetReference();
    // Recycles without asking `CanRelease`. A record with three references drops to two above,
    // then to 0 here, and is emptied. `record` must not be used after this.
    if (removeindic)
        Recycle(name);
    return true;
}

// A hold is a reference that the bundle counts under its own name instead of an asset's;
// `ReleaseHold` gives it back. Here the bundle must not be null.
void UEAssetMan::HoldBundle(const Ref<UEBundle>& bundle) {
    AddLoadedBundle(bundle);
    bundle->AddAssetReference(bundle->BundleName, HolderIdOf(bundle->BundleName));
}

void UEAssetMan::ReleaseHold(const Ref<UEBundle>& bundle) {
    bundle->ReleaseAssetReference(bundle->BundleName, HolderIdOf(bundle->BundleName));
}

// Closes the bundle without asking `CanUnLoad`, after giving back the hold from `HoldBundle`.
void UEAssetMan::UnloadBundle(const std::string& bundlename, bool allasset) {
    const Ref<UEBundle> bundle = GetLoadedBundle(bundlename);
    if (!bundle)
        return;
    ReleaseHold(bundle);
    bundle->UnloadBundle(allasset);
    mDicBundle.Remove(bundlename);
}

void UEAssetMan::ReleaseBundleFromDic(const std::string& bundlename) {
    if (const Ref<UEBundle> bundle = GetLoadedBundle(bundlename)) {
        bundle->Release(false);
        mDicBundle.Remove(bundlename);
    }
}

// Ignores whether assets are loading, so true does not mean that the next `Update` closes a
// bundle.
bool UEAssetMan::HasUnloadBundle() const {
    return std::ranges::any_of(mDicBundle, [](const auto& entry) { return entry.second->CanUnLoad(); });
}

void UEAssetMan::UpdateAsset() {
    if (!RUDavadoRoot::IsLowMemoryIphone())
        return;
    const float now = RealTimeNow();
    // Zero means that the clock has not started. With an interval of 10 seconds and a first call
    // at 5, the first check of the count comes at 15.
    if (mLastClearTime == 0)
        mLastClearTime = now;
    if (now - mLastClearTime < ReleaseAssetTime)
        return;
    // The interval starts anew even when too few assets are filed to release one, so at most one
    // goes per interval.
    mLastClearTime = now;
    if (static_cast<float>(mDicAsset.Count()) > MaxAssetReleaseCount)
        ReleaseAssetInGame();
}

void UEAssetMan::ReleaseAssetInGame() {
    // The walk follows filing order, so this finds the releasable record filed first, not the one
    // idle longest. On a low-memory iPhone `CanRelease` needs only a count of 0, without the idle
    // time.
    const auto idle =
        std::ranges::find_if(mDicAsset, [](const auto& entry) { return entry.second->CanRelease(false); });
    if (idle == mDicAsset.end())
        return;
    // The entry goes with its name and its reference to the record.
    const Ref<UEAsset> record = (*idle).second;
    // The name passed lies in the entry being removed; `Remove` has finished reading it before it
    // frees the entry.
    mDicAsset.Remove((*idle).first);
    // Unlike `Recycle`, this also unloads the object, unless it is a template, and does not put
    // the record in the cache.
    record->ReleaseInGame();
}

// The list holds references of its own, so it outlasts later changes to the table.
List<Ref<UEAsset>> UEAssetMan::GetRefAssetLst() const {
    List<Ref<UEAsset>> records = mDicAsset.Values();
    records.RemoveAll([](const Ref<UEAsset>& record) { return record->GetReference() < 1; });
    return records;
}

// Leaves the records that `CanRelease` never gives up, even when forced.
List<Ref<UEAsset>> UEAssetMan::GetStayAssetLst() const {
    List<Ref<UEAsset>> records = mDicAsset.Values();
    records.RemoveAll([](const Ref<UEAsset>& record) { return record->AssetStayType != ASSET_STAY_TYPE::GAME_LIFE; });
    return records;
}

void UEAssetMan::SaveLoadedAssets(const Ref<UETextFile>& file) const {
    for (const auto& [name, record] : mDicAsset)
        record->SaveLoadedAssets(file);
}

} // namespace RUDavado
