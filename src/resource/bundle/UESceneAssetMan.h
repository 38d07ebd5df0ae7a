#pragma once

#include "resource/UEAssetMan.h"

namespace RUDavado {

/// The plain way to load levels, while `UEDLCMan::CompressedLoad` is off: at once, from a bundle in the data folder's
/// root. `UEDLCMan` owns it. Main thread only.
class UESceneAssetMan : public UEAssetMan {
public:
    explicit UESceneAssetMan(const Ref<UEDLCMan>& parent);

    /// `callback` runs once the bundle is open, before the level loads.
    bool GetScene(const std::string& name, const SceneCallback& callback);
    /// `scenename` is the asset name less its extension.
    void LoadScene(const std::string& scenename);
    void OnLevelLoaded();
    bool HasAssetLoaded(const std::string& name) const override;

private:
    std::string mCurScene;
    /// The real time at which its load began.
    float mLoadTime = 0;
};

} // namespace RUDavado
