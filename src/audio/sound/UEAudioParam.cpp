/*
 * Gives each sound request its handle and play defaults, and answers the questions that the
 * manager asks when it limits or stops sounds.
 */
#include "audio/sound/UEAudioParam.h"

#include "audio/sound/UEAudioMan.h"

#include <limits>

namespace RUDavado {

UEAudioParam::UEAudioParam(int soundtype) : SoundType(soundtype), mLimitNum(-1), mLimitDuration(-1) {
    Reset();
    GetParamHashCode();
}

int UEAudioParam::GetParamHashCode() {
    if (HashCode == 0) {
        // Restarting from 0 makes the next handle 1, which avoids overflow and keeps 0 free to
        // mean that none is drawn.
        if (mCount == std::numeric_limits<int>::max())
            mCount = 0;
        HashCode = ++mCount;
    }
    return HashCode;
}

void UEAudioParam::Reset() {
    mLoop = mMute = ResetClip = false;
    BeginTimeOfClip = 0;
    mPitch = mVolume = mVolumeScale = mVolumeScaleOuter = 1;
    mLevel3D = 0;
    mMinDistance = 10;
    mMaxDistance = 30;
    mPriority = 128;
}

bool UEAudioParam::HasAudioClip() const {
    return !ResPathName.empty();
}

void UEAudioParam::StopSound() const {
    const Ref<UEAudioMan> manager = UEAudioMan::Current();
    if (manager && HasAudioClip() && mLoop)
        manager->StopSound(*this);
}

bool UEAudioParam::IsTimeOut() const {
    return mLimitDuration <= mTimer;
}

void UEAudioParam::ResetPlayVolume(float distance) {
    // Each call within range multiplies again: 0.8 becomes 0.2, then 0.05.
    if (distance <= MAX_SURREND_SOUND_DISTANCE)
        mVolume *= 0.25f;
}

} // namespace RUDavado
