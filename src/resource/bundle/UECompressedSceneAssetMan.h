#pragma once

#include "resource/UEAssetMan.h"

namespace Host {
class LevelRequest;
}

namespace RUDavado {

class UEBundleLoading;

enum class SCENE_LOADING_STATE : int32_t {
    NONE = 0,
    /// The requested level's bundle is being opened.
    SCENE_BUNDLE_LOADING = 1,
    /// The same, while an earlier level was loading.
    SCENE_BUNDLE_CHANGED_LOADING = 2,
    /// The requested level's bundle is open, and an earlier level was loading.
    SCENE_BUNDLE_CHANGE_LOADED = 3,
    SCENE_BUNDLE_LOADED = 4,
    SCENE_LOADING = 5,
    SCENE_LOADED = 6,
};

/// Loads levels in bundle mode: opens a level's bundle, starts the level, and closes the bundle once the level is in.
/// A newer request overtakes an older one, whose level is then not entered. `UEDLCMan` owns it. Main thread only.
class UECompressedSceneAssetMan : public UEAssetMan {
public:
    explicit UECompressedSceneAssetMan(const Ref<UEDLCMan>& parent);

    /// Refuses the level that was asked for or started last. `callback` runs only when the map does not know the name.
    bool GetScene(const std::string& name, const SceneCallback& callback);
    void OnLoadBundle(const std::string& name, const Ref<UEBundleLoading>& loading);
    /// Starts the requested level, whose bundle is open.
    void LoadScene();
    /// The active level has just come in. Answers whether it is the one to enter.
    bool OnSceneLevelLoaded();
    SCENE_LOADING_STATE State() const { return mState; }

    void Update() override;
    void Release() override;
    bool HasAssetLoaded(const std::string& name) const override;

private:
    /// A level that the host is loading, or that has not been reported yet. It holds its bundle open.
    struct StartedLevel {
        std::string scene;
        Ref<UEBundle> bundle;
        Ref<LevelRequest> request;

        bool HasFailed() const;
        bool IsActiveLevel() const;
    };

    void OpenBundle(const Ref<UEBundle>& bundle);
    void OnBundleFailed(const std::string& name, const Ref<UEBundleLoading>& loading, bool wanted);
    /// Lets go of a bundle that `HoldBundle` holds.
    void CloseBundle(const Ref<UEBundle>& bundle);
    /// After a failure: forgets the request, so that it can be made again.
    void AbandonRequest();
    std::string StateSuffix() const;

    /// The level asked for last.
    std::string mNewScene;
    /// The level started last, and its bundle.
    std::string mCurScene;
    std::string mCurSceneBundleName;
    bool mCurSceneEntered = false;
    SCENE_LOADING_STATE mState = SCENE_LOADING_STATE::NONE;
    /// Oldest first, which is the order in which they come in.
    List<StartedLevel> mStartedLevels;
};

} // namespace RUDavado
