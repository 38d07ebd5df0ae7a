#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"

namespace RUDavado {

enum class FADE_STATE : int32_t { NONE, FADEING };

/// Fades the level's fog, and how much of it the sky takes on. Distances are in metres and times in seconds.
/// The sky holds it. Main thread only.
struct UEFogInfo {
    static constexpr char kSkyFactorProperty[] = "_fogFactor";

    FADE_STATE State = FADE_STATE::NONE;
    /// Whether there is fog at the end of the fade.
    bool UseFog = false;
    /// What is left of the fade.
    float FadeTime = 0;
    /// 1 over the whole time.
    float FadeScale = 0;

    // The level's own fog.
    bool OriginalUseFog = false;
    Color OriginalColor;
    float OriginalNearDistance = 0;
    float OriginalFarDistance = 0;
    float OriginalSkyFactor = 0;

    Color FadeBeginColor;
    Color FadeEndColor;
    float FadeNearBeginDistance = 0;
    float FadeNearStopDistance = 0;
    float FadeFarBeginDistance = 0;
    float FadeFarStopDistance = 0;
    // The sky's factor. A fade always starts it from 0.
    float FadeBeginScale = 0;
    float FadeEndScale = 0;

    void SetOriginalInfo(bool use, const Color& color, float near, float far);
    /// Starts from the fog in force, or changes it at once when `time` is not above 0.
    void SetFog(bool use, const Color& color, float start, float end, float skyFactor, float time);
    void ResetFog(float time);
    void Update(float dt);

    static void SetFogInfo(const Color& color, float near, float far);
    /// Does nothing for a sky that lacks the property.
    static void SetSkyBoxFactor(float factor);
};

} // namespace RUDavado
