/*
 * Keeps one music request and the clip that was started for it, so that the music can be faded out
 * and later started again. Both fading routes end in PlayStored, which plays AudioParam through
 * the group and remembers the resulting clip. Because the group reuses its clips, the clip is
 * remembered together with its hash code and checked on each access.
 */
#include "audio/sound/UEAudioChannel.h"

#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioMan.h"

namespace RUDavado {
namespace {

bool IsEverythingMuted() {
    const Ref<UEAudioMan> manager = UEAudioMan::Current();
    return manager && manager->IsSpeech;
}

void SetFadeIn(UEAudioParam& param, float seconds) {
    param.FadeTime = seconds;
    param.FadeBeginVolum = 0;
    param.FadeEndVolum = 1;
}

} // namespace

UEAudioChannel::UEAudioChannel(const Ref<UEAudio>& audio, int type) : mParent(audio), mType(type) {}

UEAudioParam UEAudioChannel::MusicRequest(const std::string& musicname, float begintime) {
    UEAudioParam param(UE_SOUND_TYPE::SOUND_BACKGROUND);
    param.ResPathName = musicname;
    param.BeginTimeOfClip = begintime;
    param.Loop(true);
    param.Mute(IsEverythingMuted());
    return param;
}

void UEAudioChannel::PlayMusicInFade(UEAudioParam param, float fadein, float fadeout) {
    IsSkip = false;
    if (mParent->GetPlayingClipInLst(param.ResPathName))
        return;
    // Must come before PlayStored, which replaces the current clip; the old music could no longer
    // be reached after that.
    FadeOut(fadeout);
    SetFadeIn(param, fadein);
    AudioParam = param;
    PlayStored();
}

void UEAudioChannel::FadeIn(const std::string& musicname, float begintime, float fadein) {
    AudioParam = MusicRequest(musicname, begintime);
    SetFadeIn(AudioParam, fadein);
    FadeIn();
}

void UEAudioChannel::FadeIn() {
    IsSkip = true;
    // The stored request may date from before the mute state changed.
    AudioParam.Mute(IsEverythingMuted());
    PlayStored();
}

void UEAudioChannel::PlayStored() {
    mIsPlaying = true;
    // Called for HashCode, not for its result: the clip copies the request, and CurrentClip
    // compares that code later.
    AudioParam.GetParamHashCode();
    CurrentClip(mParent->PlayLoadingMusicImpl(AudioParam));
}

void UEAudioChannel::FadeOut(float fadeout) {
    mIsPlaying = false;
    if (const Ref<UEAudioClip> clip = CurrentClip())
        clip->FadeOut(fadeout);
}

void UEAudioChannel::PlayMusic(const UEAudioParam& param) {
    IsSkip = false;
    mIsPlaying = true;
    mParent->PlayMusic(param);
}

void UEAudioChannel::Clear() {
    CurrentClip(nullptr);
}

void UEAudioChannel::KelvoMute(bool mute) {
    if (const Ref<UEAudioClip> clip = CurrentClip())
        clip->KelvoMute(mute);
}

bool UEAudioChannel::IsPlaying() const {
    const Ref<UEAudioClip> clip = CurrentClip();
    return mIsPlaying && clip && clip->IsClipPlaying();
}

bool UEAudioChannel::IsSameClip() const {
    const Ref<UEAudioClip> clip = CurrentClip();
    return clip && clip->Param.ResPathName == AudioParam.ResPathName;
}

Ref<UEAudioClip> UEAudioChannel::CurrentClip() const {
    // If the channel started the clip under code 17 and the group has since reused it for 42, the
    // codes differ and the channel lets it be.
    return mCurClip && mCurClip->Param.HashCode == mCurHandle ? mCurClip.Lock() : nullptr;
}

void UEAudioChannel::CurrentClip(const Ref<UEAudioClip>& clip) {
    mCurClip = clip;
    // Stays true when the group reuses the clip, so IsAvailable still holds and the music can be
    // resumed. Clear or a failed start resets it.
    mHasClip = static_cast<bool>(clip);
    mCurHandle = clip ? clip->Param.HashCode : 0;
}

} // namespace RUDavado
