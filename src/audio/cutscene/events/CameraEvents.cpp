/*
 * Changes cameras for cut-scene events: the far plane, the culling mask, a dissolve between two
 * cameras, and image effects. The base class calls Apply at the fire time, Follow with the time
 * since then, and Undo on reverting; Follow and Undo work on what Apply stored in members. The
 * image effects keep their component in one shared handle, so a single Undo serves them. Where
 * Apply calls Follow(0), the first value is set without waiting for the next notification.
 */
#include "audio/cutscene/events/CameraEvents.h"

#include "client/RUDavadoRoot.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "render/camera/UECameraCullBlend.h"
#include "render/post/ImageEffectBase.h"
#include "render/post/UEImageEffect.h"

#include <algorithm>

namespace Morrow {
namespace {

/// Metres before the far plane in which geometry fades.
constexpr float kCullBlendDepth = 40;

// An effect of this type that is already there goes at once, so the new one starts from its
// defaults and not from earlier settings.
template <class Effect>
Handle<Effect> Renew(SceneObject& object) {
    Objects::DestroyNow(object.GetComponent<Effect>());
    return object.AddComponent<Effect>();
}

} // namespace

void KSCameraCullEvent::EndEvent() {
    UndoEvent();
}

// Passes over the ResetWhenEnd test in Undo, so the end of the sequence restores the far plane
// either way. Without a camera, SetFar does nothing.
void KSCameraCullEvent::EndEventBySeqEnd() {
    SetFar(preCull);
}

void KSCameraCullEvent::Apply() {
    cam = AffectedObject()->GetComponent<Camera>();
    if (!cam)
        return;
    preCull = cam->farClip;
    near = cam->nearClip;
    UECameraCullBlend::GetInstance()->SetCullType(UECameraCullBlend::CullBlendType::Noise);
    Follow(0);
}

// Keeps the far plane beyond the near one. With near at 0.3 and speed at 0.1, a curve value of 0
// gives 0.4, while 100 passes unchanged.
void KSCameraCullEvent::Follow(float runningTime) {
    SetFar(std::max(cullCurve.Evaluate(runningTime), near + speed));
}

void KSCameraCullEvent::Undo() {
    if (ResetWhenEnd)
        SetFar(preCull);
}

void KSCameraCullEvent::SetFar(float distance) {
    if (!cam)
        return;
    UECameraCullBlend::GetInstance()->SetCullBlendRange(distance - kCullBlendDepth, distance);
    cam->farClip = distance;
}

void KSCameraSetCullingMask::Apply() {
    if (const auto camera = AffectedObject()->GetComponent<Camera>())
        mPrevious = std::exchange(camera->cullingMask, newLayerMask);
}

void KSCameraSetCullingMask::Undo() {
    if (const auto camera = AffectedObject()->GetComponent<Camera>())
        camera->cullingMask = mPrevious;
}

void KSCameraDissolveTransition::Apply() {
    if (!sourceCamera || !destinationCamera)
        return;
    sourceCamera->Enabled(false);
    destinationCamera->Enabled(true);
    // The cameras have switched by now even without a duration; then no transition exists and
    // Follow has nothing to drive.
    if (duration > 0)
        mTransition = KSCameraTransition::Begin(TypeOfTransition::Dissolve, {sourceCamera}, destinationCamera);
}

void KSCameraDissolveTransition::Follow(float runningTime) {
    if (mTransition)
        mTransition->progress = Progress(runningTime);
}

void KSCameraDissolveTransition::Undo() {
    Objects::DestroyNow(mTransition);
}

bool KSImageEffectEvent::IsSupported() {
    return !RUDavadoRoot::IsLowMemoryIphone();
}

void KSImageEffectEvent::Undo() {
    Objects::DestroyNow(mEffect);
}

void KSBloomEvent::Apply() {
    const auto effect = Renew<UEImageEffect>(*AffectedObject());
    effect->bloomIntensity = bloomIntensity;
    effect->bloomThreshhold = bloomThreshhold;
    effect->SetBloom(true);
    mEffect = effect;
}

void KSHeatDistortionEvent::Apply() {
    const auto effect = Renew<HeatDistortion>(*AffectedObject());
    effect->LoadResources();
    effect->HeatTime(heatTime);
    effect->HeatForce(heatForce);
    effect->HeatScale(heatScale);
    mEffect = effect;
}

void KSHeatDistortionEvent::Follow(float runningTime) {
    if (const auto effect = As<HeatDistortion>(mEffect))
        effect->RealTime(runningTime);
}

void KSMotionBlurEvent::Apply() {
    mEffect = Renew<MotionBlur>(*AffectedObject());
    Follow(0);
}

void KSMotionBlurEvent::Follow(float runningTime) {
    if (const auto effect = As<MotionBlur>(mEffect)) {
        const float offset = offsetCurve.Evaluate(runningTime);
        effect->Center({center.x, center.y, 0, 0});
        effect->Offset({offset, offset, 0, 0});
    }
}

void KSSepiaToneEvent::Apply() {
    mEffect = Renew<SepiaTone>(*AffectedObject());
    Follow(0);
}

void KSSepiaToneEvent::Follow(float runningTime) {
    // With a fadeLength of 2, the share after 0.5 seconds is 0.25, so the glass is 0.25 fading in
    // and 0.75 fading out. A length of 0 counts as a finished fade and avoids the division.
    const float share = fadeLength > 0 ? std::min(runningTime / fadeLength, 1.0f) : 1;
    if (const auto effect = As<SepiaTone>(mEffect))
        effect->SetGlass(!fade ? 1 : fadeIn ? share : 1 - share);
}

} // namespace Morrow
