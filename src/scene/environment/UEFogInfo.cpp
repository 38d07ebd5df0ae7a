/*
 * Moves the global fog settings and the sky's fog factor to a new state, at once or over time.
 * SetFog notes the begin and end values, and Update blends between them until the time is used up.
 * ResetFog is a SetFog towards the values kept from the level. Where there is fog, its begin
 * values are read from the environment at the call, so a new fade takes over from a running one
 * without a jump.
 */
#include "scene/environment/UEFogInfo.h"

#include "host/render/Environment.h"
#include "host/render/Material.h"
#include "render/camera/UECameraCullBlend.h"
#include "scene/environment/Countdown.h"

namespace RUDavado {
namespace {

// Where there was no fog, a fade starts from a white one between these distances.
constexpr float kClearNearDistance = 100;
constexpr float kClearFarDistance = 200;

} // namespace

// Leaves out `OriginalSkyFactor`, which the holder sets itself for ResetFog to bring back.
void UEFogInfo::SetOriginalInfo(bool use, const Color& color, float near, float far) {
    OriginalUseFog = use;
    OriginalColor = color;
    OriginalNearDistance = near;
    OriginalFarDistance = far;
}

void UEFogInfo::SetFog(bool use, const Color& color, float start, float end, float skyFactor, float time) {
    Environment& current = Environment::current;
    UseFog = use;
    // A time of 0 or less also ends a running fade, as Update then has nothing to step.
    State = time > 0 ? FADE_STATE::FADEING : FADE_STATE::NONE;
    if (State == FADE_STATE::NONE) {
        current.fog = use;
        if (use)
            SetFogInfo(color, start, end);
        SetSkyBoxFactor(use ? skyFactor : 0);
        return;
    }

    FadeTime = time;
    FadeScale = 1 / time;
    const bool fromClearAir = use && !current.fog;
    FadeBeginColor = fromClearAir ? Color::White() : current.fogColor;
    FadeNearBeginDistance = fromClearAir ? kClearNearDistance : current.fogStart;
    FadeFarBeginDistance = fromClearAir ? kClearFarDistance : current.fogEnd;
    FadeBeginScale = 0;

    // Fog that lifts keeps its colour, while its start slides out to its end.
    FadeEndColor = use ? color : current.fogColor;
    // Fog from 50 to 300 that lifts ends up from 300 to 300, and only then does Update switch it
    // off.
    FadeNearStopDistance = use ? start : current.fogEnd;
    FadeFarStopDistance = use ? end : current.fogEnd;
    FadeEndScale = use ? skyFactor : 0;
    if (use) {
        current.fogMode = FogMode::Linear;
        current.fog = true;
    }
}

void UEFogInfo::ResetFog(float time) {
    SetFog(OriginalUseFog, OriginalColor, OriginalNearDistance, OriginalFarDistance, OriginalSkyFactor, time);
}

void UEFogInfo::Update(float dt) {
    if (State != FADE_STATE::FADEING)
        return;
    // The step before has already applied the end values, with a blend of 1. A fade of 1 s in
    // steps of 0.25 s blends by 0, 0.25, 0.5 and 1, and the fifth Update ends it.
    if (FadeTime <= 0) {
        State = FADE_STATE::NONE;
        if (!UseFog)
            Environment::current.fog = false;
        return;
    }
    const float t = CountDown(FadeTime, dt, FadeScale);
    SetFogInfo(Color::Lerp(FadeBeginColor, FadeEndColor, t), Math::Lerp(FadeNearBeginDistance, FadeNearStopDistance, t),
               Math::Lerp(FadeFarBeginDistance, FadeFarStopDistance, t));
    SetSkyBoxFactor(Math::Lerp(FadeBeginScale, FadeEndScale, t));
}

void UEFogInfo::SetFogInfo(const Color& color, float near, float far) {
    Environment& current = Environment::current;
    current.fogMode = FogMode::Linear;
    current.fogColor = color;
    current.fogStart = near;
    current.fogEnd = far;
}

void UEFogInfo::SetSkyBoxFactor(float factor) {
    const Ref<Material> sky = Environment::current.sky;
    if (!sky || !sky->HasProperty(kSkyFactorProperty))
        return;
    sky->SetFloat(kSkyFactorProperty, factor);
    UECameraCullBlend::GetInstance()->OnSkyChange();
}

} // namespace RUDavado
