/*
 * Ties effects to the progress of a tween. The two finish tweens share `Internal_OnUpdate` and
 * differ only in which direction they pass as the playing one; there the finish adds the effect,
 * and in the other direction it clears it. The looping tween instead adds one effect at its start,
 * keeps it, and toggles its visibility in each round.
 */
#include "ui/effect/tween/EffectTweens.h"

#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIManager.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectNode.h"

namespace UEDialog {

void UITweenerEffect::Internal_OnUpdate(float factor, bool isFinished, bool isPlayEffect) {
    if (!isPlayEffect) {
        if (isFinished)
            DestroyEffect();
        return;
    }
    // A replay starts at factor 0 and clears the effect of the previous play, so that they don't
    // pile up.
    if (factor == 0 && !mAutoDestory)
        ClearEffect();
    if (isFinished && !effectPath.empty())
        UIManager::Instance()->AddEffect(effectPath, GetSceneObject(), {this, &UITweenerEffect::OnAddEffectCallback});
}

void UITweenerEffect::ClearEffect() {
    UIEffectNode::EndEffectsBelow(GetSceneObject());
}

void UITweenerEffect::DestroyEffect() {
    ClearEffect();
}

void UITweenerEffect::OnAddEffectCallback(const Ref<UIEffect>& effect) {
    if (effect)
        mAutoDestory = effect->AutoDestory();
}

void TweenFinishEffect::OnUpdate(float factor, bool isFinished) {
    Internal_OnUpdate(factor, isFinished, IsPlayingForward());
}

void TweenFinishEffect::OnDisable() {
    Tween::OnDisable();
    // Disabling can cut a reverse play short of its finish, where the effect would have been
    // cleared, so it is cleared here.
    if (!IsPlayingForward())
        DestroyEffect();
}

void TweenFinishDestroyEffect::OnUpdate(float factor, bool isFinished) {
    Internal_OnUpdate(factor, isFinished, !IsPlayingForward());
}

void TweenFinishDestroyEffect::OnDisable() {
    Tween::OnDisable();
    if (IsPlayingForward())
        DestroyEffect();
}

void TweenLoopEffect::LimitLoopSetting() {
    style = Style::Loop;
    duration = effectStartTime + effectShowTime;
}

void TweenLoopEffect::Start() {
    LimitLoopSetting();
    if (!effectPath.empty())
        UIManager::Instance()->AddEffect(effectPath, GetSceneObject(), {this, &TweenLoopEffect::OnAddEffectCallback});
    Tween::Start();
}

void TweenLoopEffect::OnAddEffectCallback(const Ref<UIEffect>& effect) {
    // Stored even when null: `OnUpdate` tests `mEffect` before each `ShowEffect`, which
    // dereferences it unchecked.
    mEffect = effect;
    if (!effect)
        return;
    if (effect->AutoDestory())
        UEUITools::LogException("TweenLoopEffect cannot play AutoDestory Effect!");
    ShowEffect(false);
}

void TweenLoopEffect::OnUpdate(float factor, bool) {
    // With both times at 1 the round lasts 2 seconds, so the effect appears from factor 0.5 on.
    if (mEffect && !hasShowEffect && effectShowTime <= duration * factor)
        ShowEffect(true);
    // A factor that drops below the last one means a new round has begun; hiding also resets
    // `hasShowEffect`, so the effect can appear again.
    if (mEffect && factor < mLastFactor)
        ShowEffect(false);
    mLastFactor = factor;
}

void TweenLoopEffect::ShowEffect(bool isShow) {
    hasShowEffect = isShow;
    mEffect->SetVisible(isShow);
}

} // namespace UEDialog
