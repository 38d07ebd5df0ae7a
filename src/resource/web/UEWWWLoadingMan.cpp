/*
 * Queues web loads by file name, so that a file has at most one load waiting or running. The frame
 * update first lets a load retire, which can free a slot, and then sorts the waiting ones and
 * starts the front one.
 */
#include "resource/web/UEWWWLoadingMan.h"

namespace RUDavado {

bool UEWWWLoadingMan::AddLoader(const UEWWWLoadParam& param) {
    if (const Ref<UEWWWLoading> waiting = GetWaiting(param.Name)) {
        if (waiting->Priority() < param.Priority)
            waiting->SetParam(param);
        mSortDirty = true;
        return false;
    }
    // A running load keeps its parameters, so a repeated request changes nothing.
    if (GetLoading(param.Name))
        return false;
    Enqueue(GetDownLoading(param));
    return true;
}

void UEWWWLoadingMan::Update() {
    StepUntilOneRetires();
    if (HasFreeSlot() && !mLstWaiting.empty()) {
        SortLoader();
        StartFront();
    }
}

Ref<UEWWWLoading> UEWWWLoadingMan::GetDownLoading(const UEWWWLoadParam& param) {
    const Ref<UEWWWLoading> load = TakeSpare();
    load->SetParam(param);
    return load;
}

bool UEWWWLoadingMan::ReleaseAssetCallback(const std::string& assetname, const AssetCallback& func) {
    return IsValidWithdrawal(assetname, func) &&
           WithdrawFrom(assetname, [&](UEWWWLoading& load) { return load.ReleaseAssetCallBack(func); });
}

} // namespace RUDavado
