/*
 * Queues asset loads by name and runs a limited number at a time. LoadAsset joins a request to the
 * pending load of the same asset or queues a new load. Update steps the running loads first, so
 * that a slot freed in this frame can be filled at once, and then starts waiting loads from the
 * front.
 */
#include "resource/queue/UEAssetLoadingMan.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "resource/UEResourceMan.h"
#include "resource/bundle/UECompressedAssetMan.h"
#include "resource/bundle/UEDLCMan.h"

namespace RUDavado {
namespace {

bool IsBundleDueToClose() {
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgrImp();
    return resources && resources->DLCMan()->CompressedAssetMan()->HasUnloadBundle();
}

} // namespace

bool UEAssetLoadingMan::LoadAsset(const Ref<UEAssetLoadParam>& param) {
    if (const Ref<UEAssetLoading> pending = GetLoadingInMan(param->Name)) {
        // The callbacks must be handed over before the request is released.
        pending->ResetParamInfo(*param);
        param->Release();
        return false;
    }
    Enqueue(GetAssetLoading(param));
    return true;
}

void UEAssetLoadingMan::Update() {
    StepRunningLoads();
    if (mLstWaiting.empty() || !HasFreeSlot() || IsBundleDueToClose())
        return;
    try {
        StartWaitingLoads();
    } catch (const std::exception& error) {
        // Loads behind the one that threw are still waiting and get their turn in a later Update.
        UELogMan::LogException(error);
    }
}

void UEAssetLoadingMan::StepRunningLoads() {
    // Walks a copy from its end, as retiring a load, or a callback that its Update runs, may
    // change mLstLoading.
    for (List<Ref<UEAssetLoading>> remaining = mLstLoading; !remaining.empty();) {
        const Ref<UEAssetLoading> load = remaining.TakeLast();
        load->Update();
        RetireIfFinished(load);
    }
}

void UEAssetLoadingMan::StartWaitingLoads() {
    SortLoader();
    // A load whose bundle is busy holds back those behind it, so that they cannot overtake a more urgent one.
    while (HasFreeSlot() && !mLstWaiting.empty() && mLstWaiting.front()->CanLoad())
        StartFront();
}

void UEAssetLoadingMan::BeginLoad() {
    // Neither CanLoad nor a bundle that is due to close holds a load back here.
    while (!mLstWaiting.empty())
        StartFront();
}

bool UEAssetLoadingMan::ReleaseAssetCallback(const std::string& name, const AssetCallback& func) {
    return IsValidWithdrawal(name, func) &&
           WithdrawFrom(name, [&](UEAssetLoading& load) { return load.ReleaseCallBack(func); });
}

Ref<UEAssetLoading> UEAssetLoadingMan::GetLoadAsset(const std::string& name) const {
    return GetLoadingInMan(name);
}

Ref<UEAssetLoading> UEAssetLoadingMan::GetAssetLoading(const Ref<UEAssetLoadParam>& param) {
    const Ref<UEAssetLoading> load = TakeSpare();
    load->SetParam(param);
    return load;
}

} // namespace RUDavado
