/*
 * Plays built-in music on one scene object that is kept across levels, with a separate channel for
 * each track name. A request first vacates the name, then registers a new channel, and only then
 * loads the sound and starts it. Update has to be called regularly, as it moves the channels on
 * and drops those that report InCache. Destroy clears the channels and lets go of the instance, so
 * the next Get makes a new one.
 */
#include "update/UEUpdateAudio.h"

#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/audio/AudioSource.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"

#include <algorithm>

namespace UE::Update {
namespace {

constexpr uint32_t kStepMilliseconds = 16;

Ref<UEUpdateAudio> instance;

const FrameHook forgetAtShutdown(FramePhase::Shutdown, [] { instance = nullptr; });

} // namespace

Ref<UEUpdateAudio> UEUpdateAudio::Get() {
    if (!instance)
        instance = New<UEUpdateAudio>();
    return instance;
}

void UEUpdateAudio::CreateSoundObj() {
    if (mSoundObject)
        return;
    mSoundObject = SceneObject::Create("UpdateAudio");
    mSoundObject->KeepAcrossLevels();
}

void UEUpdateAudio::PlayMusic() {
    if (Vacate(UPDATE_AUDIO_PATHNAME))
        Start(*PlayMusicImpl(UPDATE_AUDIO_PATHNAME), UPDATE_AUDIO_PATHNAME);
}

void UEUpdateAudio::PlayMusicInFade(const std::string& musicname, float fadein, float fadeout) {
    if (!Vacate(musicname))
        return;
    // Vacate has already dropped a channel of the same name, so only a different track is found
    // here. It fades from its present volume scale to 0 while the new one starts.
    if (const Ref<UEAudioClip> last = GetMusicInMap(mLastSound)) {
        last->PlayType = AUDIO_PLAY_TYPE::FADINGOUT;
        last->BeginFade(fadeout, last->GetVolumeScale(), 0);
    }
    UEAudioParam request(SoundType());
    request.FadeTime = fadein;
    request.FadeEndVolum = 1;
    const Ref<UEAudioClip> channel = PlayMusicImpl(musicname);
    channel->SetParam(request);
    mLastSound = musicname;
    Start(*channel, musicname);
}

Ref<UEAudioClip> UEUpdateAudio::PlayMusicImpl(const std::string& audioname) {
    CreateSoundObj();
    // Each channel gets its own source on the shared object, so that an old track can fade out
    // under a new one.
    const auto source = mSoundObject->AddComponent<AudioSource>();
    SetDefaultAudioSourceProperty(*source);
    UEAudioParam request(SoundType());
    request.Loop(true);
    request.VolumeScaleOuter(VolumeScale);
    const auto channel = New<UEAudioClip>(source, request);
    channel->PlayType = AUDIO_PLAY_TYPE::LOADING_CLIP;
    // An older channel under this name would be overwritten without its OnDestroy, so the callers
    // here vacate the name first.
    return mChannelMap[audioname] = channel;
}

Ref<UEAudioClip> UEUpdateAudio::GetMusicInMap(const std::string& name) const {
    const auto entry = mChannelMap.find(name);
    if (entry == mChannelMap.end())
        return nullptr;
    const AUDIO_PLAY_TYPE state = entry->second->PlayType;
    return state == AUDIO_PLAY_TYPE::PLAYING || state == AUDIO_PLAY_TYPE::FADINGIN ? entry->second : nullptr;
}

Ref<UEAudioClip> UEUpdateAudio::GetClipInMap(const std::string& name) const {
    return GetMusicInMap(name);
}

void UEUpdateAudio::StopMusic() {
    Remove(UPDATE_AUDIO_PATHNAME);
}

void UEUpdateAudio::StopAllSound() {
    ClearChannel();
}

void UEUpdateAudio::ClearChannel() {
    for (const auto& [name, channel] : std::exchange(mChannelMap, {}))
        channel->OnDestroy(SoundType());
}

bool UEUpdateAudio::HasClipInPlay() const {
    return std::ranges::any_of(mChannelMap,
                               [](const auto& entry) { return entry.second->PlayType == AUDIO_PLAY_TYPE::PLAYING; });
}

void UEUpdateAudio::SetVolumeScale(float scale) {
    VolumeScale = scale;
    for (const auto& [name, channel] : mChannelMap)
        channel->SetVolumeScaleOuter(scale);
}

void UEUpdateAudio::SetDefaultAudioSourceProperty(AudioSource& source) {
    source.playOnAwake = false;
}

void UEUpdateAudio::Update() {
    // Walks a copy, because Remove takes entries out of mChannelMap. A call counts as 16 ms
    // whatever time has passed, so 60 calls move a channel on by 960 ms.
    for (const auto& [name, channel] : std::map(mChannelMap)) {
        channel->Update(kStepMilliseconds);
        if (channel->InCache())
            Remove(name);
    }
}

void UEUpdateAudio::Destroy() {
    // Keeps the object alive until the method returns, since instance may hold its last reference.
    const Ref<UEUpdateAudio> keepAlive = std::exchange(instance, {});
    ClearChannel();
    Objects::Destroy(mSoundObject);
}

bool UEUpdateAudio::Vacate(const std::string& name) {
    // Only PLAYING refuses the request; a channel that is still fading in is removed, and its
    // music starts again.
    if (const Ref<UEAudioClip> channel = GetMusicInMap(name); channel && channel->PlayType == AUDIO_PLAY_TYPE::PLAYING)
        return false;
    Remove(name);
    return true;
}

void UEUpdateAudio::Remove(const std::string& name) {
    if (const auto entry = mChannelMap.extract(name))
        entry.mapped()->OnDestroy(SoundType());
}

void UEUpdateAudio::Start(UEAudioClip& channel, const std::string& name) {
    const auto sound = BuiltInStore::Load<AudioClip>(RUDavadoFileUtil::GetResourcesLoadPathByName(name));
    if (sound && channel.SetClip(sound))
        channel.Play();
}

} // namespace UE::Update
