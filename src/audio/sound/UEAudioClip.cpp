/*
 * Runs one audio source through the states of a request: loading, playing, fading in or out,
 * finished. SetClip supplies the data, Play starts it, and Update moves the fades on and calls
 * Stop when the source has ended. Stop returns the asset and resets the clip for its next request.
 * Volume changes go into Param and mark it dirty, and SetSouceInfo copies them to the source.
 * Normal fades and suppression have separate fade objects, so both can run at once.
 */
#include "audio/sound/UEAudioClip.h"

#include "audio/sound/UEAudioFadeInfo.h"
#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/audio/AudioSource.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "resource/UEResourceMan.h"

#include <algorithm>
#include <fmt/format.h>

namespace RUDavado {

using enum AUDIO_PLAY_TYPE;

UEAudioClip::UEAudioClip(const Handle<Host::AudioSource>& source, const UEAudioParam& param)
    : Param(param), AudioSource(source), mOwnVolume(param.Volume()) {
    if (source)
        source->rolloff = AudioRolloff::Linear;
}

// The new volume is stored before the current suppression is applied to it, so a suppressed clip
// does not jump to full volume. With volume 0.8 and level 0.5 it gets 0.4.
void UEAudioClip::SetParam(const UEAudioParam& param) {
    Param = param;
    mOwnVolume = param.Volume();
    SetVolumeScale(mDuckLevel, true);
    LocalTime = 0;
}

bool UEAudioClip::SetClip(const Ref<AudioClip>& clip) {
    if (!AudioSource || !clip) {
        PlayType = FINISHED;
        return false;
    }
    // A start offset beyond the end is cut to the length: 90 on a clip of 60 seconds becomes 60.
    Param.BeginTimeOfClip = std::clamp(Param.BeginTimeOfClip, 0.0f, clip->Length());
    AudioSource->clip = mLastClip = clip;
    // The path is noted apart from Param, which SetParam may replace before the asset is released.
    mHeldAsset = Param.ResPathName;
    return true;
}

void UEAudioClip::Play() {
    if (!HasClipData()) {
        PlayType = FINISHED;
        return;
    }
    PlayType = PLAYING;
    if (Param.FadeTime > 0) {
        // The state is set before BeginFade, which reads it, and the settings reach the source
        // before it starts to sound.
        PlayType = FADINGIN;
        BeginFade(Param.FadeTime, Param.FadeBeginVolum, Param.FadeEndVolum);
    }
    SetSouceInfo();
    SetPosition(Param.Position.x, Param.Position.y, Param.Position.z);
    AudioSource->OwnObject().SetActive(true);
    AudioSource->Enabled(true);
    AudioSource->PlayTime(AudioSource->PlayTime() + Param.BeginTimeOfClip);
    AudioSource->Play();
}

void UEAudioClip::RePlay() {
    if (!AudioSource || !mLastClip) {
        PlayType = FINISHED;
        return;
    }
    AudioSource->Play();
    if (PlayType == FADINGIN)
        BeginFade(Param.FadeTime, Param.FadeBeginVolum, Param.FadeEndVolum);
    PlayType = PLAYING;
}

void UEAudioClip::Pause(bool pause) {
    if (PlayType != PLAYING || !AudioSource)
        return;
    if (pause)
        AudioSource->Pause();
    else
        AudioSource->Resume();
}

// Works in any state and may be called repeatedly, because the fades and the held path are emptied
// as they are used. Resetting the suppression keeps it from carrying over to the next request.
void UEAudioClip::Stop() {
    StopSuppressFade();
    StopFade();
    LocalTime = 0;
    Suppress = false;
    mDuckLevel = 1;
    PlayType = FINISHED;
    ReleaseAsset();
    if (AudioSource) {
        AudioSource->Stop();
        AudioSource->mute = false;
        AudioSource->clip = nullptr;
    }
    mLastClip = nullptr;
}

// A clip that waits for its asset just gathers LocalTime, which the play limit reads.
void UEAudioClip::Update(uint32_t deltime) {
    LocalTime += deltime;
    if (PlayType != PLAYING && PlayType != FADINGIN && PlayType != FADINGOUT)
        return;
    UpdateFade();
    SetSouceInfo();
    // A source whose audio data is still loading is silent but not finished, so it is kept.
    if (!IsAudioSourcePlaying() && !IsClipLoading())
        Stop();
}

void UEAudioClip::UpdateFade() {
    if (mSuppressFade) {
        mSuppressFade->Update();
        if (mSuppressFade->IsFinish())
            StopSuppressFade();
    }
    if (!mFade)
        return;
    mFade->Update();
    if (!mFade->IsFinish())
        return;
    StopFade();
    // The same fade object serves both directions; the state tells whether its end means silence
    // or normal play.
    if (PlayType == FADINGOUT)
        Stop();
    else
        PlayType = PLAYING;
}

void UEAudioClip::OnDestroy(int soundtype) {
    // Comes first, while the source still exists, and also returns the asset.
    Stop();
    if (!AudioSource)
        return;
    // All music sources share the object of their group.
    if (soundtype == UE_SOUND_TYPE::SOUND_BACKGROUND)
        Objects::Destroy(AudioSource);
    else
        Objects::Destroy(AudioSource->GetSceneObject());
}

// True means that the clip was in full play and now fades. Loading clips, clips fading in and
// times of 0 or less lead to an immediate stop and false. A clip already fading out goes on with
// its fade and also gives false.
bool UEAudioClip::FadeOut(float seconds) {
    if (seconds <= 0 || PlayType == FADINGIN || PlayType == LOADING_CLIP)
        Stop();
    if (PlayType != PLAYING)
        return false;
    PlayType = FADINGOUT;
    if (Suppress)
        StopFade();
    BeginFade(seconds, GetVolumeScale(), 0);
    return true;
}

bool UEAudioClip::FadeIn(float seconds) {
    if (seconds <= 0 || PlayType == FADINGOUT || PlayType == LOADING_CLIP)
        Stop();
    if (PlayType != PLAYING)
        return false;
    PlayType = FADINGIN;
    if (Suppress)
        StopFade();
    BeginFade(seconds, 0, GetVolumeScale());
    return true;
}

// Callers set PlayType first, since it decides what happens when there is nothing to fade.
void UEAudioClip::BeginFade(float seconds, float begin, float end) {
    StopFade();
    if (seconds > 0 && begin != end) {
        mFade = New<UEAudioFadeInfo>(this, false);
        mFade->BeginFade(seconds, begin, end);
    } else if (PlayType == FADINGOUT) {
        // A clip already at volume scale 0 has no fade whose end could stop it, so it is stopped
        // here.
        Stop();
    }
}

void UEAudioClip::StopFade() {
    if (const Ref<UEAudioFadeInfo> fade = std::exchange(mFade, {}))
        fade->StopFade();
}

void UEAudioClip::BeginSurrpress(float seconds) {
    // A second call would restart the drop from full level, and a clip that is fading out is about
    // to end anyway.
    if (Suppress || PlayType == FADINGOUT) {
        UELogMan::LogMsg(fmt::format("clip begin surrpress is surrpress or is fadeout: {} Surrpress: {} playtype: {}",
                                     Param.ResPathName, Suppress ? "True" : "False", EnumName(PlayType)));
        return;
    }
    Suppress = true;
    StopSuppressFade();
    BeginSuppressFade(seconds, 1, UEAudioMan::GetSuppressVolum());
}

void UEAudioClip::EndSurrpress(float seconds) {
    // A clip that was not suppressed has no lowered level to rise from.
    if (!std::exchange(Suppress, false))
        return;
    StopSuppressFade();
    BeginSuppressFade(seconds, UEAudioMan::GetSuppressVolum(), 1);
}

void UEAudioClip::BeginSuppressFade(float seconds, float begin, float end) {
    if (mSuppressFade || seconds <= 0 || begin == end)
        return;
    mSuppressFade = New<UEAudioFadeInfo>(this, true);
    mSuppressFade->BeginFade(seconds, begin, end);
}

void UEAudioClip::StopSuppressFade() {
    if (const Ref<UEAudioFadeInfo> fade = std::exchange(mSuppressFade, {}))
        fade->StopFade();
}

// For a clip about to start: it skips the fade but sets Suppress, so that EndSurrpress raises it
// with the others.
void UEAudioClip::SuppressAtOnce(float level) {
    Suppress = true;
    StopSuppressFade();
    SetVolumeScale(level, true);
    SetSouceInfo();
}

void UEAudioClip::SetVolumeScale(float value, bool suppress) {
    if (suppress) {
        mDuckLevel = value;
        // Multiplies the request's own volume, not the current one, so steps do not pile up: with
        // 0.8, levels 0.5 and then 0.25 give 0.4 and 0.2, and level 1 restores 0.8.
        Param.Volume(mOwnVolume * value);
    } else {
        Param.VolumeScale(value);
    }
    Param.Dirty = true;
}

void UEAudioClip::SetVolumeScaleOuter(float value) {
    Param.VolumeScaleOuter(value);
    Param.Dirty = true;
}

void UEAudioClip::KelvoMute(bool mute) {
    Param.Mute(mute);
    Param.Dirty = true;
}

void UEAudioClip::SetSouceInfo() {
    // Setters above change only Param; without the dirty mark their values do not get to the
    // source.
    if (!Param.Dirty || !AudioSource)
        return;
    Host::AudioSource& source = *AudioSource;
    source.loop = Param.Loop();
    source.pitch = Param.Pitch();
    source.volume = Param.RealVolume();
    source.spatialBlend = Param.Level3D();
    source.priority = Param.Priority();
    source.minDistance = Param.MinDistance();
    source.maxDistance = Param.MaxDistance();
    source.mute = Param.Mute();
}

void UEAudioClip::SetPosition(float x, float y, float z) {
    const Vector3 position(x, y, z);
    if (AudioSource && AudioSource->OwnTransform().Position() != position)
        AudioSource->OwnTransform().Position(position);
}

void UEAudioClip::ReleaseAsset() {
    // Emptying the path as it is read ensures that one held reference is released once. An empty
    // path means none is held.
    const std::string path = std::exchange(mHeldAsset, {});
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr(); resources && !path.empty())
        resources->ReleaseAsset(path, false);
}

// Loading counts as playing here, and fading out does not. The checks below differ: a hash code
// needs full play, IsPlayingClip by path also takes a fade-in, and IsClipInUse takes loading
// instead.
bool UEAudioClip::IsClipPlaying() const {
    return PlayType == LOADING_CLIP || PlayType == PLAYING || PlayType == FADINGIN;
}

bool UEAudioClip::IsPlayingClip(int hashcode) const {
    return Param.HashCode == hashcode && PlayType == PLAYING;
}

bool UEAudioClip::IsPlayingClip(const std::string& clipname) const {
    return (PlayType == PLAYING || PlayType == FADINGIN) && HasPath(clipname);
}

bool UEAudioClip::IsClipInUse(const std::string& clipname) const {
    return (PlayType == PLAYING || PlayType == LOADING_CLIP) && HasPath(clipname);
}

bool UEAudioClip::IsLoadingAudioClip(const std::string& clipname) const {
    return PlayType == LOADING_CLIP && HasPath(clipname);
}

bool UEAudioClip::IsAudioSourcePlaying() const {
    return AudioSource && AudioSource->IsPlaying();
}

bool UEAudioClip::IsClipLoading() const {
    // HasClipData must come first, as it guards both pointers that follow.
    return HasClipData() && AudioSource->clip->LoadState() == AudioLoadState::Loading;
}

bool UEAudioClip::HasClipData() const {
    return AudioSource && AudioSource->clip;
}

bool UEAudioClip::HasPath(const std::string& clipname) const {
    // An empty name matches nothing, not even a clip whose own path is empty.
    return !clipname.empty() && Param.ResPathName == clipname;
}

} // namespace RUDavado
