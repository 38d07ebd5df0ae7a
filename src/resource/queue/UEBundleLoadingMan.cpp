/*
 * Keeps one pending load for each bundle name and moves waiting loads into the running list.
 * Update steps the running loads first and, if a slot is free, sorts the waiting ones and starts
 * the first that can begin. SetBundleLoaded ends a load from outside this cycle.
 */
#include "resource/queue/UEBundleLoadingMan.h"

namespace RUDavado {

bool UEBundleLoadingMan::AddLoader(const Ref<UEBundleLoadParam>& param) {
    if (const Ref<UEBundleLoading> pending = GetLoadingInMan(param->BundlePathName)) {
        // Compared before the merge, which raises the pending priority. With LOW pending and a
        // higher request, a later comparison would find the two equal and the list would not be
        // sorted again.
        mSortDirty |= param->BundleLoadPriority > pending->Priority();
        pending->Param->Merge(param);
        return false;
    }
    const Ref<UEBundleLoading> load = TakeSpare();
    load->Param = param;
    Enqueue(load);
    return true;
}

void UEBundleLoadingMan::Update() {
    StepUntilOneRetires();
    if (!HasFreeSlot() || mLstWaiting.empty())
        return;
    SortLoader();
    const Ref<UEBundleLoading> started = StartLoadBundle();
    // A callback run by BeginLoad may have taken the load off the wait list, as SetBundleLoaded
    // does; it must then not join the running ones.
    if (started && mLstWaiting.Remove(started)) {
        mLstLoading.Add(started);
        started->Update();
    }
}

Ref<UEBundleLoading> UEBundleLoadingMan::StartLoadBundle() {
    // Asking for a download runs scripts, which may change the wait list.
    for (const Ref<UEBundleLoading>& load : List(mLstWaiting)) {
        if (load->BeginLoad())
            return load;
    }
    return nullptr;
}

void UEBundleLoadingMan::SetBundleLoaded(const std::string& bundlename) {
    const Ref<UEBundleLoading> load = GetLoadingInMan(bundlename);
    if (!load)
        return;
    load->SetBundleLoaded();
    // A waiting load is released here. A running one is left in its list, marked Delete, for
    // Update to retire.
    if (mLstWaiting.Remove(load))
        load->Release();
}

bool UEBundleLoadingMan::ReleaseAssetCallback(const std::string& bundlename, const std::string& assetname,
                                              const AssetCallback& func) {
    return WithdrawFrom(bundlename, [&](UEBundleLoading& load) { return load.ReleaseAssetCallBack(assetname, func); });
}

} // namespace RUDavado
