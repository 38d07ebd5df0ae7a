#pragma once

#include "resource/queue/AssetLoadFields.h"

namespace RUDavado {

/// The request for one built-in asset. A value, but its copies share one list of callbacks. Main thread only.
struct UEEditAssetLoadParam : AssetLoadFields {
    /// For the caller's own use.
    float LoadTime = 0;

    UEEditAssetLoadParam() = default;
    explicit UEEditAssetLoadParam(const Ref<UEAssetMan>& assetMan);

    /// Keeps duplicates.
    void AddCallBackAction(const AssetCallback& callback);
    /// Answers every callback with `obj`.
    void CallBack(const Ref<Object>& obj) const;
};

} // namespace RUDavado
