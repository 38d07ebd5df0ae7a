#pragma once

#include "resource/queue/QueuedLoad.h"
#include "resource/queue/UEBundleLoadParam.h"

namespace Host {
class Bundle;
class BundleRequest;
} // namespace Host

namespace RUDavado {

/// The opening of one bundle, after fetching its file where the device has none. `UEBundleLoadingMan` owns it. It only
/// hands the open bundle on: a bundle callback gives it to its `UEBundle`. Main thread only.
class UEBundleLoading : public QueuedLoad {
public:
    /// The seconds of frame time after which an opening is given up.
    static inline int MaxLoadTime = 15;

    Ref<UEBundleLoadParam> Param;

    std::string Name() const override;
    LOADPRIORITY Priority() const override;
    float Progress() const override;

    /// False while the file is being downloaded: the load then goes on waiting.
    bool BeginLoad() override;
    void Update() override;
    void Release() override;
    /// Finishes now, without a bundle of its own.
    void SetBundleLoaded();

    /// For the bundle callbacks: whether this load has opened the bundle.
    bool IsBundleValid() const;
    bool CanStartLoad() const;
    Ref<Bundle> GetAssetBundle() const { return mAssetBundle; }

    bool AddAssetCallBack(const Ref<UEAssetLoadParam>& loadparam);
    bool ReleaseAssetCallBack(const std::string& assetname, const AssetCallback& func);

private:
    bool NeedsOpening() const;
    /// Empty when the device has no copy.
    std::string FindFile() const;
    bool BeginAsynchronous();
    void OpenNow();
    void Finish(LoadState end);

    /// The frame time since the load began, in seconds.
    float mBeginLoadTime = 0;
    Ref<BundleRequest> mLoadRequest;
    Ref<Bundle> mAssetBundle;
};

} // namespace RUDavado
