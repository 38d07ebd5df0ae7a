#pragma once

#include "resource/UEAssetMan.h"

namespace RUDavado {

class UEEditAssetLoading;

/// Serves assets and levels from the built-in store, whenever the client is not in bundle mode. Its records stay until
/// it is released. In editor mode every name counts as present and is loaded at once, without a record.
/// The resource manager owns it. Main thread only.
class UEEditAssetMan : public UEAssetMan {
public:
    /// Which files count as assets in each top folder of "Assets/Resources": patterns, separated by "|".
    static const OrderedMap<std::string, std::string> FileAndSearchPattern;

    explicit UEEditAssetMan(const Ref<UEDLCMan>& parent);

    /// Learns which assets exist.
    bool InitAssetMan();
    bool HasAsset(const std::string& assetpathname) const;

    bool GetAsset(const std::string& assetpathname, const AssetCallback& callback, ASSET_STAY_TYPE staytype,
                  LOADPRIORITY priority, LOAD_ASYNC async) override;
    Ref<Object> LoadAssetSynchronous(const std::string& assetpathname, ASSET_STAY_TYPE staytype) override;
    bool ReleaseAssetCallback(const std::string& assetpathname, const AssetCallback& func) override;
    /// `callback` runs at once, before the level loads.
    bool GetScene(const std::string& name, const SceneCallback& callback);
    /// Straight from the store, without a record.
    Ref<HostObject> GetObjectInResources(const std::string& assetpathname) const;
    Ref<UEEditAssetLoading> GetEditAssetLoading(const std::string& assetpathname) const;

private:
    void CreateUIPrefabRoot();
    void LoadAllAssetPath(const std::string& folder);
    void LoadInterface(const std::string& folder);
    void LoadPerDir(const std::string& folder, const std::string& patterns);
    /// A dialog's template gives an inactive copy without its atlases and fonts.
    Ref<HostObject> Internal_LoadResource(const std::string& path);

    /// Each asset's path with "/", by its name.
    OrderedMap<std::string, std::string> mDicFilePath;
    /// The inactive parent of the dialog copies.
    Handle<SceneObject> mUIPrefabRoot;
};

} // namespace RUDavado
