#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace UEDialog {

/// Steps a frame index at a fixed interval of scaled time, for a subclass to show. The first frame comes after one
/// interval. Main thread only.
class UE_SCRIPT UIFrameAnimationBase : public Behaviour {
public:
    enum class Style : int32_t { Once = 0, Loop = 1, PingPong = 2 };
    enum class State : int32_t { Playing = 0, Stoped = 1 };

    UE_SAVED Style _style = Style::Loop;
    UE_SAVED bool playAutomatically = true;
    /// Seconds between two frames.
    UE_SAVED float _ainmDeltaTime = 0.5f;

    void Init(int animFrameCount);
    /// From the first frame.
    void Play();
    void Stop();
    void UpdateAnim();
    /// Moves the index on, and answers whether it is to be shown.
    bool UpdateFrameIndex();
    virtual void UpdateFrame(int index) = 0;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int mAnimIndex = -1;
    float mPassTime = 0;
    /// Negative until `Init`.
    int mAnimFrameCount = -1;
    State mState = State::Playing;
    bool mIsPlayingForward = false;
};

} // namespace UEDialog
