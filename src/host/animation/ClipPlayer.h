#pragma once

#include "host/animation/AnimationClip.h"
#include "host/animation/PoseDriver.h"

namespace Host {

/// Plays one of its named clips at a time, without blending: for doors, props and camera moves.
/// A clip that ends or is stopped leaves the objects where they are. Deactivating the object stops it.
class UE_SCRIPT ClipPlayer : public PoseDriver {
public:
    /// The default clip.
    UE_SAVED Ref<AnimationClip> clip;
    /// Further clips, known by their own names.
    UE_SAVED List<Ref<AnimationClip>> clips;
    /// Plays the default clip each time the component comes on, unless this is cleared before that frame's poses.
    UE_SAVED bool playAutomatically = true;
    UE_SAVED float speed = 1;

    /// Replaces any clip of that name.
    void AddClip(const Ref<AnimationClip>& added, const std::string& name);
    void RemoveClip(const std::string& name);
    /// Under whatever names it has.
    void RemoveClip(const Ref<AnimationClip>& removed);
    Ref<AnimationClip> GetClip(const std::string& name) const;

    /// These answer false when there is no such clip. One that is playing already goes on from where it is.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    /// Does nothing unless that clip is the one playing.
    void Stop(const std::string& name);
    bool IsPlaying() const { return static_cast<bool>(mPlaying); }
    bool IsPlaying(const std::string& name) const;

    /// Seconds since the playing clip began.
    UE_PROPERTY float PlayTime() const { return mSeconds; }
    UE_PROPERTY void PlayTime(float seconds) { mSeconds = seconds; }

protected:
    void OnEnable() override;
    void OnCloned(const Component& original) override;
    void Animate(float seconds) override;

private:
    void OnDeactivated() override { Stop(); }

    OrderedMap<std::string, Ref<AnimationClip>> mAdded;
    Ref<AnimationClip> mPlaying;
    std::string mPlayingName;
    float mSeconds = 0;
    bool mJustEnabled = false;
};

} // namespace Host
