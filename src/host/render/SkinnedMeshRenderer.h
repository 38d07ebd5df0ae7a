#pragma once

#include "host/render/Renderer.h"

#include <memory>

namespace Host {

/// Draws a mesh whose vertices follow bones, of which there may be thousands. Without bones or bone weights the mesh
/// is drawn as it is, at the object's pose.
class UE_SCRIPT SkinnedMeshRenderer : public Renderer {
public:
    UE_SAVED Ref<Mesh> mesh;
    /// Bone i goes with the mesh's bind pose i; a transform may appear more than once. The vertices of a bone that is
    /// missing stay where the mesh has them.
    UE_SAVED List<Handle<Transform>> bones;
    /// Optional: the space of `LocalBounds`, which is otherwise the object's.
    UE_SAVED Handle<Transform> rootBone;

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    /// The mesh's bounds until it is set. Only once it is set does it decide the world bounds; until then those
    /// follow the bones.
    UE_PROPERTY Bounds LocalBounds() const;
    UE_PROPERTY void LocalBounds(const Bounds& bounds) { fixedBounds = bounds; }
    UE_SAVED std::optional<Bounds> fixedBounds;

    /// Fills `target` with the present pose, relative to the object's position and rotation: its scale is baked in.
    void BakeMesh(Mesh& target);

    UE_HIDDEN Bounds WorldBounds() const override;
    UE_HIDDEN Geometry PrepareGeometry(const Viewpoint& viewpoint) override;

private:
    bool IsSkinned() const;
    /// For each bind pose, from the mesh's space to the pose in the object's space.
    const List<Matrix4x4>& ComputePose();
    const List<std::optional<Bounds>>& BoneBounds() const;
    /// The world bounds of the skinned pose, round the boxes of the bones.
    Bounds BonesBounds() const;
    /// Answers whether the pose of the object, of a bone or the mesh has changed since `kept` was stamped, and stamps
    /// it anew. Each camera asks again in a frame, and most poses change once a frame at most.
    bool Restamp(uint64_t& kept) const;
    /// A number that grows whenever the mesh, the object's pose or a bone's pose is found changed, and never 0. The
    /// bones are walked again only when a transform, the list of bones or the mesh has changed since the last walk.
    uint64_t FreshStamp() const;
    /// Asks for the memory of every bone's handle and world pose: a crowd's bones are seldom in the caches when a
    /// walk over them begins, and each is read after the one before.
    void PrefetchBones() const;

    List<Matrix4x4> mPose;
    uint64_t mPoseStamp = 0;
    /// Whether `mGpuBones` holds `mPose`.
    bool mPoseUploaded = false;
    mutable uint64_t mBoundsStamp = 0;
    mutable uint64_t mFreshSerial = 0;
    /// The mesh's stamp at the last walk, and then the object's and each bone's.
    mutable uint64_t mWalkedMesh = 0;
    mutable std::vector<uint64_t> mStamps;
    /// `PoseChanges::Count()` at the last walk, and the bones that it walked: held, so that no other bone can take
    /// the place of one of them unseen.
    mutable uint64_t mWalkedAtChange = 0;
    mutable std::vector<Handle<Transform>> mWalkedBones;
    mutable Bounds mBounds;
    std::unique_ptr<GpuBones> mGpuBones;
    /// For each bone, the box in its own space around the vertices it moves.
    mutable List<std::optional<Bounds>> mBoneBounds;
    /// The instance id and revision of the mesh they were measured on.
    mutable std::pair<int, uint32_t> mBoneBoundsSource;
};

} // namespace Host
