#pragma once

#include "resource/queue/QueuedAssetLoad.h"
#include "resource/queue/UEAssetLoadParam.h"

namespace RUDavado {

/// The load of one asset from an open bundle. `UEAssetLoadingMan` owns and reuses it. Main thread only.
class UEAssetLoading : public QueuedAssetLoad {
public:
    /// The seconds of frame time after which a load has timed out.
    static inline int MaxLoadTime = 10;
    /// The time-out at which a load is given up; earlier ones restart it.
    static constexpr int MAX_LOAD_COUNT = 1;

    /// Takes the request over, and keeps its bundle open until `Release`.
    void SetParam(const Ref<UEAssetLoadParam>& param);
    Ref<UEAssetLoadParam> Param() const { return mParam; }
    bool CanLoad() const;

    bool BeginLoad() override;
    void Update() override;
    void Release() override;
    /// Files and delivers what the host's request holds.
    void CallBack();
    /// Loads, files and delivers at once.
    void CallBackSynchronous();

protected:
    AssetLoadFields* Fields() const override { return mParam.Get(); }

private:
    void Complete();
    void OnTimeOut();
    void DropRequest();

    static inline int msLastHolderId = 0;

    Ref<UEAssetLoadParam> mParam;
    /// Tells this load's reference to the bundle from the others'.
    int mHolderId = ++msLastHolderId;
};

} // namespace RUDavado
