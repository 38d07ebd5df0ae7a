/*
 * Keeps the level's light, fades its colours, turns the sun with the sky and publishes the outcome
 * through SceneLight. Colour changes pass through ApplyColors, which stores them but publishes
 * only while no interface light is shown. RecoverDiffuseParamFromUI later publishes the stored
 * state. Update steps the colour fade first and the rotation after it, each only while its flag is
 * set.
 */
#include "scene/environment/UELightMan.h"

#include "host/math/Matrix4x4.h"
#include "host/render/Environment.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "scene/environment/Countdown.h"
#include "scene/environment/SceneLight.h"

namespace RUDavado {
namespace {

void Publish(const Color& diffuse, const Color& back, float factor, const Vector3& sun) {
    SceneLight::PublishColors(diffuse, back);
    SceneLight::PublishFactor(factor);
    SceneLight::PublishSun(sun);
}

} // namespace

void UELightMan::Init(const Color& difColor, const Color& difBackColor, float difFactor, const Vector3& sunDir) {
    diffuseColor = diffuseColorScene = difColor;
    diffuseBackColor = diffuseBackColorScene = difBackColor;
    diffuseFactor = difFactor;
    originSunDir = sunDir;
    Publish(difColor, difBackColor, difFactor, sunDir);
}

Vector3 UELightMan::SunDir() const {
    return mIsRotate ? mCurRotate * originSunDir : originSunDir;
}

void UELightMan::SetRotateSky(bool rotate, const Vector3& axis, float speed, const Vector3& secondAxis,
                              float secondSpeed) {
    mAxis = axis;
    mRotateSpeed = speed;
    mIsRotate = rotate;
}

void UELightMan::SetUIDiffuseParam(const Color& difColor, const Color& difBackColor, float difFactor,
                                   const Vector3& sunDir) {
    UIDiffuseIsRunning = true;
    Publish(difColor, difBackColor, difFactor, sunDir);
}

void UELightMan::RecoverDiffuseParamFromUI() {
    UIDiffuseIsRunning = false;
    Publish(diffuseColor, diffuseBackColor, diffuseFactor, SunDir());
}

void UELightMan::SetDiffuseColor(const Color& difColor, const Color& difBackColor, float time) {
    // A time of 0 or less also cancels a running fade, which would otherwise overwrite the new
    // colours in the next Update.
    _isDiffColorFade = time > 0;
    if (!_isDiffColorFade) {
        ApplyColors(difColor, difBackColor);
        return;
    }
    _diffColorTimeScale = 1 / time;
    _diffColorFadeTime = time;
    // Starts from the colours in force, so a fade that replaces a running one goes on without a
    // jump.
    diffuseColorSrc = diffuseColor;
    diffuseBackColorSrc = diffuseBackColor;
    diffuseColorDst = difColor;
    diffuseBackColorDst = difBackColor;
}

void UELightMan::ResetDiffuseColor(float time) {
    SetDiffuseColor(diffuseColorScene, diffuseBackColorScene, time);
}

void UELightMan::ApplyColors(const Color& diffuse, const Color& back) {
    diffuseColor = diffuse;
    diffuseBackColor = back;
    if (!UIDiffuseIsRunning)
        SceneLight::PublishColors(diffuseColor, diffuseBackColor);
}

void UELightMan::Update(float dt) {
    if (_isDiffColorFade)
        StepColorFade(dt);
    // Without a sky the angle stands still, and it goes on from there once there is one.
    if (mIsRotate && Environment::current.sky)
        StepRotation(dt);
}

void UELightMan::StepColorFade(float dt) {
    if (_diffColorFadeTime <= 0) {
        _isDiffColorFade = false;
        return;
    }
    // A fade of 4 s has the scale 0.25. With 3 s left before the step, the blend is 1 - 3 * 0.25 =
    // 0.25.
    const float t = CountDown(_diffColorFadeTime, dt, _diffColorTimeScale);
    ApplyColors(Color::Lerp(diffuseColorSrc, diffuseColorDst, t),
                Color::Lerp(diffuseBackColorSrc, diffuseBackColorDst, t));
}

void UELightMan::StepRotation(float dt) {
    mCurAngle += mRotateSpeed * dt;
    // Built from the whole angle each time, so no rounding error gathers in the quaternion, and a
    // new axis takes over the whole angle at once.
    mCurRotate = Quaternion::AngleAxis(mCurAngle, mAxis);
    Shader::Globals()->SetMatrix("_rotateMat", Matrix4x4::Rotate(mCurRotate));
    SceneLight::PublishSun(SunDir());
}

void UELightMan::UnLoad() {
    // Cleared first, or ApplyColors would store the level's colours without publishing them.
    UIDiffuseIsRunning = false;
    ResetDiffuseColor(0);
    mIsRotate = false;
}

} // namespace RUDavado
