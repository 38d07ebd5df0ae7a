/*
 * Opens the bundles that start-up needs and preloads the assets of those that ask for it.
 * `BeginPretreatment` collects the bundles and queues their loads, and each result comes back
 * through `OnLoadDepBundle`. Once all are open, the preloads start and the bundles that need not
 * stay are closed. `State` tells about the bundles only. The preloads report through
 * `LoadAllBundleAsset`, and callers poll `IsAssetFinished` until both parts are done.
 */
#include "resource/bundle/UEBundlePretreatment.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UEBundleInfoMap.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"
#include "resource/queue/UEBundleLoadingMan.h"
#include "update/UEUpdate.h"

namespace RUDavado {

using enum BUNDLE_PRETREATMENT_STATE;

UEBundlePretreatment::UEBundlePretreatment(const Ref<UEDLCMan>& parent) : mParent(parent) {}

void UEBundlePretreatment::BeginPretreatment() {
    // Lets go of what an earlier run still holds before the bundles are collected anew.
    Release();
    State = NONE;
    for (const Ref<UEBundle>& bundle : mParent->BundleMap()->LstBundle()) {
        if (bundle->NeedLoadInInit() && bundle->IsTheSameLanguage())
            mDicDepBundle.TryAdd(bundle->BundleName, bundle);
    }
    if (mDicDepBundle.empty()) {
        State = FINISHED;
        mParent->InitBundleCount = 0;
        return;
    }
    if (!CheckAllDepBundleExist()) {
        State = LOADING_FAILED;
        return;
    }
    // Set before the first load is queued, so that it cannot overwrite a state that a callback
    // sets.
    State = LOADING_BUNDLE;
    for (const Ref<UEBundle>& bundle : mDicDepBundle.Values())
        LoadBundle(bundle, {this, &UEBundlePretreatment::OnLoadDepBundle});
    // Bundles that were open already are not queued and bring no callback. If that holds for all
    // of them, only this call ends the run.
    FinishIfAllOpen();
}

bool UEBundlePretreatment::LoadBundle(const Ref<UEBundle>& bundle, const BundleCallback& callback) {
    if (!bundle) {
        State = LOADING_FAILED;
        return false;
    }
    if (!bundle->IsLoaded())
        RUDavadoRoot::ResMgrImp()->BundleLoadingMan()->AddLoader(New<UEBundleLoadParam>(bundle, callback));
    return true;
}

void UEBundlePretreatment::OnLoadDepBundle(const std::string& name, const Ref<UEBundleLoading>& loading) {
    // Synchronous loads have opened the last bundles ahead of their queued loads.
    if (IsFinished())
        return;
    // Counts reports, failed ones included, so the update display moves on with each.
    ++mDepCount;
    if (!UE::Update::UEUpdate::IsEndUpdate())
        UE::Update::UEUpdate::Get()->LoadDepBundleCallback(mDepCount, mDicDepBundle.Count());
    const Ref<UEBundle> bundle = GetLoadingBundleInDepDic(name);
    if (!bundle) {
        UELogMan::LogMsg("Pretreatment load depdent bundle error: cant find uebundle in game! " + name);
    } else if (!loading || !loading->IsDone()) {
        UELogMan::LogMsg("Pretreatment load depdent bundle error: www is null! " + name);
    } else if (Attach(bundle, loading)) {
        FinishIfAllOpen();
        return;
    }
    // Reached by an unknown name, an unfinished load and a refused bundle alike.
    State = LOADING_FAILED;
}

bool UEBundlePretreatment::Attach(const Ref<UEBundle>& bundle, const Ref<UEBundleLoading>& loading) {
    try {
        if (!bundle->SetAssetBundle(loading->GetAssetBundle()))
            return false;
        mParent->AddLoadedBundle(bundle);
    } catch (const std::exception& error) {
        State = LOADING_FAILED;
        UELogMan::LogError(
            fmt::format("Pretreatment: the bundle {} may not match the program build", bundle->BundleName));
        UELogMan::LogException(error);
    }
    return true;
}

void UEBundlePretreatment::FinishIfAllOpen() {
    if (!IsALLDepBundleLoaded())
        return;
    // Set first, so that a preload that fails at once leaves its mark.
    State = FINISHED;
    // Must come before `Release`, which empties the dictionary that the preloads are taken from.
    LoadDepdentAssets();
    Release();
    mParent->InitBundleCount = 0;
}

bool UEBundlePretreatment::CheckAllDepBundleExist() const {
    return true;
}

bool UEBundlePretreatment::IsALLDepBundleLoaded() const {
    return std::ranges::all_of(mDicDepBundle, [](const auto& entry) { return entry.second->IsLoaded(); });
}

Ref<UEBundle> UEBundlePretreatment::GetLoadingBundleInDepDic(const std::string& bundlename) const {
    return mDicDepBundle.ValueOr(bundlename);
}

void UEBundlePretreatment::LoadDepdentAssets() {
    for (const Ref<UEBundle>& bundle : mDicDepBundle.Values()) {
        if (bundle->BundleState == BUNDLE_STATE::NOT_UNLOAD_AND_LOADASSET_DEPENDENT_PACKAGE) {
            // No asset would ever report for an empty bundle.
            mDicBundleAsset[bundle->BundleName] = bundle->AssetsLst().empty();
            SaveAsset(bundle);
        }
    }
    RUDavadoRoot::WarmupShadersNeeded();
}

void UEBundlePretreatment::SaveAsset(const Ref<UEBundle>& bundle) {
    if (bundle)
        bundle->LoadAllAssets(mParent->CompressedAssetMan(), this);
}

bool UEBundlePretreatment::LoadAllBundleAsset(const std::string& bundleName, bool isBundleAssetFinished) {
    // A report while no preload is tracked is dropped. Storing it would make a new entry, and a
    // false one would hold up `AreAllPreloadsDone`.
    if (!mDicBundleAsset.empty())
        mDicBundleAsset[bundleName] = isBundleAssetFinished;
    return true;
}

bool UEBundlePretreatment::AreAllPreloadsDone() const {
    // With one bundle done and another not, this is false. With no entries it is true, so a run
    // without preloads does not wait.
    return std::ranges::all_of(mDicBundleAsset, [](const auto& entry) { return entry.second; });
}

bool UEBundlePretreatment::IsAllBundleAssetLoadFinished() {
    if (!AreAllPreloadsDone())
        return false;
    // The poll that finds everything done also clears the records.
    Release();
    return true;
}

bool UEBundlePretreatment::IsAssetFinished() {
    return IsFinished() && IsAllBundleAssetLoadFinished();
}

void UEBundlePretreatment::Release() {
    // The dictionary is swapped out first, so it is already empty while the bundles close.
    for (const auto& [name, bundle] : std::exchange(mDicDepBundle, {})) {
        if (!bundle->IsNotUnLoadPackage())
            Close(bundle);
    }
    // Unfinished preloads keep their entries. `FinishIfAllOpen` releases right after starting
    // them, and clearing them there would make them count as done.
    if (AreAllPreloadsDone())
        mDicBundleAsset.Clear();
}

void UEBundlePretreatment::Close(const Ref<UEBundle>& bundle) {
    const Ref<UECompressedAssetMan> assets = mParent->CompressedAssetMan();
    // One that requests are waiting for stays open, and closes later like any idle bundle.
    if (bundle->GetReferenceCount() > 0 || assets->InLoadingBundle(bundle->BundleName))
        return;
    assets->ReleaseBundleFromDic(bundle->BundleName);
    // `UnloadBundle` would refuse here, since a bundle that was only attached is LOADED and not
    // FREE. False leaves the assets that were loaded from it alive.
    bundle->Release(false);
}

} // namespace RUDavado
