#pragma once

#include "host/math/Color.h"
#include "host/object/Behaviour.h"
#include "host/render/RenderHooks.h"
#include "render/AssetLease.h"
#include "render/post/TimedKinds.h"

namespace RUDavado {

/// The effects of `UEImageEffect` in one behaviour whose flags a template can set. At most one draws in a frame, the
/// first of: blend colour, time walk, loading dungeon, depth of field (with grading on top), blur, dead gray, colour
/// grading, black fade, bad hurt, bloom. It disables itself when no flag is set.
///
/// Unlike the chain's, its switches answer whether they were obeyed, and its fades and its time walk also run
/// backwards.
class UEImageEffect1 : public Behaviour, public ImageFilter {
public:
    struct UE_RECORD DepthOfFieldParam {
        float focusDistance = 5;
        float nearBlurScale = 0;
        float farBlurScale = 200;
    };

    UE_SAVED bool isBlendColor = false;
    UE_SAVED Color blendColor;
    UE_SAVED bool isCameraEffect = false;
    UE_SAVED bool isDeadGray = false;
    UE_SAVED bool isBadHurt = false;
    UE_SAVED bool isBlackFade = false;
    UE_SAVED bool isShowBloomNew = false;
    UE_SAVED bool BloomForUI = false;
    UE_SAVED bool isTimeWalking = false;
    UE_SAVED bool isLoadingDungeon = false;
    UE_SAVED bool isDepthOfField = false;
    UE_SAVED bool isBlur = false;
    UE_SAVED float bloomIntensity = 0.5f;
    UE_SAVED float bloomThreshhold = 0.5f;
    UE_SAVED DepthOfFieldParam _depthOfFieldParam;

    bool DepthOfField(bool isOpen, float distance, bool bforce);
    bool SetBlur(bool blur);
    bool LoadingDungeon();
    bool TimeWalk(bool blurToBlack);
    bool SetBlackFade(bool isFadeInBlack, float changeTime);
    bool SetBadHurt(bool isTrue);
    bool SetDeadEffect(bool isDead, float changeTime);
    bool SetCameraEffect(bool start, float hue, float saturation, float value, float contrast, float temperature,
                         bool invertOn, bool temperOn);
    bool SetBloom(bool isBloom);
    /// Leaves the dungeon transition, which ends by itself.
    void ResetAllEffect();

    static bool IgnoreInLowMemory();
    float FocalDistance01(float distance) const;
    Handle<Transform> CameraTrans() const;
    /// The first lens flare found in the scene, looked for until one is found and then kept.
    Handle<Transform> LensFlareTrans();

    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Made on first use. Null when the shader is missing or not supported.
    Ref<Material> MaterialOf(const std::string& shader);
    /// The same, but null too while the flag is off.
    Ref<Material> MaterialIf(bool flag, const std::string& shader);
    void SwitchOn(bool& flag);
    bool IsNeeded() const;
    void UpdateLoadingDungeon();
    void UpdateTimeWalk();
    bool DrawDepthOfField(const Ref<RenderTexture>& destination);
    void OnLoadBloodTexture(const std::string& name, const Ref<Object>& asset);

    void ResetCameraBuffer();
    /// First gives the camera its own output back.
    void ReleaseBlurTexture();
    void ReleaseBloomTexture();
    void Release();

    Handle<Camera> curCamera;
    Handle<Transform> lensFlareTrans;
    Ref<RenderTexture> blur1;
    Ref<RenderTexture> blur2;
    Ref<RenderTexture> bloomDown;
    PostPasses::BloomLevels bloomBlurs1;
    PostPasses::BloomLevels bloomBlurs2;
    Ref<RenderTexture> mDepthRT;
    Ref<RenderTexture> mRenderRT;
    /// By the shader's path.
    OrderedMap<std::string, Ref<Material>> mMaterials;
    UEPostLoadingDungeonParam _loadingDungeonParam;
    UEPostTimeWalkParam _timeWalkParam;
    UEPostBlackFadeParam _blackFadeParam{.ChangeTime = 0.5f};
    UEPostDeadParam _deadParam;
    CameraEffectParam mCameraEffectParam;
    AssetLease mBloodLease;
};

} // namespace RUDavado
