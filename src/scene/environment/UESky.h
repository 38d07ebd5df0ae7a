#pragma once

#include "host/object/Behaviour.h"
#include "host/object/OrderedMap.h"
#include "render/AssetLease.h"
#include "scene/environment/ColorFade.h"
#include "scene/environment/UEFogInfo.h"

#include <map>

namespace Host {
class Material;
}

namespace RUDavado {

/// Keeps a rain effect at `parent`, turned to its heading.
class UERain : public Behaviour {
public:
    // For the effect's own use.
    float cachedFallingSpeed = 20;
    float cachedAreaHeight = 2;
    float rotateSpeed = 1;

    Handle<Transform> parent;

protected:
    void Update() override;
};

/// The override of a level's sky.
struct SkyMatInfo {
    /// The level's own, which may be null, while the override is shown.
    std::optional<Ref<Material>> SkyMat;
    std::string SkyMatPath;
    /// From the request on, also when the load fails.
    bool MatInUsing = false;
    AssetLease lease;

    /// Gives the material back, or withdraws the request for it.
    void Release();
};

/// The weather and mood of one level: its sky, rain, tint and fog. The scene makes one for each map. Times are in
/// seconds. Main thread only.
class UE_SCRIPT UESky : public Object {
public:
    /// Notes the fog in force as the level's own.
    void Init();
    bool IsInitOver() const { return _isInitOver; }
    void Update(float dt);

    /// Shows one rain effect at a time, which follows `parent`. Without a parent, or without `raining`, none.
    void SetRaining(bool raining, const std::string& effectPath, const Handle<Transform>& parent, bool thundering);
    /// Switches the keyword "RAIN_ON".
    void SetRainGround(bool wet);

    /// Fades the tint to `color`, or without `use` away.
    void SetSceneColor(bool use, const Color& color, float time);
    /// Dims the level for the share `timeScale` of `time`, and brightens it for the rest. `use` has no effect.
    void ChangeSceneColorFadeInOut(bool use, float time, float timeScale);

    /// Shows another sky once it is loaded, or the level's own again. While one override lasts, others are ignored.
    void SetSkyMaterial(bool useOverride, const std::string& materialPath);

    void SetFog(bool use, const Color& color, float start, float end, float skyFactor, float time);
    /// Back to the level's own.
    void ResetFog(float time);

    /// Notes the region, and turns a running fog fade towards `fogColor`. The other arguments have no effect.
    void ChangeEnvironment(const std::string& skyTexture, const Color& fogColor, float fogStart, float fogEnd,
                           float changeTime, uint32_t regionId);
    /// For the region noted last, or with `force`: advances the fades by `changeTime` in one step.
    void ResumeEnvironment(float changeTime, uint32_t regionId, bool force);

    /// Has no effect: see `UELightMan::SetRotateSky`.
    void SetSkySurroundRotate(bool rotate, float speed);

    /// Undoes everything but the fog, which the next level brings anew.
    void UnLoadSky();
    /// Ends only the sky override.
    void UnLoadSkySimple();

private:
    void LoadRainObjCallBack(const std::string& name, const Ref<Object>& obj);
    void LoadSkyMatCallBack(const std::string& name, const Ref<Object>& obj);
    /// Hides all others; without one, all.
    void ShowOnlyRain(const Handle<UERain>& shown);

    SkyMatInfo mSkyInfo;
    uint32_t _curEnvironmentReiongID = 0;
    bool _isInitOver = false;
    bool _isRaining = false;
    bool _isThundering = false;
    Handle<Transform> _rainParent;
    OrderedMap<std::string, Handle<UERain>> _loadedRainEffects;
    /// Also for the effects that have not arrived.
    std::map<std::string, AssetLease> mRainLeases;
    ColorFade mColorFade{Color::White()};
    UEFogInfo mFog;
};

} // namespace RUDavado
