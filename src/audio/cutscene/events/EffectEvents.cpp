/*
 * Shakes the camera and shows pooled effects for cut-scene events. An effect event fills a fresh
 * request from NewRequest, adds it to the scene or a camera, and keeps it in mRequest until Undo
 * hands the effect back to the pool. That request is the record of what is borrowed, so it must be
 * emptied whenever the effect is given away.
 */
#include "audio/cutscene/events/EffectEvents.h"

#include "attack/effect/UEEffect.h"
#include "attack/effect/UEEffectPool.h"
#include "attack/effect/UEEffectSetting.h"
#include "attack/shake/MonoCameraShakeComponent.h"
#include "attack/shake/UEShakeParam.h"
#include "client/RUDavadoRoot.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "render/camera/UECamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Morrow {
namespace {

/// How far behind the near plane a shade hangs, in metres.
constexpr float kShadeGap = 0.01f;

// Negative seconds, such as the -1 of a fire-and-forget event, become 0, since converting a
// negative float to unsigned is undefined. 1.5 gives 1500.
uint32_t ToMilliseconds(float seconds) {
    return static_cast<uint32_t>(std::max(seconds, 0.0f) * 1000);
}

} // namespace

void KSCameraShakeEvent::Apply() {
    const UEShakeParam shake{ToMilliseconds(duration), ToMilliseconds(period), mode, amplitude, weakvalue, loop};
    AffectedObject()->GetOrAddComponent<MonoCameraShakeComponent>()->BeginShake(shake);
}

void KSCameraShakeEvent::Undo() {
    if (const auto cameraShake = AffectedObject()->GetComponent<MonoCameraShakeComponent>())
        cameraShake->ClearShake();
}

void KSEffectEvent::PreLoad() {
    if (!EffectPath.empty())
        mPreloaded.Load(EffectPath);
}

// Needs no affected object, unlike the inherited version, so the effect is returned even when that
// object is gone.
void KSEffectEvent::Destroy() {
    Undo();
}

UEEffectParam& KSEffectEvent::NewRequest() {
    // Named with its class to bypass an override: a replaced effect goes straight back and does
    // not linger.
    KSEffectEvent::Undo();
    mRequest = UEEffectParam(EffectPath);
    return mRequest;
}

void KSEffectEvent::Undo() {
    // The request is emptied in the same step, so a second Undo cannot return the same effect
    // twice.
    UEEffectPool::GiveBack(std::exchange(mRequest, {}).GetEffect());
}

void KSSceneEffectEvent::Apply() {
    UEEffectParam& request = NewRequest();
    request.Position = EffectPosition;
    request.Rotation = EffectRotation;
    request.AddSceneEffect();
}

void KSCameraEffectEvent::Apply() {
    const Handle<Transform> camera = AffectedObject()->GetTransform();
    UEEffectParam& request = NewRequest();
    request.Position = camera->Position();
    request.Rotation = camera->Rotation();
    if (AutoDestory)
        request.PlayState = EFFECT_PLAY_STATE::AUTODESTROY;
    request.AddCameraEffect(camera);
}

void KSCameraEffectEvent::Undo() {
    const Ref<UEEffect> effect = mRequest.GetEffect();
    // Lingering takes both this event's HasAfterStop and the AutoDestory of the effect's own
    // setting; the event's field of that name plays no part here.
    if (!HasAfterStop || !effect || !effect->EffectSetting() || !effect->EffectSetting()->AutoDestory) {
        KSEffectEvent::Undo();
        return;
    }
    mRequest = {};
    effect->Parent(RUDavadoRoot::UECamera()->GetCameraMainTransform());
    effect->LocalPosition(Vector3());
    effect->LocalRotation(Quaternion::Identity());
    effect->SetPlayState(EFFECT_PLAY_STATE::AUTODESTROY);
}

void KSCameraShadeEvent::Apply() {
    const auto camera = AffectedObject()->GetComponent<Camera>();
    const Ref<UEEffect> effect = camera ? NewRequest().AddCameraEffect(camera->GetTransform()) : nullptr;
    if (!effect)
        return;
    const float distance = camera->nearClip + kShadeGap;
    // Dividing by 360 halves the angle and turns degrees into radians. With near at 0.3 and a 60
    // degree view, the distance is 0.31 and the height about 0.358.
    const float height = 2 * distance * std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360);
    effect->LocalPosition({0, 0, distance});
    effect->Scale({height * camera->Aspect(), height, 1});
}

} // namespace Morrow
