/*
 * Plays the sounds and music of one group from a pool of clips that are reused once idle. A
 * request takes an idle clip or adds one, marks it as loading and asks the resource manager for
 * the asset; the callback finds the waiting clip through Deliver and starts it. Music may have to
 * wait longer, until mFadingOutClip has gone silent, and then Update starts it. The list owns the
 * clips, while mPlayingClip and mFadingOutClip are weak references into it.
 */
#include "audio/sound/UEAudio.h"

#include "audio/sound/UEAudioMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/audio/AudioSource.h"
#include "host/object/Scene.h"
#include "resource/UEResourceMan.h"

#include <algorithm>

namespace RUDavado {
namespace {

// Takes the first match in list order, which decides between several clips of one path.
template <class Clips, class Test>
Ref<UEAudioClip> FirstClip(const Clips& clips, Test test) {
    for (const Ref<UEAudioClip>& clip : clips) {
        if (test(*clip))
            return clip;
    }
    return nullptr;
}

/// Left alone, such a clip would start after it was stopped, and never end.
bool IsLoadingLoop(const UEAudioClip& clip) {
    return clip.PlayType == AUDIO_PLAY_TYPE::LOADING_CLIP && clip.Param.Loop();
}

// Undoes the reference that a load took. A null asset has none to return.
void GiveBack(const std::string& clipname, const Ref<Object>& asset) {
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr(); resources && asset)
        resources->ReleaseAsset(clipname, false);
}

} // namespace

UEAudio::UEAudio(int type, const std::string& name, const Ref<UEAudioMan>& parent)
    : mSoundObject(SceneObject::Create(name)), mSoundType(type), mParent(parent) {
    mSoundObject->KeepAcrossLevels();
}

void UEAudio::SetDefaultAudioSourceProperty(AudioSource& source) {
    source.playOnAwake = false;
}

Ref<UEAudioClip> UEAudio::PlaySound(UEAudioParam param) {
    if (!mSoundObject || !param.HasAudioClip())
        return nullptr;
    param.VolumeScaleOuter(mVolumeScale);
    // A match by hash code must be in the PLAYING state, so a request whose twin is still loading
    // or fading in goes on to take another clip.
    if (const Ref<UEAudioClip> playing = GetPlayingClipInLst(param)) {
        if (param.ResetClip) {
            playing->SetParam(param);
            playing->RePlay();
        }
        return playing;
    }

    Ref<UEAudioClip> clip = GetCachedAudioInLst();
    if (clip) {
        clip->SetParam(param);
    } else {
        // Every new sound clip gets its own child object, so that it can sit at its own position.
        // Music sources are added to the group's object instead, and UEAudioClip::OnDestroy relies
        // on that difference.
        const auto carrier = SceneObject::Create("sound_" + param.ResPathName, mSoundObject->GetTransform());
        carrier->OwnTransform().Position(param.Position);
        clip = AddClip(carrier, param);
    }
    // Must be set before the request goes out, because Deliver recognises a waiting clip by this
    // state.
    clip->PlayType = AUDIO_PLAY_TYPE::LOADING_CLIP;
    return Load(clip, &UEAudio::OnLoadSoundInOnce);
}

// Hashing the local copy also readies it for the clip, which is later looked up by that code.
void UEAudio::PlayMusic(UEAudioParam param) {
    if (!GetPlayingClipInLst(param.GetParamHashCode()))
        PlayLoadingMusicImpl(param);
}

Ref<UEAudioClip> UEAudio::PlayMusicImpl(UEAudioParam param, AUDIO_PLAY_TYPE playtype) {
    if (!mSoundObject)
        return nullptr;
    param.VolumeScaleOuter(mVolumeScale);
    Ref<UEAudioClip> clip = GetCachedAudioInLst();
    if (clip)
        clip->SetParam(param);
    else
        clip = AddClip(mSoundObject, param);
    clip->PlayType = playtype;
    return Load(clip, &UEAudio::OnLoadSoundInLoop);
}

Ref<UEAudioClip> UEAudio::PlayLoadingMusicImpl(const UEAudioParam& param) {
    return PlayMusicImpl(param, AUDIO_PLAY_TYPE::LOADING_CLIP);
}

// Three steps in order: fade out the old music, store the fade-in with the request, then load. The
// fade-in begins in UEAudioClip::Play, so neither loading time nor the wait for the old music eats
// into it.
void UEAudio::PlayMusicInFade(UEAudioParam param, float fadein, float fadeout) {
    if (GetPlayingClipInLst(param.ResPathName))
        return;
    if (mFadingOutClip && mFadingOutClip->InCache())
        mFadingOutClip = nullptr;
    // FadeOut answers true for a clip that was in full play. One that is loading or fading in, or
    // a fadeout of 0, is stopped at once and gives false, so the new music does not wait for it.
    if (mPlayingClip && mPlayingClip->FadeOut(fadeout))
        mFadingOutClip = mPlayingClip;
    param.FadeTime = fadein;
    param.FadeBeginVolum = 0;
    param.FadeEndVolum = 1;
    mPlayingClip = PlayLoadingMusicImpl(param);

    if (mFadingOutClip)
        UELogMan::LogWarning("PlayMusicInFade, mFadingOutClip:" + mFadingOutClip->Param.ResPathName);
    if (mPlayingClip)
        UELogMan::LogWarning("PlayMusicInFade, mPlayingClip:" + mPlayingClip->Param.ResPathName);
    else
        UELogMan::LogMsg("PlayMusicInFade, mPlayingClip is NULL!!!");
}

Ref<UEAudioClip> UEAudio::AddClip(const Handle<SceneObject>& carrier, const UEAudioParam& param) {
    const auto source = carrier->AddComponent<AudioSource>();
    SetDefaultAudioSourceProperty(*source);
    const auto clip = New<UEAudioClip>(source, param);
    mAudioLst.Add(clip);
    return clip;
}

// The returned clip is still silent; the handler starts it on arrival. The weak reference lets a
// load outlast the group, in which case the asset goes straight back.
Ref<UEAudioClip> UEAudio::Load(const Ref<UEAudioClip>& clip, LoadHandler handler) {
    const std::string path = clip->Param.ResPathName;
    // The loader merges equal callbacks. Closures are never equal, so each clip gets its own call and reference.
    const auto onLoaded = [group = Weak<UEAudio>(this), handler, path](const std::string&, const Ref<Object>& asset) {
        if (group)
            std::invoke(handler, *group, path, asset);
        else
            GiveBack(path, asset);
    };
    const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr();
    if (resources &&
        resources->GetAsset(path, onLoaded, LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC))
        return clip;
    // The request was not taken, so no callback will come for this clip. Stopping it ends the
    // loading state, and null tells the caller that nothing will play.
    clip->Stop();
    return nullptr;
}

// Two requests for one path each get a delivery: the first fills the first waiting clip, which
// then has data and no longer matches, so the second reaches the next one. If the clip was stopped
// meanwhile, none matches and the reference is returned.
Ref<UEAudioClip> UEAudio::Deliver(const std::string& clipname, const Ref<Object>& asset) {
    const Ref<UEAudioClip> clip = GetLoadingClipInLst(clipname);
    // On success the clip holds the reference and releases it in Stop. On failure it has recorded
    // none, so giving it back here and then stopping the clip releases it once.
    if (clip && clip->SetClip(As<AudioClip>(asset)))
        return clip;
    GiveBack(clipname, asset);
    if (clip)
        clip->Stop();
    return nullptr;
}

void UEAudio::OnLoadSoundInOnce(const std::string& clipname, const Ref<Object>& asset) {
    const Ref<UEAudioClip> clip = Deliver(clipname, asset);
    if (!clip)
        return;
    // A quest sound makes the manager lower the others and is not lowered itself. Other sounds
    // join a suppression under way before Play, so they do not start at full volume.
    if (mSoundType != UE_SOUND_TYPE::SOUND_QUEST)
        JoinDucking(*clip);
    else if (mParent)
        mParent->BeginSuppress();
    clip->Play();
}

void UEAudio::OnLoadSoundInLoop(const std::string& clipname, const Ref<Object>& asset) {
    const Ref<UEAudioClip> clip = Deliver(clipname, asset);
    if (!clip)
        return;
    JoinDucking(*clip);
    // While old music fades out, the clip stays in the loading state with its data set. Update
    // looks for just that pair.
    if (!mFadingOutClip)
        clip->Play();
}

void UEAudio::JoinDucking(UEAudioClip& clip) const {
    if (mParent && mParent->Surrpress())
        clip.SuppressAtOnce(UEAudioMan::SURRPRESSVOLUME);
}

Ref<UEAudioClip> UEAudio::ClipToStop(const std::string& clipname) const {
    if (const Ref<UEAudioClip> playing = GetPlayingClipInLst(clipname))
        return playing;
    return FirstClip(mAudioLst,
                     [&](const UEAudioClip& clip) { return IsLoadingLoop(clip) && clip.IsLoadingAudioClip(clipname); });
}

void UEAudio::StopMusic(const std::string& clipname, float fadeout) {
    const Ref<UEAudioClip> clip = ClipToStop(clipname);
    // Handing the clip over to mFadingOutClip makes music that arrives next wait for the fade.
    // After an immediate stop there is nothing to wait for.
    if (clip && clip->FadeOut(fadeout) && mPlayingClip.Lock() == clip)
        mFadingOutClip = std::exchange(mPlayingClip, {});
}

void UEAudio::StopSound(int paramhashcode) {
    Ref<UEAudioClip> found = GetPlayingClipInLst(paramhashcode);
    if (!found) {
        found = FirstClip(mAudioLst, [&](const UEAudioClip& clip) {
            return IsLoadingLoop(clip) && clip.Param.HashCode == paramhashcode;
        });
    }
    if (found)
        found->Stop();
}

void UEAudio::StopSound(const std::string& clipname) {
    if (const Ref<UEAudioClip> clip = ClipToStop(clipname))
        clip->Stop();
}

// Loading clips are stopped too, since FadeOut does not fade them. With both references cleared,
// music requested afterwards starts as soon as it arrives.
void UEAudio::FadeOutAllMusic(float fadeout) {
    for (const Ref<UEAudioClip>& clip : mAudioLst)
        clip->FadeOut(fadeout);
    mPlayingClip = nullptr;
    mFadingOutClip = nullptr;
}

void UEAudio::KelvoMute(bool mute) {
    for (const Ref<UEAudioClip>& clip : mAudioLst)
        clip->KelvoMute(mute);
}

void UEAudio::BeginSurrpress(float seconds) {
    for (const Ref<UEAudioClip>& clip : mAudioLst) {
        // This includes clips that are still loading, but not those fading out, which keep their
        // level until Stop resets it.
        if (clip->IsClipPlaying())
            clip->BeginSurrpress(seconds);
    }
}

void UEAudio::EndSurrpress(float seconds) {
    for (const Ref<UEAudioClip>& clip : mAudioLst) {
        if (clip->IsClipPlaying())
            clip->EndSurrpress(seconds);
    }
}

void UEAudio::SetVolumeScale(float scale) {
    // Kept as well as applied, because PlaySound and PlayMusicImpl put it into later requests.
    mVolumeScale = scale;
    for (const Ref<UEAudioClip>& clip : mAudioLst)
        clip->SetVolumeScaleOuter(scale);
}

bool UEAudio::HasClipInPlay() const {
    return static_cast<bool>(FirstClip(mAudioLst, [](const UEAudioClip& clip) { return clip.IsClipPlaying(); }));
}

bool UEAudio::CanPlayInLimit(const std::string& clipname, int soundtype) const {
    return soundtype != UE_SOUND_TYPE::SOUND_ACTION ||
           CanPlayByLimitCountAndTime(clipname, MAX_PLAY_COUNT, MIN_PLAY_TIME);
}

bool UEAudio::CanPlayByLimitCountAndTime(const std::string& clipname, int limitcount, uint32_t limittime) const {
    const auto isRecent = [&](const Ref<UEAudioClip>& clip) {
        // LocalTime restarts with each request. With a limit of 3 in 1000 ms, clips at 200, 500
        // and 900 refuse a fourth; once the oldest reaches 1000 it no longer counts and another
        // may start.
        return clip->IsClipInUse(clipname) && clip->LocalTime < limittime;
    };
    return std::count_if(mAudioLst.begin(), mAudioLst.end(), isRecent) < limitcount;
}

Ref<UEAudioClip> UEAudio::GetCachedAudioInLst() const {
    return FirstClip(mAudioLst, [](const UEAudioClip& clip) { return clip.InCache(); });
}

Ref<UEAudioClip> UEAudio::GetPlayingClipInLst(UEAudioParam param) const {
    return GetPlayingClipInLst(param.GetParamHashCode());
}

Ref<UEAudioClip> UEAudio::GetPlayingClipInLst(int paramhashcode) const {
    return FirstClip(mAudioLst, [&](const UEAudioClip& clip) { return clip.IsPlayingClip(paramhashcode); });
}

Ref<UEAudioClip> UEAudio::GetPlayingClipInLst(const std::string& clipname) const {
    return FirstClip(mAudioLst, [&](const UEAudioClip& clip) { return clip.IsPlayingClip(clipname); });
}

Ref<UEAudioClip> UEAudio::GetLoadingClipInLst(const std::string& clipname) const {
    return FirstClip(mAudioLst,
                     [&](const UEAudioClip& clip) { return clip.IsLoadingAudioClip(clipname) && !clip.HasClipData(); });
}

Ref<UEAudioClip> UEAudio::GetClipInUse(const std::string& clipname) const {
    // Searches from the back, unlike the other lookups, so among duplicates the last in the list
    // wins.
    for (int i = mAudioLst.Count() - 1; i >= 0; --i) {
        if (mAudioLst[i]->IsClipInUse(clipname))
            return mAudioLst[i];
    }
    return nullptr;
}

void UEAudio::Update(uint32_t deltime) {
    // Clips go first, so that a fade or sound that ends in this tick is already seen as idle by
    // the checks below.
    for (const Ref<UEAudioClip>& clip : mAudioLst)
        clip->Update(deltime);
    if (mPlayingClip && mPlayingClip->InCache())
        mPlayingClip = nullptr;
    if (!mFadingOutClip || !mFadingOutClip->InCache())
        return;

    // Music that arrived during the fade-out starts now; what is still loading starts when it arrives.
    mFadingOutClip = nullptr;
    for (const Ref<UEAudioClip>& clip : mAudioLst) {
        if (clip->PlayType == AUDIO_PLAY_TYPE::LOADING_CLIP && clip->HasClipData())
            clip->Play();
    }
}

void UEAudio::OnLeaveScene() {
    if (mAudioLst.Count() <= MaxClipCount)
        return;
    int idle = 0;
    // Going backwards keeps the remaining indexes valid after a removal. With MaxClipCount 5 and
    // eight idle clips, the last four stay and the four before them go. Clips in use are not
    // counted.
    for (int i = mAudioLst.Count() - 1; i >= 0; --i) {
        if (mAudioLst[i]->InCache() && ++idle >= MaxClipCount) {
            mAudioLst[i]->OnDestroy(mSoundType);
            mAudioLst.RemoveAt(i);
        }
    }
}

void UEAudio::Destroy() {
    // Clips go before the group's object, which carries the music sources and is the parent of the
    // sound objects. Both members are emptied first, so a second call finds nothing and later play
    // requests return null.
    for (const Ref<UEAudioClip>& clip : std::exchange(mAudioLst, {}))
        clip->OnDestroy(mSoundType);
    if (const Handle<SceneObject> carrier = std::exchange(mSoundObject, {}))
        Objects::Destroy(carrier);
}

} // namespace RUDavado
