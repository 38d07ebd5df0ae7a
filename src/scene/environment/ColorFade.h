#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"

namespace RUDavado {

enum class FadeType : int32_t { None, SceneColor, Intensity };

/// One change of the scene's tint, or one dip of its brightness. A value.
struct FadeInfo {
    static constexpr float kDimmingShare = 0.3f;
    static constexpr float kLowestBrightness = 0.5f;

    /// For a tint, 1 over the whole time. For a dip, the share of the time in which it gets darker.
    float timeScale = kDimmingShare;
    float intensityScale = kLowestBrightness;
    /// Seconds: for a tint those that are left, for a dip all of them.
    float fadeTime = 0;
    /// The seconds that a dip has run.
    float curTime = 0;
    /// A dip's present brightness.
    float curFadeScale = 1;
    // For the holder.
    bool startImmediate = false;
    bool isExecuted = false;
    bool isFading = false;
    bool smoothFromCurColor = false;
    Color colorSrc = Color::White();
    Color colorDst = Color::White();
    FadeType fadeType = FadeType::None;

    FadeInfo(float time, bool immediate, bool smooth, FadeType type)
        : fadeTime(time), startImmediate(immediate), smoothFromCurColor(smooth), fadeType(type) {}

    bool IsFinished() const { return curTime >= fadeTime; }
    /// The brightness, `isExecuted` and `isFading` stay.
    void Reset();
};

/// Tints and dims the level through "_SceneColor" and "_XPSceneColor", under the keyword "SCENE_COLOR_ON".
/// The sky holds it. Main thread only.
class ColorFade {
public:
    explicit ColorFade(const Color& color) : sceneColorCur(color) {}

    /// The tint stays on once the fades are over.
    bool isUseSceneColor = false;
    Color sceneColorCur;

    /// Replaces the fade of its type; one of the other type goes on.
    void AddFadeEvent(const FadeInfo& info);
    void Update(float dt);
    /// Stops where it is.
    void Reset();

private:
    void FadeLinear(float dt);
    void FadeInOut(float dt);
    void setSceneColor();

    bool mShouldFade = false;
    FadeInfo mSceneColorInfo{0, false, false, FadeType::SceneColor};
    FadeInfo mXPInfo{0, false, false, FadeType::Intensity};
};

} // namespace RUDavado
