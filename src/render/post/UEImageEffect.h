#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "host/object/Behaviour.h"
#include "host/render/RenderHooks.h"

namespace RUDavado {

class UEImageEffectBadHurt;
class UEImageEffectBlackFade;
class UEImageEffectBlendColor;
class UEImageEffectBloom;
class UEImageEffectBlur;
class UEImageEffectCameraEffect;
class UEImageEffectDeadGray;
class UEImageEffectDepthOfField;
class UEImageEffectImplement;
class UEImageEffectLoadingDungeon;
class UEImageEffectTimeWalk;

/// The post-processing chain of the camera beside it. It is enabled only while some effect is on. Main thread only.
///
/// Of the effects that are on, the first of these draws: depth of field, blend colour, time walk, loading dungeon, bad
/// hurt, bloom, dead gray, blur, black fade, colour grading. Besides, dead gray draws on top of bloom, and colour
/// grading on top of depth of field.
///
/// Every switch answers whether its effect is now on, and stores that answer in the effect's flag.
class UE_SCRIPT UEImageEffect : public Behaviour, public ImageFilter {
public:
    bool isBlendColor = false;
    bool isDeadGray = false;
    bool isBadHurt = false;
    bool isBlackFade = false;
    bool isShowBloomNew = false;
    bool isTimeWalking = false;
    bool isLoadingDungeon = false;
    bool isDepthOfField = false;
    bool isBlur = false;
    bool isCameraEffect = false;
    /// For the scripts' own use.
    bool isresetall = false;

    // These take effect with the next `SetBloom` or `ResetBloomValue`.
    UE_SAVED float bloomIntensity = 0.5f;
    UE_SAVED float bloomThreshhold = 0.5f;
    UE_SAVED bool BloomForUI = false;

    Handle<Camera> GetCamera() const { return curCamera; }

    bool SetBlendColor(bool isblend, const Color& blendColor);
    /// `changeTime` is in seconds; a negative one is 1. Switching off takes no time.
    bool SetBlackFade(bool isFadeInBlack, float changeTime);
    /// The same. Switching on ends bad hurt, but leaves its flag.
    bool SetDeadEffect(bool isDead, float changeTime);
    bool SetBadHurt(bool isTrue);
    bool SetBloom(bool isbloom);
    void ResetBloomValue();
    bool SetBlur(bool blur);
    /// `hue` is in degrees. A contrast of 1, and 0 for the rest, changes nothing.
    bool SetCameraEffect(bool start, float hue, float saturation, float value, float contrast, float temperature,
                         bool invertOn, bool temperOn);
    /// `distance` is the focus. `bforce` allows it on a low-memory device.
    bool DepthOfField(bool isOpen, float distance, bool bforce);
    // These two end by themselves.
    bool TimeWalk(bool blurToBlack);
    bool LoadingDungeon();
    void ResetAllEffect();

    UE_HIDDEN void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <class Kind>
    Ref<Kind> AddKind();
    template <class Kind, class Switch, class... Arguments>
    bool Toggle(bool& flag, const Ref<Kind>& kind, Switch change, const Arguments&... arguments);
    void Release();

    /// In drawing order, so that a kind that hands its result on comes before the one that takes it.
    List<Ref<UEImageEffectImplement>> mImplementLst;
    Ref<UEImageEffectDeadGray> mDeadGray;
    Ref<UEImageEffectBadHurt> mBadHurt;
    Ref<UEImageEffectBlackFade> mBlackFade;
    Ref<UEImageEffectBlendColor> mBlendColor;
    Ref<UEImageEffectBlur> mBlur;
    Ref<UEImageEffectCameraEffect> mCameraEffect;
    Ref<UEImageEffectDepthOfField> mDepthOfField;
    Ref<UEImageEffectLoadingDungeon> mLoadingDungeon;
    Ref<UEImageEffectTimeWalk> mTimeWalk;
    Ref<UEImageEffectBloom> mBloom;
    Handle<Camera> curCamera;
};

} // namespace RUDavado
