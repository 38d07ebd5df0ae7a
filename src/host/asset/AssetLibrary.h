#pragma once

#include "host/asset/FolderSource.h"

namespace Host {

class Bundle;

/// The state behind `Assets`, `Bundle` and `BuiltInStore`: the sources that are open and what was loaded from them.
/// Main thread only.
class AssetLibrary {
public:
    static AssetLibrary& Instance();

    /// Follows the app folder, which may change.
    const std::shared_ptr<FolderSource>& BuiltIn();
    void Mount(const std::string& folder);
    void Unmount(const std::string& folder);

    void AddBundle(Bundle& bundle, const std::shared_ptr<AssetSource>& source);
    void RemoveBundle(const std::shared_ptr<AssetSource>& source, bool destroyLoaded);
    /// The open bundles, oldest first, then the built-in source.
    AssetSearch Search();

    void AddLoaded(const AssetLocation& location, const std::shared_ptr<LoadedAsset>& loaded);
    void Unload(const Ref<Asset>& asset);
    int UnloadUnused();
    /// What a freed template held is given back only when its frame is over, so a later frame looks again.
    void ContinueUnloading();
    void UnloadAll();
    int LoadedCount();
    List<Ref<Asset>> Loaded();

private:
    using Chooser = std::function<bool(const LoadedAsset&)>;

    struct OpenBundle {
        Weak<Bundle> bundle;
        std::shared_ptr<AssetSource> source;
    };

    List<std::shared_ptr<LoadedAsset>> TakeLoaded(const Chooser& choose);
    int FreeUnused(int64_t newestSerial);

    std::shared_ptr<FolderSource> mBuiltIn = std::make_shared<FolderSource>();
    List<std::string> mMounted;
    List<OpenBundle> mBundles;
    /// Assets whose bundle is closed. They stay until they are unused: a handle does not hold a template.
    List<std::shared_ptr<LoadedAsset>> mSourceless;
    int64_t mNewestSerial = 0;
    /// While unloading goes on, the newest asset that it concerns.
    int64_t mUnloadingUpTo = 0;
    int mFramesUntilNextPass = 0;
};

} // namespace Host
