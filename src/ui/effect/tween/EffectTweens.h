#pragma once

#include "core/Prelude.h"
#include "host/toolkit/tween/Tween.h"

namespace UEDialog {

class UIEffect;

/// Base of the tweens that put an effect on their object when a play ends in one direction, and end it in the other.
/// Main thread only.
class UE_SCRIPT UITweenerEffect : public Tween {
public:
    /// A bare name or a full asset path.
    UE_SAVED std::string effectPath;

    /// Ends the effects on its object and below.
    void ClearEffect();
    void DestroyEffect();

protected:
    void Internal_OnUpdate(float factor, bool isFinished, bool isPlayEffect);

private:
    void OnAddEffectCallback(const Ref<UIEffect>& effect);

    /// The last effect ends by itself, so a restart leaves it be.
    bool mAutoDestory = false;
};

/// Plays its effect at the end of a forward play.
class UE_SCRIPT TweenFinishEffect : public UITweenerEffect {
protected:
    void OnUpdate(float factor, bool isFinished) override;
    void OnDisable() override;
};

/// Plays its effect at the end of a reverse play.
class UE_SCRIPT TweenFinishDestroyEffect : public UITweenerEffect {
protected:
    void OnUpdate(float factor, bool isFinished) override;
    void OnDisable() override;
};

/// Loops, and shows its effect in the later part of each round.
class UE_SCRIPT TweenLoopEffect : public Tween {
public:
    UE_SAVED std::string effectPath;
    /// Seconds. A round lasts both together, and the effect shows from `effectShowTime` on.
    UE_SAVED float effectStartTime = 1;
    UE_SAVED float effectShowTime = 1;

    void LimitLoopSetting();

protected:
    void Start() override;
    void OnUpdate(float factor, bool isFinished) override;

private:
    void OnAddEffectCallback(const Ref<UIEffect>& effect);
    void ShowEffect(bool isShow);

    bool hasShowEffect = false;
    Ref<UIEffect> mEffect;
    float mLastFactor = 0;
};

} // namespace UEDialog
