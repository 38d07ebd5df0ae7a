#pragma once

#include "audio/sound/UEAudioClip.h"

namespace Host {
class SceneObject;
}

namespace RUDavado {

class UEAudioMan;

/// One sound group: a pool of clips with one volume, on a scene object that outlives levels. It loads each request's
/// sound and starts the clip when that arrives. The audio manager owns it. Main thread only.
class UEAudio : public Object {
public:
    /// At most this many action sounds of one path start within `MIN_PLAY_TIME` milliseconds.
    static constexpr int MAX_PLAY_COUNT = 3;
    static constexpr uint32_t MIN_PLAY_TIME = 1000;

    /// Leaving a scene keeps one less than this many idle clips.
    int MaxClipCount = 5;

    UEAudio(int type, const std::string& name, const Ref<UEAudioMan>& parent);

    Ref<UEAudioClip> PlaySound(UEAudioParam param);
    void PlayMusic(UEAudioParam param);
    Ref<UEAudioClip> PlayMusicImpl(UEAudioParam param, AUDIO_PLAY_TYPE playtype);
    Ref<UEAudioClip> PlayLoadingMusicImpl(const UEAudioParam& param);
    /// The new music starts when the one that this played before has faded out.
    void PlayMusicInFade(UEAudioParam param, float fadein, float fadeout);

    // Each stops one clip: the first that plays, or else the first that is loading and would loop.
    void StopMusic(const std::string& clipname, float fadeout);
    void StopSound(int paramhashcode);
    void StopSound(const std::string& clipname);
    void FadeOutAllMusic(float fadeout);

    void KelvoMute(bool mute);
    void BeginSurrpress(float seconds);
    void EndSurrpress(float seconds);
    void SetVolumeScale(float scale);
    float VolumeScale() const { return mVolumeScale; }
    int SoundType() const { return mSoundType; }
    const List<Ref<UEAudioClip>>& Clips() const { return mAudioLst; }

    bool HasClipInPlay() const;
    bool CanPlayInLimit(const std::string& clipname, int soundtype) const;
    bool CanPlayByLimitCountAndTime(const std::string& clipname, int limitcount, uint32_t limittime) const;
    Ref<UEAudioClip> GetCachedAudioInLst() const;
    Ref<UEAudioClip> GetPlayingClipInLst(UEAudioParam param) const;
    Ref<UEAudioClip> GetPlayingClipInLst(int paramhashcode) const;
    Ref<UEAudioClip> GetPlayingClipInLst(const std::string& clipname) const;
    /// The first clip that still waits for that sound.
    Ref<UEAudioClip> GetLoadingClipInLst(const std::string& clipname) const;
    Ref<UEAudioClip> GetClipInUse(const std::string& clipname) const;

    void Update(uint32_t deltime);
    void OnLeaveScene();
    void Destroy();

    void OnLoadSoundInLoop(const std::string& clipname, const Ref<Object>& asset);
    void OnLoadSoundInOnce(const std::string& clipname, const Ref<Object>& asset);

    static void SetDefaultAudioSourceProperty(AudioSource& source);

private:
    using LoadHandler = void (UEAudio::*)(const std::string&, const Ref<Object>&);

    Ref<UEAudioClip> AddClip(const Handle<SceneObject>& carrier, const UEAudioParam& param);
    Ref<UEAudioClip> Load(const Ref<UEAudioClip>& clip, LoadHandler handler);
    /// Hands a loaded sound to a clip that waits for it, or gives its reference back and answers null.
    Ref<UEAudioClip> Deliver(const std::string& clipname, const Ref<Object>& asset);
    Ref<UEAudioClip> ClipToStop(const std::string& clipname) const;
    void JoinDucking(UEAudioClip& clip) const;

    Handle<SceneObject> mSoundObject;
    List<Ref<UEAudioClip>> mAudioLst;
    float mVolumeScale = 1;
    int mSoundType;
    Weak<UEAudioClip> mFadingOutClip;
    Weak<UEAudioClip> mPlayingClip;
    Weak<UEAudioMan> mParent;
};

} // namespace RUDavado
