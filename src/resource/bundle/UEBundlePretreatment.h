#pragma once

#include "resource/queue/UEBundleLoadParam.h"

namespace RUDavado {

class UEDLCMan;

enum class BUNDLE_PRETREATMENT_STATE : int32_t {
    NONE = 0,
    LOADING_DEPDENT_BUNDLE = 1,
    LOADING_BUNDLE = 2,
    LOADING_FAILED = 3,
    /// Every start-up bundle has been opened. Their assets may still be loading.
    FINISHED = 4,
};

/// Opens the bundles that the game needs from its start, and loads the assets of those that ask for it. Afterwards only
/// the ones that are never closed stay open. `UEDLCMan` owns it. Main thread only.
class UEBundlePretreatment : public Object {
public:
    BUNDLE_PRETREATMENT_STATE State = BUNDLE_PRETREATMENT_STATE::NONE;

    explicit UEBundlePretreatment(const Ref<UEDLCMan>& parent);

    void BeginPretreatment();
    /// A bundle that is open already gets no request, and so no callback.
    bool LoadBundle(const Ref<UEBundle>& bundle, const BundleCallback& callback);
    void OnLoadDepBundle(const std::string& name, const Ref<UEBundleLoading>& loading);
    bool CheckAllDepBundleExist() const;
    bool IsALLDepBundleLoaded() const;
    Ref<UEBundle> GetLoadingBundleInDepDic(const std::string& bundlename) const;

    /// Starts the preloads, and warms the shaders up.
    void LoadDepdentAssets();
    /// Has the bundle load all its assets.
    void SaveAsset(const Ref<UEBundle>& bundle);
    /// The asset manager's report on one bundle's preload.
    bool LoadAllBundleAsset(const std::string& bundleName, bool isBundleAssetFinished);

    bool IsFinished() const { return State == BUNDLE_PRETREATMENT_STATE::FINISHED; }
    bool IsError() const { return State == BUNDLE_PRETREATMENT_STATE::LOADING_FAILED; }
    bool IsAllBundleAssetLoadFinished();
    bool IsAssetFinished();
    /// Closes the start-up bundles that need not stay open.
    void Release();

private:
    /// False when the load brought no bundle.
    bool Attach(const Ref<UEBundle>& bundle, const Ref<UEBundleLoading>& loading);
    void FinishIfAllOpen();
    bool AreAllPreloadsDone() const;
    void Close(const Ref<UEBundle>& bundle);

    Weak<UEDLCMan> mParent;
    /// The start-up bundles by name, in the order of the map.
    OrderedMap<std::string, Ref<UEBundle>> mDicDepBundle;
    /// Whether each preload is done, by bundle name.
    OrderedMap<std::string, bool> mDicBundleAsset;
    /// The bundle callbacks so far, for the progress bar.
    int mDepCount = 0;
};

} // namespace RUDavado
