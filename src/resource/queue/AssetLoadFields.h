#pragma once

#include "resource/AssetCallbackList.h"

namespace RUDavado {

class UEAssetMan;

/// What a queued request for an asset holds, whether the asset lies in a bundle or in the built-in store.
struct AssetLoadFields {
    std::string Name;
    LOADPRIORITY Priority = LOADPRIORITY::NORMAL;
    /// Files the result.
    Weak<UEAssetMan> AssetMan;
    /// Copies of the request share it.
    Ref<AssetCallbackList> CallAction = New<AssetCallbackList>();
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;
    LOAD_ASYNC AsyncType = LOAD_ASYNC::ASYNC;

    /// Never lowers it.
    void ResetStayType(ASSET_STAY_TYPE type) { StayType = std::max(StayType, type); }
};

} // namespace RUDavado
