#pragma once

#include "update/manifest/UEAssetItem.h"

namespace UE::Update {

/// How far the work of an updater's current state has come.
enum class UPDATE_LOADING_STATE : int32_t { NONE, LOADING, ERROR, SUCCED, JUMP_TO_LOGIN };

/// An updater's one download slot.
class UE_NO_HOOK UEUpdateParam {
public:
    std::string DownLoadFullPath;
    std::string DownLoadUrl;
    UPDATE_LOADING_STATE LoadingState = UPDATE_LOADING_STATE::NONE;
    int LoadedSize = 0;
    Ref<UEAssetItem> DownLoadItem;
    /// The download is prepared, and the next tick starts it with `DownLoadCallBack`.
    bool CanDownLoad = false;
    Delegate<void(bool)> DownLoadCallBack;

    /// Leaves `CanDownLoad` and `DownLoadCallBack` alone.
    void Reset();
    // Both take the address of the item's folder, and answer false without an item.
    bool SetDownLoadUrl(const std::string& downpath);
    bool SetDownloadAmericaUrl(const std::string& downpath);
    bool IsInLoading(const std::string& filepathname) const;
};

} // namespace UE::Update
