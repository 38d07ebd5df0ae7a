/*
 * Queues the loads from the built-in store so that a request for a name that is already pending
 * joins that load and does not start a second one. `Update` steps the running loads first, then
 * starts waiting ones while there are free slots.
 */
#include "resource/builtin/UEEditAssetLoadingMan.h"

namespace RUDavado {

bool UEEditAssetLoadingMan::LoadAsset(const UEEditAssetLoadParam& param) {
    if (const Ref<UEEditAssetLoading> pending = GetLoadAsset(param.Name)) {
        pending->ResetParamInfo(param);
        return false;
    }
    Enqueue(GetAssetLoading(param));
    return true;
}

void UEEditAssetLoadingMan::Update() {
    StepUntilOneRetires();
    // Sorting comes after the step, which may have freed a slot, and just before the front is
    // taken.
    if (HasFreeSlot())
        SortLoader();
    while (HasFreeSlot() && !mLstWaiting.empty())
        StartFront();
}

void UEEditAssetLoadingMan::BeginLoad() {
    while (!mLstWaiting.empty())
        StartFront();
}

bool UEEditAssetLoadingMan::ReleaseAssetCallback(const std::string& name, const AssetCallback& func) {
    return IsValidWithdrawal(name, func) &&
           WithdrawFrom(name, [&](UEEditAssetLoading& load) { return load.ReleaseCallBack(func); });
}

Ref<UEEditAssetLoading> UEEditAssetLoadingMan::GetLoadAsset(const std::string& name) const {
    return GetLoadingInMan(name);
}

Ref<UEEditAssetLoading> UEEditAssetLoadingMan::GetAssetLoading(const UEEditAssetLoadParam& param) {
    const Ref<UEEditAssetLoading> load = TakeSpare();
    load->SetParam(param);
    return load;
}

} // namespace RUDavado
