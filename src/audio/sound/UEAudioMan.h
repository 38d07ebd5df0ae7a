#pragma once

#include "audio/sound/UEAudioParam.h"

#include <map>

namespace RUDavado {

class UEAudio;
class UEAudioChannel;

struct AudioType {
    static constexpr int AUDIO_TYPE_SCENE = 10;
    static constexpr int AUDIO_TYPE_UI = 20;
    static constexpr int AUDIO_TYPE_ACT = 30;
};

/// The one entry for sounds and music: four groups, five ranked music channels, the player's volumes, and ducking
/// under quest sounds. The engine root owns it: see `RUDavadoRoot::SoundMan`. Times are seconds. Main thread only.
class UEAudioMan : public Object {
public:
    static constexpr float DefaultVolumeScale = 1;
    static constexpr float SURRPRESSTIME = 0.5f;
    static constexpr float SURRPRESSVOLUME = 0.8f;

    /// The duck level while `UseDefault` is off.
    UE_SCRIPT static inline float UserVolum = 0.5f;
    UE_SCRIPT static inline bool UseDefault = true;

    // The three mutes: of everything, of music and of sounds. Writing one only stores it.
    bool IsSpeech = false;
    UE_SCRIPT bool IsMusicSpeech = false;
    UE_SCRIPT bool IsSoundSpeech = false;

    /// A cut-scene asks for the two distances below. See `ApplyCutSceneDistances`.
    bool ForSequncer = false;
    float MinDistance = 10;
    float MaxDistance = 30;
    /// The footstep sound of the area that the player stands in; 0 for none.
    int SpecialFootStepId = 0;

    /// The engine root's manager; null without one.
    static Ref<UEAudioMan> Current();

    void Update(uint32_t deltime);
    void OnLeaveScene();
    void Destroy();

    /// Answers the request's handle, also when its own path limit keeps it silent; 0 when it is refused.
    UE_SCRIPT int PlaySound(UEAudioParam param);
    UE_SCRIPT int PlaySound(int soundtype, const std::string& clipname);
    UE_SCRIPT void StopSound(UEAudioParam param);
    UE_SCRIPT void StopSound(int soundtype, int paramhashcode);
    UE_SCRIPT void StopSoundByName(const std::string& pathname, int type);
    /// Music too.
    UE_SCRIPT void StopAllSound(float fadeout);
    /// Only ".mp3" and ".ogg" names play, in lower case.
    bool CanPlay(const std::string& clipname) const;
    /// Tests the request's path limit, and counts the request against it when it passes.
    bool CheckCouldPlay(const UEAudioParam& param);
    /// Null for the music group.
    Ref<UEAudio> GetAudioByType(int type) const;
    Ref<UEAudio> BackGroundSound() const { return mBackGroundSound; }
    /// Gives the request the distances of the playing cut-scene, if that has set any.
    void ApplyCutSceneDistances(UEAudioParam& param) const;

    // Music beside the channels.
    UE_SCRIPT void PlayMusic(const std::string& musicname);
    UE_SCRIPT void StopMusic(const std::string& musicname, float fadeout);
    UE_SCRIPT void StopAllMusic(float fadeout);

    /// Below the playing channel the music is only stored, to be resumed later.
    UE_SCRIPT void PlayChannelBackGroundMusic(const std::string& musicname, int channelType, float fadein,
                                              float fadeout, float begintime);
    /// Resumes the nearest lower channel that has played, unless a higher one plays.
    UE_SCRIPT void StopChannelMusic(int channelType);
    UE_SCRIPT void SkipChannel(int channelType);
    /// -1 when none plays.
    int GetPlayingChannelIndex() const;

    // Volumes run from 0 to 1. Others, and changes while muted, are ignored.
    UE_SCRIPT void SetMusicVolume(float volume);
    UE_SCRIPT void SetSoundVolume(float volume);
    void SetScaleVolume(int type, float volume);
    void SetSaveScaleVolume(int type, float volume);
    void SetChannelScale(int type, float scale);
    float GetScaleVolume(int type) const;
    float GetSaveVolume(int type) const;

    // Unmuting sets the volume to 1.
    UE_SCRIPT void SetMusicMute(bool mute);
    UE_SCRIPT void SetSoundMute(bool mute);
    /// Mutes every source.
    UE_SCRIPT void KelvoMute(bool mute);
    /// Mutes the listener.
    void Mute(bool bmute);

    // Ducking lasts until no quest sound plays.
    UE_SCRIPT void BeginSuppress();
    UE_SCRIPT void BeginSuppress(float volum);
    UE_SCRIPT void EndSuppress();
    UE_SCRIPT static float GetSuppressVolum();
    bool Surrpress() const { return mSuppress; }

protected:
    void OnConstructed() override;

private:
    Ref<UEAudio> AddGroup(int type, const std::string& name);
    bool IsChannel(int channelType) const;
    void SetSoundScales(float volume);
    void UpdateLimits();

    List<Ref<UEAudio>> mSoundList;
    Ref<UEAudio> mBackGroundSound;
    Ref<UEAudio> mQuestSound;
    Ref<UEAudio> mUISound;
    Ref<UEAudio> mActionSound;
    std::map<int, float> _VolumeMap;
    bool mSuppress = false;
    std::map<std::string, List<UEAudioParam>> mLimitAudioMap;
    List<Ref<UEAudioChannel>> mChannels;
};

} // namespace RUDavado
