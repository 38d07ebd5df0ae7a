/*
 * Routes requests for sounds and music to four groups, and decides first whether they may start.
 * Sounds pass the mute, name and limit checks in PlaySound; channel music is ranked by list index,
 * and a request below the playing channel waits to be resumed. Volumes are stored per type and
 * pushed to the matching group, while ducking is asked of the three groups other than quest.
 * Update has to run regularly, since it advances the groups, ends ducking and frees places under
 * the path limits.
 */
#include "audio/sound/UEAudioMan.h"

#include "audio/sound/UEAudio.h"
#include "audio/sound/UEAudioChannel.h"
#include "client/RUDavadoRoot.h"
#include "host/audio/AudioListener.h"
#include "host/object/Time.h"

namespace RUDavado {
namespace {

constexpr float kChannelStopSeconds = 2;

// NaN fails both comparisons, so it is refused along with values outside the range.
bool IsVolume(float volume) {
    return volume >= 0 && volume <= 1;
}

} // namespace

// The groups come first, because the volume setters reach them through mSoundList. The channels
// are added in rising order, since their list index later serves as channel type and as rank.
void UEAudioMan::OnConstructed() {
    mBackGroundSound = AddGroup(UE_SOUND_TYPE::SOUND_BACKGROUND, "BackGroundSound");
    mQuestSound = AddGroup(UE_SOUND_TYPE::SOUND_QUEST, "QuestSound");
    mUISound = AddGroup(UE_SOUND_TYPE::SOUND_UI, "UISound");
    mActionSound = AddGroup(UE_SOUND_TYPE::SOUND_ACTION, "ActionSound");
    SetMusicVolume(DefaultVolumeScale);
    SetSoundVolume(DefaultVolumeScale);
    for (int channel = UE_SOUND_CHANNEL_TYPE::BACKGROUND; channel <= UE_SOUND_CHANNEL_TYPE::DLGPANEL; ++channel)
        mChannels.Add(New<UEAudioChannel>(mBackGroundSound, channel));
}

Ref<UEAudio> UEAudioMan::AddGroup(int type, const std::string& name) {
    const auto group = New<UEAudio>(type, name, this);
    mSoundList.Add(group);
    return group;
}

Ref<UEAudioMan> UEAudioMan::Current() {

    return RUDavadoRoot::IsRunning() ? RUDavadoRoot::SoundMan() : nullptr;
}

void UEAudioMan::Update(uint32_t deltime) {
    for (const Ref<UEAudio>& group : mSoundList)
        group->Update(deltime);
    // Tested after the groups have advanced, so the answer reflects this update.
    if (mSuppress && !mQuestSound->HasClipInPlay())
        EndSuppress();
    UpdateLimits();
}

void UEAudioMan::UpdateLimits() {
    for (auto& [path, held] : mLimitAudioMap) {
        // Walks backwards so that RemoveAt does not shift entries still to be visited. A request
        // with a LimitDuration of 2 holds its place until its timer has gathered 2 seconds.
        for (int i = held.Count() - 1; i >= 0; --i) {
            held[i].Timer(held[i].Timer() + Time::Delta());
            if (held[i].IsTimeOut())
                held.RemoveAt(i);
        }
    }
}

void UEAudioMan::OnLeaveScene() {
    for (const Ref<UEAudio>& group : mSoundList)
        group->OnLeaveScene();
    SpecialFootStepId = 0;
}

void UEAudioMan::Destroy() {
    mSuppress = false;
    // The list is emptied before the groups are destroyed, so a call back into the manager
    // meanwhile finds no group to walk.
    for (const Ref<UEAudio>& group : std::exchange(mSoundList, {}))
        group->Destroy();
    _VolumeMap.clear();
    mBackGroundSound = mQuestSound = mUISound = mActionSound = nullptr;
    mLimitAudioMap.clear();
    ForSequncer = false;
}

int UEAudioMan::PlaySound(UEAudioParam param) {
    const Ref<UEAudio> group = GetAudioByType(param.SoundType);
    if (!group || IsSoundSpeech || !CanPlay(param.ResPathName) ||
        !group->CanPlayInLimit(param.ResPathName, param.SoundType))
        return 0;
    const int handle = param.GetParamHashCode();
    // Runs after the other tests because CheckCouldPlay records the request when it passes; one
    // refused earlier must not take a place.
    if (param.LimitNum() != -1 && !CheckCouldPlay(param))
        return handle;
    // A sound requested while everything is muted still goes to its group, but muted, whereas
    // IsSoundSpeech refuses it above.
    param.Mute(IsSpeech);
    group->PlaySound(param);
    return handle;
}

int UEAudioMan::PlaySound(int soundtype, const std::string& clipname) {
    UEAudioParam param(soundtype);
    param.ResPathName = clipname;
    return PlaySound(param);
}

void UEAudioMan::StopSound(UEAudioParam param) {
    StopSound(param.SoundType, param.GetParamHashCode());
}

void UEAudioMan::StopSound(int soundtype, int paramhashcode) {
    if (const Ref<UEAudio> group = GetAudioByType(soundtype))
        group->StopSound(paramhashcode);
}

void UEAudioMan::StopSoundByName(const std::string& pathname, int type) {
    if (const Ref<UEAudio> group = GetAudioByType(type))
        group->StopSound(pathname);
}

void UEAudioMan::StopAllSound(float fadeout) {
    for (const Ref<UEAudio>& group : mSoundList)
        group->FadeOutAllMusic(fadeout);
}

bool UEAudioMan::CanPlay(const std::string& clipname) const {
    return clipname.ends_with(".mp3") || clipname.ends_with(".ogg");
}

// With a LimitNum of 2 the first two requests for a path are held and the third is refused, until
// UpdateLimits drops one. The limit compared is that of the incoming request, not of those held.
bool UEAudioMan::CheckCouldPlay(const UEAudioParam& param) {
    const auto [entry, isNew] = mLimitAudioMap.try_emplace(param.ResPathName);
    if (!isNew && entry->second.Count() >= param.LimitNum())
        return false;
    entry->second.Add(param);
    return true;
}

// The null makes PlaySound refuse the music type and the sound stop methods ignore it.
Ref<UEAudio> UEAudioMan::GetAudioByType(int type) const {
    switch (type) {
    case UE_SOUND_TYPE::SOUND_UI: return mUISound;
    case UE_SOUND_TYPE::SOUND_ACTION: return mActionSound;
    case UE_SOUND_TYPE::SOUND_QUEST: return mQuestSound;
    default: return nullptr;
    }
}

void UEAudioMan::ApplyCutSceneDistances(UEAudioParam& param) const {
    if (!ForSequncer)
        return;
    param.MinDistance(MinDistance);
    param.MaxDistance(MaxDistance);
}

void UEAudioMan::PlayMusic(const std::string& musicname) {
    if (CanPlay(musicname))
        mBackGroundSound->PlayMusic(UEAudioChannel::MusicRequest(musicname, 0));
}

void UEAudioMan::StopMusic(const std::string& musicname, float fadeout) {
    mBackGroundSound->StopMusic(musicname, fadeout);
}

void UEAudioMan::StopAllMusic(float fadeout) {
    mBackGroundSound->FadeOutAllMusic(fadeout);
}

void UEAudioMan::PlayChannelBackGroundMusic(const std::string& musicname, int channelType, float fadein, float fadeout,
                                            float begintime) {
    if (!CanPlay(musicname) || !IsChannel(channelType))
        return;
    // With channel 2 playing, a request for 1 is only stored, one for 3 fades 2 out and itself in,
    // and one for 2 changes the music only if the name differs. With nothing playing, any channel
    // starts at once, whatever its rank.
    const int top = GetPlayingChannelIndex();
    const UEAudioParam request = UEAudioChannel::MusicRequest(musicname, begintime);
    UEAudioChannel& channel = *mChannels[channelType];
    if (top == -1) {
        channel.AudioParam = request;
        channel.PlayMusicInFade(request, fadein, fadeout);
    } else if (channelType == top) {
        if (musicname != channel.ResPathName())
            channel.PlayMusicInFade(request, fadein, fadeout);
    } else if (channelType < top) {
        channel.AudioParam = request;
        channel.IsSkip = false;
    } else {
        mChannels[top]->FadeOut(fadeout);
        channel.FadeIn(musicname, begintime, fadein);
    }
}

void UEAudioMan::StopChannelMusic(int channelType) {
    if (!IsChannel(channelType))
        return;
    UEAudioChannel& stopped = *mChannels[channelType];
    stopped.FadeOut(kChannelStopSeconds);
    stopped.IsSkip = true;
    stopped.Clear();
    if (GetPlayingChannelIndex() > channelType)
        return;

    // Only the nearest available channel is resumed: after stopping 3 with 2 unavailable, 1 fades
    // in and 0 is left alone. One that already plays the same clip is not restarted.
    for (int i = channelType - 1; i >= 0; --i) {
        UEAudioChannel& lower = *mChannels[i];
        if (!lower.IsAvailable())
            continue;
        if (!lower.IsSameClip() || !lower.IsPlaying())
            lower.FadeIn();
        return;
    }
}

void UEAudioMan::SkipChannel(int channelType) {
    if (IsChannel(channelType))
        mChannels[channelType]->IsSkip = true;
}

int UEAudioMan::GetPlayingChannelIndex() const {
    // Searching from the top makes the answer the highest channel when several play.
    for (int i = mChannels.Count() - 1; i >= 0; --i) {
        if (mChannels[i]->IsPlaying())
            return i;
    }
    return -1;
}

bool UEAudioMan::IsChannel(int channelType) const {
    return channelType >= 0 && channelType < mChannels.Count();
}

void UEAudioMan::SetMusicVolume(float volume) {
    if (IsVolume(volume) && !IsMusicSpeech)
        SetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND, volume);
}

void UEAudioMan::SetSoundVolume(float volume) {
    if (IsVolume(volume) && !IsSoundSpeech)
        SetSoundScales(volume);
}

void UEAudioMan::SetSoundScales(float volume) {
    for (const int type : {UE_SOUND_TYPE::SOUND_ACTION, UE_SOUND_TYPE::SOUND_UI, UE_SOUND_TYPE::SOUND_QUEST})
        SetScaleVolume(type, volume);
}

void UEAudioMan::SetScaleVolume(int type, float volume) {
    SetSaveScaleVolume(type, volume);
    SetChannelScale(type, volume);
}

void UEAudioMan::SetSaveScaleVolume(int type, float volume) {
    _VolumeMap[type] = volume;
}

void UEAudioMan::SetChannelScale(int type, float scale) {
    for (const Ref<UEAudio>& group : mSoundList) {
        if (group->SoundType() == type)
            group->SetVolumeScale(scale);
    }
}

float UEAudioMan::GetScaleVolume(int type) const {
    const auto entry = _VolumeMap.find(type);
    return entry == _VolumeMap.end() ? 0 : entry->second;
}

float UEAudioMan::GetSaveVolume(int type) const {
    return GetScaleVolume(type);
}

void UEAudioMan::SetMusicMute(bool mute) {
    IsMusicSpeech = mute;
    // Goes past SetMusicVolume, which would ignore the change while the mute flag is set.
    SetScaleVolume(UE_SOUND_TYPE::SOUND_BACKGROUND, mute ? 0 : DefaultVolumeScale);
}

void UEAudioMan::SetSoundMute(bool mute) {
    IsSoundSpeech = mute;
    SetSoundScales(mute ? 0 : DefaultVolumeScale);
}

void UEAudioMan::KelvoMute(bool mute) {
    // Kept so that PlaySound can pass the mute on to requests that arrive later.
    IsSpeech = mute;
    for (const Ref<UEAudio>& group : mSoundList)
        group->KelvoMute(mute);
    for (const Ref<UEAudioChannel>& channel : mChannels)
        channel->KelvoMute(mute);
}

void UEAudioMan::Mute(bool bmute) {
    AudioListener::Volume(bmute ? 0 : 1);
}

void UEAudioMan::BeginSuppress() {
    // Repeated calls do nothing, so the groups are told only when the state changes.
    if (std::exchange(mSuppress, true))
        return;
    for (const Ref<UEAudio>& group : {mBackGroundSound, mUISound, mActionSound})
        group->BeginSurrpress(SURRPRESSTIME);
}

void UEAudioMan::BeginSuppress(float volum) {
    if (mSuppress)
        return;
    // The level is set before the groups are told, because GetSuppressVolum chooses by UseDefault.
    // BeginSuppress(0.3) makes it answer 0.3 until EndSuppress, then 0.8 again.
    UseDefault = false;
    UserVolum = volum;
    BeginSuppress();
}

void UEAudioMan::EndSuppress() {
    if (!std::exchange(mSuppress, false))
        return;
    UseDefault = true;
    for (const Ref<UEAudio>& group : {mBackGroundSound, mUISound, mActionSound})
        group->EndSurrpress(SURRPRESSTIME);
}

float UEAudioMan::GetSuppressVolum() {
    return UseDefault ? SURRPRESSVOLUME : UserVolum;
}

} // namespace RUDavado
