/*
 * Turns the poses of bones into matrices for the device, world bounds and baked meshes.
 * `FreshStamp` watches the mesh, the object and its bones and answers a serial number that moves
 * when one of them has changed. `ComputePose` and `WorldBounds` each keep the serial they last
 * worked from, and do their work again only when `Restamp` finds it outdated. `PrepareGeometry`
 * uploads the pose, while `BakeMesh` applies the same matrices to the vertices on the processor.
 */
#include "host/render/SkinnedMeshRenderer.h"

#include "host/object/PoseChanges.h"
#include "host/object/Transform.h"
#include "host/render/Graphics.h"
#include "host/render/Mesh.h"
#include "host/render/gpu/GpuTexture.h"

namespace Host {

namespace {

/// The weighted sum of the bones' matrices, as the vertex shader forms it.
Matrix4x4 Blend(const List<Matrix4x4>& pose, const BoneWeight& weight) {
    constexpr int kElements = 16;
    Matrix4x4 sum = Matrix4x4::Zero();
    float total = 0;
    for (size_t i = 0; i < weight.bones.size(); ++i) {
        // An index outside the pose is moved to its nearest end. The pose must hold at least one
        // matrix, which `IsSkinned` ensures by asking for bind poses.
        const Matrix4x4& bone = pose[std::clamp(weight.bones[i], 0, pose.Count() - 1)];
        for (int element = 0; element < kElements; ++element)
            sum.Data()[element] += bone.Data()[element] * weight.weights[i];
        total += weight.weights[i];
    }
    // A vertex without weights gets the identity and stays where the mesh has it, where the zero
    // matrix would collapse it to the origin. The sum is not divided by the total, so weights are
    // expected to add up to 1.
    return total > 0 ? sum : Matrix4x4();
}

void Grow(std::optional<Bounds>& bounds, const Bounds& addition) {
    // The first box is taken as it is; growing a default box instead would draw in the origin.
    if (bounds)
        bounds->Encapsulate(addition);
    else
        bounds = addition;
}

} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

// One weight entry per vertex is required because `BoneBounds` and `BakeMesh` index the weights by
// vertex without a check. `ComputePose` and `BoneBounds` also use `mesh` unchecked, so ask this
// before calling them.
bool SkinnedMeshRenderer::IsSkinned() const {
    return mesh && !bones.empty() && !mesh->BindPoses().empty() && mesh->BoneWeights().Count() == mesh->VertexCount();
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    return fixedBounds.value_or(mesh ? mesh->LocalBounds() : Bounds());
}

const List<std::optional<Bounds>>& SkinnedMeshRenderer::BoneBounds() const {
    const std::pair source(mesh->InstanceId(), mesh->Revision());
    // The exchange records the new source at once, so the boxes are measured once for each mesh
    // and revision, however often the bones move.
    if (std::exchange(mBoneBoundsSource, source) == source)
        return mBoneBounds;
    mBoneBounds.assign(mesh->BindPoses().size(), std::nullopt);
    for (int vertex = 0; vertex < mesh->VertexCount(); ++vertex) {
        const BoneWeight& weight = mesh->BoneWeights()[vertex];
        for (size_t i = 0; i < weight.bones.size(); ++i) {
            if (weight.weights[i] > 0 && mBoneBounds.HasIndex(weight.bones[i])) {
                // The bind pose takes the vertex into the bone's space. A box measured there stays
                // right as the bone moves and needs only the bone's matrix to reach the world.
                const Vector3 inBone = mesh->BindPoses()[weight.bones[i]].MultiplyPoint3x4(mesh->Positions()[vertex]);
                Grow(mBoneBounds[weight.bones[i]], {inBone, {}});
            }
        }
    }
    return mBoneBounds;
}

namespace {

// The id fills the upper half and the version the lower: id 3 at version 7 gives 0x300000007.
// Another transform in the same place thus differs even at an equal version.
uint64_t Stamp(int id, uint32_t version) {
    return uint64_t{static_cast<uint32_t>(id)} << 32 | version;
}

} // namespace

void SkinnedMeshRenderer::PrefetchBones() const {
    for (const Handle<Transform>& bone : bones)
        __builtin_prefetch(bone.Identity());
    for (const Handle<Transform>& bone : bones) {
        if (const Transform* transform = bone.Get()) {
            __builtin_prefetch(transform);
            transform->PrefetchWorld();
        }
    }
}

uint64_t SkinnedMeshRenderer::FreshStamp() const {
    const uint64_t meshStamp = mesh ? Stamp(mesh->InstanceId(), mesh->Revision()) : 0;
    const bool sameBones =
        std::equal(bones.begin(), bones.end(), mWalkedBones.begin(), mWalkedBones.end(),
                   [](const Handle<Transform>& a, const Handle<Transform>& b) { return a.Identity() == b.Identity(); });
    // `PoseChanges::Count` covers transforms in general, so an unrelated movement also leads to a
    // walk. The walk then finds equal stamps and leaves the serial as it was.
    if (mFreshSerial != 0 && mWalkedAtChange == PoseChanges::Count() && mWalkedMesh == meshStamp && sameBones)
        return mFreshSerial;

    if (!sameBones)
        mWalkedBones.assign(bones.begin(), bones.end());
    PrefetchBones();
    // The stamps are written over the last walk's, noting whether any differs.
    bool changed = mFreshSerial == 0 || mWalkedMesh != meshStamp || mStamps.size() != bones.size() + 1;
    mWalkedMesh = meshStamp;
    mStamps.resize(bones.size() + 1);
    // `|=` does not short-circuit, so every kept stamp is rewritten even after a difference is
    // found. Stopping early would leave old stamps that report the same change again at the next
    // walk.
    const auto note = [&](uint64_t& kept, uint64_t fresh) { changed |= std::exchange(kept, fresh) != fresh; };
    note(mStamps[0], Stamp(OwnTransform().InstanceId(), OwnTransform().PoseVersion()));
    uint64_t* kept = mStamps.data() + 1;
    for (const Handle<Transform>& bone : bones) {
        const Transform* transform = bone.Get();
        // A missing bone is stamped 0, so its loss or return counts as a change.
        note(*kept++, transform ? Stamp(transform->InstanceId(), transform->PoseVersion()) : 0);
    }
    // Reading the versions resolves poses, which changes none.
    mWalkedAtChange = PoseChanges::Count();
    if (changed)
        ++mFreshSerial;
    return mFreshSerial;
}

// Stamps start at 0 and the serial is never 0, so the first question is always answered with true.
// Each cached result needs a stamp of its own, or one would use up the other's change.
bool SkinnedMeshRenderer::Restamp(uint64_t& kept) const {
    const uint64_t fresh = FreshStamp();
    return std::exchange(kept, fresh) != fresh;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Matrix4x4& toWorld = OwnTransform().LocalToWorldMatrix();
    if (fixedBounds)
        return fixedBounds->Transformed(rootBone ? rootBone->LocalToWorldMatrix() : toWorld);
    if (!IsSkinned())
        return LocalBounds().Transformed(toWorld);
    if (!Restamp(mBoundsStamp))
        return mBounds;
    mBounds = BonesBounds();
    return mBounds;
}

Bounds SkinnedMeshRenderer::BonesBounds() const {
    const Bounds atRest = LocalBounds().Transformed(OwnTransform().LocalToWorldMatrix());

    std::optional<Bounds> all;
    const List<std::optional<Bounds>>& boxes = BoneBounds();
    for (int i = 0; i < boxes.Count(); ++i) {
        // The vertices of a missing bone stay at rest, so the whole rest box is added in its
        // place.
        if (boxes[i])
            Grow(all, bones.HasIndex(i) && bones[i] ? boxes[i]->Transformed(bones[i]->LocalToWorldMatrix()) : atRest);
    }
    return all.value_or(atRest);
}

const List<Matrix4x4>& SkinnedMeshRenderer::ComputePose() {
    // `Restamp` stands first so that it runs on every call and `mPoseStamp` is kept up to date.
    if (!Restamp(mPoseStamp) && mPose.size() == mesh->BindPoses().size())
        return mPose;
    // Cleared here and not by the upload's caller, because `BakeMesh` may compute a new pose
    // first. `PrepareGeometry` then finds the stamp fresh, but still knows that the device has the
    // old pose.
    mPoseUploaded = false;
    PrefetchBones();
    const Matrix4x4 toLocal = OwnTransform().WorldToLocalMatrix();
    const List<Matrix4x4>& bindPoses = mesh->BindPoses();
    mPose.resize(bindPoses.size());
    // Read from the right: the bind pose leads from the mesh to the bone, the bone's matrix to the
    // world, and `toLocal` into the object's space.
    for (int i = 0; i < mPose.Count(); ++i)
        mPose[i] =
            bones.HasIndex(i) && bones[i] ? toLocal * bones[i]->LocalToWorldMatrix() * bindPoses[i] : Matrix4x4();
    return mPose;
}

Geometry SkinnedMeshRenderer::PrepareGeometry(const Viewpoint&) {
    Geometry geometry{mesh.Get(), OwnTransform().LocalToWorldMatrix()};
    if (IsSkinned() && Graphics::HasDevice()) {
        if (!mGpuBones) {
            mGpuBones = std::make_unique<GpuBones>();
            mPoseUploaded = false;
        }
        const List<Matrix4x4>& pose = ComputePose();
        // Further cameras that find the same pose skip the upload.
        if (!std::exchange(mPoseUploaded, true))
            mGpuBones->Upload(pose);
        geometry.bones = mGpuBones.get();
    }
    return geometry;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) {
    if (!mesh) {
        target.Clear();
        return;
    }
    const bool skinned = IsSkinned();
    if (skinned)
        ComputePose();
    // The pose ends in the object's space, before its scale, so the scale is applied last.
    // Position and rotation are left out.
    const Matrix4x4 scale = Matrix4x4::Scale(OwnTransform().WorldScale());
    List<Vector3> positions = mesh->Positions();
    List<Vector3> normals = mesh->Normals();
    List<Vector4> tangents = mesh->Tangents();
    for (int i = 0; i < positions.Count(); ++i) {
        const Matrix4x4 matrix = skinned ? scale * Blend(mPose, mesh->BoneWeights()[i]) : scale;
        positions[i] = matrix.MultiplyPoint3x4(positions[i]);
        if (normals.HasIndex(i))
            normals[i] = matrix.MultiplyVector(normals[i]).Normalized();
        if (tangents.HasIndex(i))
            tangents[i] = Vector4(matrix.MultiplyVector(tangents[i].XYZ()).Normalized(), tangents[i].w);
    }
    // Copied first, since the setters below replace parts of what it brings.
    target.CopyFrom(*mesh);
    target.Positions(positions);
    target.Normals(normals);
    target.Tangents(tangents);
    // Without weights and bind poses the result counts as unskinned; otherwise the baked pose
    // could be deformed a second time.
    target.BoneWeights({});
    target.BindPoses({});
}

} // namespace Host
