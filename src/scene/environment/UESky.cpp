/*
 * Runs a level's weather and mood. Rain effects and sky materials are requested through leases and
 * put in place by callbacks, while tint, dip and fog go to ColorFade and UEFogInfo, which Update
 * steps. Init must come before any SetFog, as it reads the level's own fog from the environment.
 * SetSkyMaterial relies on the callback having kept the level's sky aside.
 */
#include "scene/environment/UESky.h"

#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Environment.h"
#include "host/render/Material.h"
#include "host/render/Shader.h"
#include "render/camera/UECameraCullBlend.h"

namespace RUDavado {
namespace {

void ShowSky(const Ref<Material>& sky) {
    Environment::current.sky = sky;
    UECameraCullBlend::GetInstance()->OnSkyChange();
}

} // namespace

void UERain::Update() {
    if (!parent)
        return;
    Transform& own = OwnTransform();
    // Only the heading comes from the parent; the effect keeps its own x and z angles.
    const Vector3 angles = own.EulerAngles();
    own.Position(parent->Position());
    own.Rotation(Quaternion::Euler(angles.x, parent->EulerAngles().y, angles.z));
}

// Does not touch the sky shown, so SetSkyMaterial puts the level's own back before it calls this.
void SkyMatInfo::Release() {
    MatInUsing = false;
    lease.Release();
    SkyMatPath.clear();
    SkyMat.reset();
}

void UESky::Init() {
    mSkyInfo.Release();
    mColorFade = ColorFade(Color::White());
    SetRaining(false, "", nullptr, false);
    SetRainGround(false);
    SetSceneColor(false, Color::White(), 0);

    const Environment& level = Environment::current;
    mFog = {};
    mFog.SetOriginalInfo(level.fog, level.fogColor, level.fogStart, level.fogEnd);
    if (level.sky && level.sky->HasProperty(UEFogInfo::kSkyFactorProperty))
        mFog.OriginalSkyFactor = level.sky->GetFloat(UEFogInfo::kSkyFactorProperty);
    _isInitOver = true;
}

void UESky::Update(float dt) {
    mColorFade.Update(dt);
    mFog.Update(dt);
}

void UESky::SetRaining(bool raining, const std::string& effectPath, const Handle<Transform>& parent, bool thundering) {
    _isRaining = raining;
    _isThundering = thundering;
    if (!raining || !parent) {
        ShowOnlyRain(nullptr);
        return;
    }
    _rainParent = parent;
    if (const Handle<UERain> rain = _loadedRainEffects.ValueOr(effectPath)) {
        rain->parent = parent;
        rain->GetSceneObject()->SetActive(true);
        ShowOnlyRain(rain);
    } else {
        // Until the new effect arrives, one that is already shown stays on, since the callback
        // does the hiding.
        mRainLeases[effectPath].Request(effectPath, {this, &UESky::LoadRainObjCallBack});
    }
}

void UESky::LoadRainObjCallBack(const std::string& name, const Ref<Object>& obj) {
    // The rain may have ended while the effect was loading; then no instance is made.
    if (!_isRaining)
        return;
    const Handle<SceneObject> effect = As<SceneObject>(UEGameObjectUtil::Instantiate(As<HostObject>(obj)));
    if (!effect)
        return;
    const Handle<UERain> rain = effect->AddComponent<UERain>();
    rain->parent = _rainParent;
    _loadedRainEffects[name] = rain;
    ShowOnlyRain(rain);
}

void UESky::ShowOnlyRain(const Handle<UERain>& shown) {
    for (const Handle<UERain>& rain : _loadedRainEffects.Values()) {
        if (rain && rain != shown)
            rain->GetSceneObject()->SetActive(false);
    }
}

void UESky::SetRainGround(bool wet) {
    Shader::SetGlobalKeyword("RAIN_ON", wet);
}

void UESky::SetSceneColor(bool use, const Color& color, float time) {
    mColorFade.isUseSceneColor = use;
    FadeInfo tint(time, false, false, FadeType::SceneColor);
    // A tint needs 1 over its time here, not the default share of a dip. For a time of 0 the rate
    // is not used, as FadeLinear goes straight to `colorDst`; the 0 just avoids a division by
    // zero.
    tint.timeScale = time > 0 ? 1 / time : 0;
    tint.colorSrc = mColorFade.sceneColorCur;
    tint.colorDst = use ? color : Color::White();
    mColorFade.AddFadeEvent(tint);
}

void UESky::ChangeSceneColorFadeInOut(bool use, float time, float timeScale) {
    FadeInfo dip(time, false, false, FadeType::Intensity);
    // With a time of 2 and a share of 0.25, the level is darkest, at 0.5, after 0.5 s and back at
    // 1 after 2 s.
    dip.timeScale = timeScale;
    mColorFade.AddFadeEvent(dip);
}

void UESky::SetSkyMaterial(bool useOverride, const std::string& materialPath) {
    if (useOverride == mSkyInfo.MatInUsing)
        return;
    if (useOverride) {
        mSkyInfo.SkyMatPath = materialPath;
        mSkyInfo.MatInUsing = true;
        mSkyInfo.lease.Request(materialPath, {this, &UESky::LoadSkyMatCallBack});
        return;
    }
    // An empty optional means that the override never replaced the sky, so nothing is put back.
    // One that holds null puts back a level without a sky.
    if (mSkyInfo.SkyMat)
        ShowSky(*mSkyInfo.SkyMat);
    mSkyInfo.Release();
}

void UESky::LoadSkyMatCallBack(const std::string& name, const Ref<Object>& obj) {
    const Ref<Material> sky = As<Material>(obj);
    // Leaves `SkyMat` empty, so ending the override will not touch the sky.
    if (!sky || sky == Environment::current.sky) {
        mSkyInfo.lease.Release();
        return;
    }
    mSkyInfo.SkyMat = Environment::current.sky;
    ShowSky(sky);
}

void UESky::SetFog(bool use, const Color& color, float start, float end, float skyFactor, float time) {
    mFog.SetFog(use, color, start, end, skyFactor, time);
}

void UESky::ResetFog(float time) {
    mFog.ResetFog(time);
}

void UESky::ChangeEnvironment(const std::string& skyTexture, const Color& fogColor, float fogStart, float fogEnd,
                              float changeTime, uint32_t regionId) {
    _curEnvironmentReiongID = regionId;
    mFog.FadeEndColor = fogColor;
}

void UESky::ResumeEnvironment(float changeTime, uint32_t regionId, bool force) {
    if (force || regionId == _curEnvironmentReiongID)
        Update(changeTime);
}

void UESky::SetSkySurroundRotate(bool rotate, float speed) {}

void UESky::UnLoadSky() {
    SetSceneColor(false, Color::White(), 0);
    SetRaining(false, "", nullptr, false);
    SetRainGround(false);
    // Runs one Update with a step of 0, so that the white tint set above reaches the shaders now;
    // SetSceneColor only stores it.
    ResumeEnvironment(0, 0, true);

    // The map is emptied before the effects are destroyed, and the leases on their assets go after
    // them.
    for (const auto& [path, rain] : std::exchange(_loadedRainEffects, {})) {
        if (rain)
            UEGameObjectUtil::Destroy(rain->GetSceneObject());
    }
    mRainLeases.clear();
    UnLoadSkySimple();
}

void UESky::UnLoadSkySimple() {
    SetSkyMaterial(false, "");
}

} // namespace RUDavado
