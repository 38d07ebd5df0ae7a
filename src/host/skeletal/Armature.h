#pragma once

#include "host/math/Color.h"
#include "host/render/Renderer.h"

namespace Host {

class ArmatureData;
class TextAsset;
struct ArmatureClip;

/// Plays the clips of one armature, which owns it. Main thread only.
class UE_SCRIPT ArmaturePlayer : public Object {
public:
    UE_HIDDEN explicit ArmaturePlayer(const Ref<ArmatureData>& data) : mData(data) {}

    /// How fast its time runs against game time.
    float speed = 1;
    /// Fires with the clip's name when its last round ends. The last pose stays.
    Event<void(const std::string&)> Completed;

    /// From the start. `playTimes` 0 is for ever, and a negative one the clip's own. False when there is no such clip.
    bool Play(const std::string& clip, int playTimes = -1);
    /// Keeps the pose.
    void Stop() { mPlaying = false; }
    UE_PROPERTY bool IsPlaying() const { return mPlaying; }
    /// The clip last played.
    UE_PROPERTY const std::string& ClipName() const { return mClipName; }
    List<std::string> ClipNames() const;

private:
    friend class Armature;

    void Advance(float seconds);

    Ref<ArmatureData> mData;
    const ArmatureClip* mClip = nullptr;
    std::string mClipName;
    /// Seconds into the round.
    float mTime = 0;
    /// 0 is without end.
    int mRoundsLeft = 0;
    bool mPlaying = false;
};

/// A flat figure of pictures on animated bones, in its object's xy plane. It is its own renderer: the material's
/// texture holds the pictures. Main thread only.
class UE_SCRIPT Armature : public Renderer {
public:
    /// The JSON file; see `ArmatureData`. Read once, when it is first needed.
    UE_SAVED Ref<TextAsset> file;
    /// Starts whenever the armature is enabled.
    UE_SAVED std::string defaultClip;

    /// Without a readable file it has no clips.
    UE_PROPERTY Ref<ArmaturePlayer> Player();
    /// In the object's space; zero for an unknown bone.
    Vector3 BonePosition(const std::string& bone);
    /// Forgets the parsed files that armatures share.
    static void ClearSharedCache();

    /// The frame loop's call.
    UE_HIDDEN void Advance(float seconds);
    UE_HIDDEN Bounds WorldBounds() const override;
    UE_HIDDEN Geometry PrepareGeometry(const Viewpoint& viewpoint) override;

protected:
    void OnEnable() override;

private:
    void Pose();

    Ref<ArmaturePlayer> mPlayer;
    List<Matrix4x4> mBoneMatrices;
    Ref<Mesh> mMesh;
    // Kept for their memory.
    List<Vector3> mPositions;
    List<Color> mColors;
    List<Vector2> mUvs;
    List<int> mIndices;
};

} // namespace Host
