/*
 * Plays one clip at a time on the driver's rig, with GetClip turning names into clips. Play
 * records the clip, the name it was asked for by and a start time. Animate then advances that time
 * by the signed speed, shows the pose and ends a clip that wraps once. Adding or removing clips
 * stops the playback it affects.
 */
#include "host/animation/ClipPlayer.h"

#include "host/animation/Rig.h"

namespace Host {

void ClipPlayer::AddClip(const Ref<AnimationClip>& added, const std::string& name) {
    if (!added)
        throw Error("no clip was given for '" + name + "'");
    // Adding the clip that the name already gives lets it play on. A different one stops playback,
    // as mPlaying would keep the old clip.
    if (GetClip(name) != added)
        Stop(name);
    mAdded[name] = added;
}

void ClipPlayer::RemoveClip(const std::string& name) {
    Stop(name);
    mAdded.Remove(name);
    clips.RemoveAll([&](const Ref<AnimationClip>& listed) { return listed && listed->Name() == name; });
    if (clip && clip->Name() == name)
        clip = nullptr;
}

void ClipPlayer::RemoveClip(const Ref<AnimationClip>& removed) {
    // The argument may refer to `clip` or a list entry, which the steps below clear, so a copy is
    // compared.
    const Ref<AnimationClip> held = removed;
    if (mPlaying == held)
        Stop();
    for (const std::string& name : mAdded.Keys()) {
        if (mAdded.At(name) == held)
            mAdded.Remove(name);
    }
    clips.RemoveAll([&](const Ref<AnimationClip>& listed) { return listed == held; });
    if (clip == held)
        clip = nullptr;
}

Ref<AnimationClip> ClipPlayer::GetClip(const std::string& name) const {
    if (const Ref<AnimationClip> added = mAdded.ValueOr(name))
        return added;
    if (clip && clip->Name() == name)
        return clip;
    for (const Ref<AnimationClip>& listed : clips) {
        if (listed && listed->Name() == name)
            return listed;
    }
    return nullptr;
}

bool ClipPlayer::Play() {
    return clip && Play(clip->Name());
}

bool ClipPlayer::Play(const std::string& name) {
    const Ref<AnimationClip> chosen = GetClip(name);
    if (!chosen)
        return false;
    if (!IsPlaying(name)) {
        mPlaying = chosen;
        mPlayingName = name;
        // Played backwards, a clip of 2 seconds starts at 2 and ends at 0.
        mSeconds = speed < 0 ? chosen->Length() : 0;
    }
    return true;
}

void ClipPlayer::Stop() {
    mPlaying = nullptr;
    mSeconds = 0;
    mJustEnabled = false;
}

void ClipPlayer::Stop(const std::string& name) {
    if (IsPlaying(name))
        Stop();
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    return mPlaying && mPlayingName == name;
}

void ClipPlayer::OnEnable() {
    PoseDriver::OnEnable();
    mJustEnabled = true;
}

void ClipPlayer::OnCloned(const Component& original) {
    mAdded = static_cast<const ClipPlayer&>(original).mAdded;
}

void ClipPlayer::Animate(float seconds) {
    // The flag is used up by the first pass after enabling, and Stop clears it too, so stopping
    // before that pass cancels the automatic start.
    if (std::exchange(mJustEnabled, false) && playAutomatically && !IsPlaying())
        Play();
    if (!mPlaying)
        return;
    mSeconds += seconds * speed;
    // Shown before the end is checked, so a clip that plays once still writes its last pose.
    OwnRig().Show(*mPlaying, mPlaying->TimeInClip(mSeconds, mPlaying->Wrap()));
    const bool pastEnd = speed < 0 ? mSeconds <= 0 : mSeconds >= mPlaying->Length();
    if (pastEnd && mPlaying->Wrap() == WrapMode::Once)
        Stop();
}

} // namespace Host
