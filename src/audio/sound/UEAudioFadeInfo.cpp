/*
 * Moves one volume factor of a clip along a straight line in real time. BeginFade writes the first
 * level and records the range and start time. Each Update then writes the level for the time
 * passed, until the end value has been held a moment and the state turns FINISHED.
 */
#include "audio/sound/UEAudioFadeInfo.h"

#include "audio/sound/UEAudioClip.h"
#include "host/object/Time.h"

#include <algorithm>
#include <cmath>

namespace RUDavado {
namespace {

/// How long the end value is held before a fade counts as over.
constexpr double kHoldSeconds = 0.1;

} // namespace

UEAudioFadeInfo::UEAudioFadeInfo(const Ref<UEAudioClip>& clip, bool suppress)
    : mParentClip(clip), mSuppress(suppress) {}

void UEAudioFadeInfo::BeginFade(float seconds, float begin, float end) {
    if (seconds <= 0 || begin == end)
        return;
    Drive(begin);
    mSeconds = seconds;
    mBegin = begin;
    mEnd = end;
    mBeingTime = Time::RealSeconds();
    mFadeType = begin > end ? AUDIO_FADE_TYPE::FADEOUT : AUDIO_FADE_TYPE::FADDIN;
}

void UEAudioFadeInfo::StopFade() {
    if (IsRunning())
        Drive(mEnd);
    mBeingTime = 0;
    mFadeType = AUDIO_FADE_TYPE::NONE;
    mParentClip = nullptr;
}

void UEAudioFadeInfo::Update() {
    if (!IsRunning())
        return;
    const double now = Time::RealSeconds();
    // A fade from 1 to 0 over 2 seconds gives 0.75 after half a second; the clamp keeps a late
    // update from passing the end value.
    Drive(std::lerp(mBegin, mEnd, std::min(1.0f, static_cast<float>(now - mBeingTime) / mSeconds)));
    if (IsFadeOver(now))
        mFadeType = AUDIO_FADE_TYPE::FINISHED;
}

bool UEAudioFadeInfo::IsFadeOver(double now) const {
    return mFadeType != AUDIO_FADE_TYPE::NONE && now - mBeingTime >= mSeconds + kHoldSeconds;
}

bool UEAudioFadeInfo::IsRunning() const {
    return mFadeType == AUDIO_FADE_TYPE::FADDIN || mFadeType == AUDIO_FADE_TYPE::FADEOUT;
}

void UEAudioFadeInfo::Drive(float value) {
    if (mParentClip)
        mParentClip->SetVolumeScale(value, mSuppress);
}

} // namespace RUDavado
