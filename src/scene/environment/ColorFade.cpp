/*
 * Blends a tint and a dip in brightness frame by frame and publishes both as shader globals.
 * AddFadeEvent stores a fade and wakes Update, which steps the tint, then the dip, then publishes.
 * Publishing comes last because it also decides whether another Update is needed, so the final
 * values still reach the shaders.
 */
#include "scene/environment/ColorFade.h"

#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "scene/environment/Countdown.h"

namespace RUDavado {

void FadeInfo::Reset() {
    FadeInfo fresh(0, false, false, FadeType::None);
    fresh.curFadeScale = curFadeScale;
    fresh.isExecuted = isExecuted;
    fresh.isFading = isFading;
    *this = fresh;
}

void ColorFade::AddFadeEvent(const FadeInfo& info) {
    if (info.fadeType == FadeType::Intensity)
        mXPInfo = info;
    else if (info.fadeType == FadeType::SceneColor)
        mSceneColorInfo = info;
    mShouldFade = true;
}

void ColorFade::Update(float dt) {
    if (!mShouldFade)
        return;
    FadeLinear(dt);
    FadeInOut(dt);
    setSceneColor();
}

void ColorFade::Reset() {
    mShouldFade = false;
}

void ColorFade::FadeLinear(float dt) {
    FadeInfo& tint = mSceneColorInfo;
    // Below 0 the tint has run out, and `sceneColorCur` stays as it is.
    if (tint.fadeTime == 0)
        sceneColorCur = tint.colorDst;
    else if (tint.fadeTime > 0)
        sceneColorCur = Color::Lerp(tint.colorSrc, tint.colorDst, CountDown(tint.fadeTime, dt, tint.timeScale));
    tint.isExecuted = true;
}

void ColorFade::FadeInOut(float dt) {
    FadeInfo& dip = mXPInfo;
    if (dip.fadeTime == 0)
        return;

    // A dip of 2 s with the share 0.3 is darkest at 0.6 s. With a lowest brightness of 0.5 it
    // stands at 0.75 at 0.3 s, and again at 1.3 s. A share of 0 must skip the first branch, which
    // would divide by zero.
    const float darkestAt = dip.fadeTime * dip.timeScale;
    if (darkestAt > 0 && dip.curTime <= darkestAt)
        dip.curFadeScale = Math::Lerp(1, dip.intensityScale, dip.curTime / darkestAt);
    else
        dip.curFadeScale = Math::Lerp(dip.intensityScale, 1, Math::InverseLerp(darkestAt, dip.fadeTime, dip.curTime));

    dip.isExecuted = true;
    dip.curTime += dt;
    if (dip.IsFinished())
        dip.curFadeScale = 1;
}

void ColorFade::setSceneColor() {
    Shader::Globals()->SetColor("_SceneColor", sceneColorCur);
    Shader::Globals()->SetFloat("_XPSceneColor", mXPInfo.curFadeScale);
    mShouldFade = !mSceneColorInfo.IsFinished() || !mXPInfo.IsFinished();
    Shader::SetGlobalKeyword("SCENE_COLOR_ON", mShouldFade || isUseSceneColor);
}

} // namespace RUDavado
