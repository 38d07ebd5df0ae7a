#pragma once

#include "resource/builtin/UEEditAssetLoadParam.h"
#include "resource/queue/QueuedAssetLoad.h"

namespace RUDavado {

/// The load of one built-in asset. `UEEditAssetLoadingMan` owns and reuses it. Main thread only.
class UEEditAssetLoading : public QueuedAssetLoad {
public:
    /// The seconds of frame time after which a request is made anew.
    static inline int MaxLoadTime = 4;
    /// How often that happens before the load is given up.
    static constexpr int MAX_LOAD_COUNT = 50;

    void SetParam(const UEEditAssetLoadParam& param);
    UEEditAssetLoadParam Param() const { return mParam; }

    bool BeginLoad() override;
    void Update() override;
    void Release() override;
    /// Files and delivers what the host's request holds.
    void CallBack();
    /// Files and delivers `obj`, with one reference for all callbacks together.
    void CallBack(const Ref<HostObject>& obj);

protected:
    AssetLoadFields* Fields() const override { return &mParam; }

private:
    void OnTimeOut();

    mutable UEEditAssetLoadParam mParam;
};

} // namespace RUDavado
