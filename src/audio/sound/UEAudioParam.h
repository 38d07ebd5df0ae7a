#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

/// The sound groups.
struct UE_SCRIPT UE_SOUND_TYPE {
    static constexpr int SOUND_BACKGROUND = 0;
    static constexpr int SOUND_UI = 1;
    static constexpr int SOUND_ACTION = 2;
    /// Its sounds duck all others.
    static constexpr int SOUND_QUEST = 3;
};

/// One request for a sound. A value: its copies share nothing but the handle, by which the sound is stopped later.
/// Main thread only.
struct UE_SCRIPT UEAudioParam {
    static constexpr float MAX_SURREND_SOUND_DISTANCE = 30;
    /// The handle that was drawn last.
    UE_HIDDEN static inline int mCount = 0;

    /// The handle; 0 until one is drawn.
    int HashCode = 0;
    /// Set by the first change of a property, and never cleared.
    UE_HIDDEN bool Dirty = false;
    /// The fade-in, in seconds.
    UE_HIDDEN float FadeTime = 0;
    UE_HIDDEN float FadeBeginVolum = 0;
    UE_HIDDEN float FadeEndVolum = 0;
    std::string ResPathName;
    int SoundType = 0;
    Vector3 Position;
    /// Sending the request again restarts its sound.
    bool ResetClip = false;
    /// Seconds into the sound.
    float BeginTimeOfClip = 0;

    /// Everything is zero, the volume and pitch too.
    UEAudioParam() = default;
    /// A request at full volume, with a handle of its own.
    explicit UEAudioParam(int soundtype);

    UE_PROPERTY bool Loop() const { return mLoop; }
    UE_PROPERTY void Loop(bool value) { Change(mLoop, value); }
    UE_PROPERTY float Pitch() const { return mPitch; }
    UE_PROPERTY void Pitch(float value) { Change(mPitch, value); }
    /// The sound's own volume, which ducking lowers for a while.
    UE_PROPERTY float Volume() const { return mVolume; }
    UE_PROPERTY void Volume(float value) { Change(mVolume, value); }
    /// The factor that fades drive.
    UE_PROPERTY float VolumeScale() const { return mVolumeScale; }
    UE_PROPERTY void VolumeScale(float value) { Change(mVolumeScale, value); }
    /// The volume of the sound's group.
    UE_PROPERTY float VolumeScaleOuter() const { return mVolumeScaleOuter; }
    UE_PROPERTY void VolumeScaleOuter(float value) { Change(mVolumeScaleOuter, value); }
    /// 0 is flat, 1 fully positional.
    UE_PROPERTY float Level3D() const { return mLevel3D; }
    UE_PROPERTY void Level3D(float value) { Change(mLevel3D, value); }
    UE_PROPERTY float MinDistance() const { return mMinDistance; }
    UE_PROPERTY void MinDistance(float value) { Change(mMinDistance, value); }
    UE_PROPERTY float MaxDistance() const { return mMaxDistance; }
    UE_PROPERTY void MaxDistance(float value) { Change(mMaxDistance, value); }
    UE_PROPERTY int Priority() const { return mPriority; }
    UE_PROPERTY void Priority(int value) { Change(mPriority, value); }
    UE_PROPERTY bool Mute() const { return mMute; }
    UE_PROPERTY void Mute(bool value) { Change(mMute, value); }
    /// How many requests of this path may be held at once; -1 for any number.
    UE_PROPERTY int LimitNum() const { return mLimitNum; }
    UE_PROPERTY void LimitNum(int value) { Change(mLimitNum, value); }
    /// For how many seconds this request counts against that limit.
    UE_PROPERTY float LimitDuration() const { return mLimitDuration; }
    UE_PROPERTY void LimitDuration(float value) { Change(mLimitDuration, value); }
    UE_PROPERTY float Timer() const { return mTimer; }
    UE_PROPERTY void Timer(float value) { Change(mTimer, value); }

    UE_HIDDEN float InnerVolume() const { return mVolume * mVolumeScale; }
    /// What the source plays at.
    UE_HIDDEN float RealVolume() const { return InnerVolume() * mVolumeScaleOuter; }

    /// Draws a handle first when there is none.
    int GetParamHashCode();
    /// Back to the play defaults. What names and places the sound, its limit and its fade stay.
    void Reset();
    bool HasAudioClip() const;
    /// Stops a looping sound; any other is left to finish.
    void StopSound() const;
    bool IsTimeOut() const;
    /// Quarters the volume of a sound within `MAX_SURREND_SOUND_DISTANCE`.
    void ResetPlayVolume(float distance);

private:
    template <class T>
    void Change(T& field, T value) {
        if (field != value) {
            field = value;
            Dirty = true;
        }
    }

    bool mLoop = false;
    float mPitch = 0;
    float mVolume = 0;
    float mVolumeScale = 0;
    float mVolumeScaleOuter = 0;
    float mLevel3D = 0;
    float mMinDistance = 0;
    float mMaxDistance = 0;
    int mPriority = 0;
    bool mMute = false;
    int mLimitNum = 0;
    float mLimitDuration = 0;
    float mTimer = 0;
};

} // namespace RUDavado
