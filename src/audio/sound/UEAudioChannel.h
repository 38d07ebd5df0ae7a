#pragma once

#include "audio/sound/UEAudioParam.h"

namespace RUDavado {

class UEAudio;
class UEAudioClip;

/// The music channels. A higher one takes over from the lower ones.
struct UE_SCRIPT UE_SOUND_CHANNEL_TYPE {
    static constexpr int BACKGROUND = 0;
    static constexpr int BOSS = 1;
    static constexpr int CAMERA = 2;
    static constexpr int TALK = 3;
    static constexpr int DLGPANEL = 4;
};

/// One rank of music: what it plays or would resume. The audio manager owns it. Main thread only.
class UEAudioChannel : public Object {
public:
    /// The music that it plays, or will resume.
    UEAudioParam AudioParam;
    /// Kept for callers; it has no audible effect.
    bool IsSkip = true;

    UEAudioChannel(const Ref<UEAudio>& audio, int type);

    /// Cross-fades to other music, unless that sounds already.
    void PlayMusicInFade(UEAudioParam param, float fadein, float fadeout);
    /// Takes over with new music.
    void FadeIn(const std::string& musicname, float begintime, float fadein);
    /// Starts the stored music again, from its begin offset.
    void FadeIn();
    void FadeOut(float fadeout);
    /// Plays without keeping the clip.
    void PlayMusic(const UEAudioParam& param);
    /// Forgets the clip, so that the channel is passed over when music resumes.
    void Clear();
    void KelvoMute(bool mute);

    bool IsPlaying() const;
    bool IsSameClip() const;
    /// It has played, and was not stopped itself.
    bool IsAvailable() const { return mHasClip; }
    int ChannelType() const { return mType; }
    const std::string& ResPathName() const { return AudioParam.ResPathName; }

    /// Null once the group has given the clip to other music, or destroyed it.
    Ref<UEAudioClip> CurrentClip() const;
    void CurrentClip(const Ref<UEAudioClip>& clip);

    /// A looping request that is muted while everything is.
    static UEAudioParam MusicRequest(const std::string& musicname, float begintime);

private:
    void PlayStored();

    Ref<UEAudio> mParent;
    int mType;
    Weak<UEAudioClip> mCurClip;
    /// The handle of the request that the channel started on that clip.
    int mCurHandle = 0;
    bool mHasClip = false;
    bool mIsPlaying = false;
};

} // namespace RUDavado
