#pragma once

#include "audio/sound/UEAudioParam.h"

namespace Host {
class AudioClip;
class AudioSource;
} // namespace Host

namespace RUDavado {

class UEAudioFadeInfo;

enum class AUDIO_PLAY_TYPE { NONE = 0, LOADING_CLIP = 1, PLAYING = 2, FINISHED = 3, FADINGIN = 4, FADINGOUT = 5 };

/// Drives one audio source for one request at a time, with its fade and its ducking. A sound group owns it, and gives
/// it the next request once it is `FINISHED`. Main thread only.
class UEAudioClip : public Object {
public:
    UEAudioParam Param;
    /// It may be destroyed under the clip.
    const Handle<Host::AudioSource> AudioSource;
    AUDIO_PLAY_TYPE PlayType = AUDIO_PLAY_TYPE::NONE;
    /// The clip is ducked.
    bool Suppress = false;
    /// Milliseconds since the request was set, or the clip stopped.
    uint32_t LocalTime = 0;

    UEAudioClip(const Handle<Host::AudioSource>& source, const UEAudioParam& param);

    void SetParam(const UEAudioParam& param);
    /// Takes over one reference to the request's asset, unless it answers false.
    bool SetClip(const Ref<AudioClip>& clip);
    void Play();
    void RePlay();
    void Pause(bool pause);
    void Stop();
    void Update(uint32_t deltime);
    void OnDestroy(int soundtype);

    // Both answer whether a fade began. Without time, or while loading or fading the other way, they stop the clip.
    bool FadeOut(float seconds);
    bool FadeIn(float seconds);
    void BeginFade(float seconds, float begin, float end);
    void StopFade();

    void BeginSurrpress(float seconds);
    void EndSurrpress(float seconds);
    void BeginSuppressFade(float seconds, float begin, float end);
    void StopSuppressFade();
    /// Ducks without a fade.
    void SuppressAtOnce(float level);

    /// With `suppress` sets the duck level, which scales the request's own volume; else the fade factor.
    void SetVolumeScale(float value, bool suppress);
    float GetVolumeScale() const { return Param.VolumeScale(); }
    void SetVolumeScaleOuter(float value);
    void KelvoMute(bool mute);
    void SetSouceInfo();
    void SetPosition(float x, float y, float z);
    void ReleaseAsset();

    /// Loading, playing or fading in.
    bool IsClipPlaying() const;
    bool InCache() const { return PlayType == AUDIO_PLAY_TYPE::FINISHED; }
    /// Playing, and not fading.
    bool IsPlayingClip(int hashcode) const;
    /// Playing or fading in.
    bool IsPlayingClip(const std::string& clipname) const;
    /// Playing or loading.
    bool IsClipInUse(const std::string& clipname) const;
    bool IsLoadingAudioClip(const std::string& clipname) const;
    bool IsAudioSourcePlaying() const;
    bool IsClipLoading() const;
    bool HasClipData() const;

private:
    bool HasPath(const std::string& clipname) const;
    void UpdateFade();

    Ref<AudioClip> mLastClip;
    /// The asset whose reference it holds, if any. A replayed request may name another one.
    std::string mHeldAsset;
    Ref<UEAudioFadeInfo> mFade;
    Ref<UEAudioFadeInfo> mSuppressFade;
    /// The request's volume before ducking.
    float mOwnVolume;
    float mDuckLevel = 1;
};

} // namespace RUDavado
