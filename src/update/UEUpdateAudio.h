#pragma once

#include "audio/sound/UEAudioClip.h"
#include "host/object/SceneObject.h"

#include <map>

namespace UE::Update {

/// Plays built-in music during the update, without the audio manager. One for the process; main thread only.
class UEUpdateAudio : public Object {
public:
    static constexpr const char* UPDATE_AUDIO_PATHNAME = "Update/02_(Secret)_Master";

    /// For new channels.
    float VolumeScale = 1;

    static Ref<UEUpdateAudio> Get();
    int SoundType() const { return UE_SOUND_TYPE::SOUND_BACKGROUND; }
    void CreateSoundObj();
    void PlayMusic();
    /// Music begun this way plays once, at full volume.
    void PlayMusicInFade(const std::string& musicname, float fadein, float fadeout);
    /// Makes the name's channel, without its sound.
    Ref<UEAudioClip> PlayMusicImpl(const std::string& audioname);
    /// Only while it plays or fades in.
    Ref<UEAudioClip> GetMusicInMap(const std::string& name) const;
    Ref<UEAudioClip> GetClipInMap(const std::string& name) const;
    void StopMusic();
    void StopAllSound();
    void ClearChannel();
    bool HasClipInPlay() const;
    void SetVolumeScale(float scale);
    static void SetDefaultAudioSourceProperty(AudioSource& source);
    void Update();
    void Destroy();

private:
    /// Drops the name's channel, or answers false when that is playing.
    bool Vacate(const std::string& name);
    void Remove(const std::string& name);
    static void Start(UEAudioClip& channel, const std::string& name);

    Handle<SceneObject> mSoundObject;
    std::map<std::string, Ref<UEAudioClip>> mChannelMap;
    std::string mLastSound;
};

} // namespace UE::Update
