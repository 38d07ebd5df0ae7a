/*
 * Keeps the state of an updater's single download and builds its address from the item, so
 * DownLoadItem has to be set before the URL.
 */
#include "update/UEUpdateParam.h"

namespace UE::Update {

void UEUpdateParam::Reset() {
    DownLoadItem.Reset();
    DownLoadFullPath.clear();
    DownLoadUrl.clear();
    LoadingState = UPDATE_LOADING_STATE::NONE;
    LoadedSize = 0;
}

bool UEUpdateParam::SetDownLoadUrl(const std::string& downpath) {
    if (!DownLoadItem)
        return false;
    DownLoadUrl = downpath + "/" + DownLoadItem->AssetPath;
    return true;
}

bool UEUpdateParam::SetDownloadAmericaUrl(const std::string& downpath) {
    return SetDownLoadUrl(downpath);
}

// An item that is merely prepared, or whose load has ended, does not count.
bool UEUpdateParam::IsInLoading(const std::string& filepathname) const {
    return DownLoadItem && DownLoadItem->AssetPath == filepathname && LoadingState == UPDATE_LOADING_STATE::LOADING;
}

} // namespace UE::Update
