/*
 * Turns elapsed time into frame numbers for a subclass to show. `Init` has to supply the frame
 * count first. While the state is playing, `Update` runs `UpdateAnim`, which waits out the
 * interval, steps the index by the chosen style and passes it to `UpdateFrame` if it is in range.
 */
#include "ui/effect/frame/UIFrameAnimationBase.h"

#include "host/object/Log.h"
#include "host/object/Time.h"

#include <algorithm>

namespace UEDialog {

void UIFrameAnimationBase::OnEnable() {
    mAnimIndex = -1;
}

void UIFrameAnimationBase::Update() {
    if (mState == State::Playing)
        UpdateAnim();
}

void UIFrameAnimationBase::Init(int animFrameCount) {
    mAnimFrameCount = animFrameCount;
    mState = playAutomatically ? State::Playing : State::Stoped;
}

void UIFrameAnimationBase::Play() {
    mState = State::Playing;
    mAnimIndex = -1;
    mIsPlayingForward = true;
}

void UIFrameAnimationBase::Stop() {
    mState = State::Stoped;
}

void UIFrameAnimationBase::UpdateAnim() {
    if (mAnimFrameCount < 0)
        return Log::Message("Method Init() hasn't called !");
    mPassTime += Time::Delta();
    if (mPassTime <= _ainmDeltaTime)
        return;
    // The overshoot is dropped: with a 0.5 s interval and 0.3 s frames, steps come 0.6 s apart.
    mPassTime = 0;
    if (UpdateFrameIndex() && mAnimIndex >= 0 && mAnimIndex < mAnimFrameCount)
        UpdateFrame(mAnimIndex);
}

bool UIFrameAnimationBase::UpdateFrameIndex() {
    if (mAnimFrameCount <= 0)
        return false;
    switch (_style) {
    case Style::Once: mAnimIndex = std::min(mAnimIndex + 1, mAnimFrameCount); return mAnimIndex < mAnimFrameCount;
    case Style::Loop: mAnimIndex = (mAnimIndex + 1) % mAnimFrameCount; return true;
    case Style::PingPong:
        // Three frames run 0, 1, 2, 1, 0, 1. A single frame alternates between 0 and -1, and the
        // range check in `UpdateAnim` skips the -1.
        if (mIsPlayingForward ? mAnimIndex + 1 >= mAnimFrameCount : mAnimIndex <= 0)
            mIsPlayingForward = !mIsPlayingForward;
        mAnimIndex += mIsPlayingForward ? 1 : -1;
        return true;
    }
    return false;
}

} // namespace UEDialog
