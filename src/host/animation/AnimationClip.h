#pragma once

#include "host/math/Vector4.h"
#include "host/object/Asset.h"

#include <memory>

namespace Host {

/// What a clip does past its end.
enum class WrapMode {
    /// The clip player stops; the animator holds the last pose.
    Once,
    Loop,
    PingPong,
    /// Holds the last pose, and counts as playing.
    Hold,
};

enum class PoseChannel { Position, Rotation, Scale };

enum class KeyInterpolation {
    Linear,
    Step,
    /// Each key has three values: the slope before it, its own value and the slope after it.
    Cubic,
};

/// The keys of one channel of one object's local pose.
struct PoseTrack {
    /// The names from the animated object down, joined by "/"; empty for that object itself.
    std::string path;
    PoseChannel channel = PoseChannel::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    /// Rotation values are Euler degrees instead of quaternions, so that two keys can be whole turns apart.
    bool euler = false;
    /// Seconds, in ascending order.
    List<float> times;
    List<Vector4> values;

    /// Holds the first and last values outside the keys. A rotation comes as a unit quaternion.
    Vector4 Evaluate(float seconds) const;
    /// Throws unless there are keys, in order, with finite values for each.
    void Validate() const;
};

/// Keyed local poses of a tree of objects. May be made on any thread.
class UE_SCRIPT AnimationClip : public Asset {
public:
    using TrackList = std::shared_ptr<const List<PoseTrack>>;

    /// A clip that moves nothing.
    AnimationClip();
    /// Its length is the time of the last key. Throws for a track that is not valid.
    UE_HIDDEN explicit AnimationClip(List<PoseTrack> tracks);

    /// Seconds.
    UE_PROPERTY float Length() const { return mLength; }
    UE_PROPERTY void Length(float seconds);
    UE_PROPERTY WrapMode Wrap() const { return mWrap; }
    UE_PROPERTY void Wrap(WrapMode wrap) { mWrap = wrap; }
    UE_PROPERTY bool IsLooping() const { return mWrap == WrapMode::Loop || mWrap == WrapMode::PingPong; }

    /// Poses `object` and what is below it as the clip has it after `seconds` of play. Main thread only.
    void Sample(const Handle<SceneObject>& object, float seconds) const;
    /// Shares the keys.
    Ref<AnimationClip> Copy() const;

    UE_HIDDEN const TrackList& Tracks() const { return mTracks; }
    /// The place in the clip after `seconds` of play.
    UE_HIDDEN float TimeInClip(float seconds, WrapMode wrap) const;

protected:
    void OnUnload() override;
    Ref<Asset> MakeCopy() const override;

private:
    TrackList mTracks;
    float mLength = 0;
    WrapMode mWrap = WrapMode::Once;
};

} // namespace Host
