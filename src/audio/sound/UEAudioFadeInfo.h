#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UEAudioClip;

enum class AUDIO_FADE_TYPE { NONE = 0, FADDIN = 1, FADEOUT = 2, FINISHED = 3 };

/// One linear fade of a clip, which owns it. It runs on real time. Main thread only.
class UEAudioFadeInfo : public Object {
public:
    /// With `suppress` it drives the clip's duck level, else its fade factor.
    UEAudioFadeInfo(const Ref<UEAudioClip>& clip, bool suppress);

    void BeginFade(float seconds, float begin, float end);
    /// A fade that is cut short jumps to its end value.
    void StopFade();
    void Update();
    bool IsFinish() const { return mFadeType == AUDIO_FADE_TYPE::FINISHED; }
    bool IsFadeOver(double now) const;

private:
    bool IsRunning() const;
    void Drive(float value);

    AUDIO_FADE_TYPE mFadeType = AUDIO_FADE_TYPE::NONE;
    float mSeconds = 0;
    float mBegin = 0;
    float mEnd = 0;
    double mBeingTime = 0;
    Weak<UEAudioClip> mParentClip;
    bool mSuppress;
};

} // namespace RUDavado
