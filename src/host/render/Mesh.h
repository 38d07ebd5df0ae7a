#pragma once

#include "host/math/Bounds.h"
#include "host/math/Color.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Asset.h"
#include "host/object/Basics.h"

#include <array>
#include <atomic>
#include <memory>

namespace Host {

class GpuMesh;
class Mesh;

/// The bones that move one vertex, as indices into the renderer's bone list. The weights add up to 1.
struct BoneWeight {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};
};

enum class MeshTopology { Triangles, Lines };

/// One sub-mesh that goes into `Mesh::Combine`.
struct UE_SCRIPT MeshPiece {
    Ref<Mesh> mesh;
    int subMesh = 0;
    Matrix4x4 transform;
};

/// Vertices and, for each sub-mesh, 32-bit indices. Front faces run clockwise. The data stays in memory and goes to
/// the graphics device when it is next drawn. A vertex list that is not as long as `Positions` counts as absent.
/// Setters copy into the memory the mesh already has, so refilling it every frame allocates nothing.
/// May be made and filled on any thread; once it has been drawn, main thread only.
class UE_SCRIPT Mesh : public Asset {
public:
    static constexpr int kUvSets = 4;

    Mesh();
    ~Mesh() override;

    /// Shared shapes of size 1 around the origin. The quad lies in the xy plane and faces -z.
    UE_PROPERTY static Ref<Mesh> Quad();
    UE_PROPERTY static Ref<Mesh> Cube();
    UE_PROPERTY static Ref<Mesh> Sphere();

    UE_PROPERTY int VertexCount() const { return mData.positions.Count(); }
    UE_PROPERTY const List<Vector3>& Positions() const { return mData.positions; }
    /// Also recalculates the bounds.
    UE_PROPERTY void Positions(const List<Vector3>& positions);
    /// Takes the list for its own and hands back the one it had, so that a list refilled every frame is never
    /// copied. `bounds` are taken as they are given, and should be those that `RecalculateBounds` would find.
    UE_HIDDEN void SwapPositions(List<Vector3>& positions, const Bounds& bounds);
    UE_PROPERTY const List<Vector3>& Normals() const { return mData.normals; }
    UE_PROPERTY void Normals(const List<Vector3>& normals);
    /// `w` is the sign of the bitangent.
    UE_PROPERTY const List<Vector4>& Tangents() const { return mData.tangents; }
    UE_PROPERTY void Tangents(const List<Vector4>& tangents);
    UE_PROPERTY const List<Color>& Colors() const { return mData.colors; }
    UE_PROPERTY void Colors(const List<Color>& colors);
    /// Set 0 is for the main texture and set 1 for the light map; v counts from the bottom.
    const List<Vector2>& GetUvs(int set) const;
    void SetUvs(int set, const List<Vector2>& uvs);
    UE_HIDDEN const List<BoneWeight>& BoneWeights() const { return mData.boneWeights; }
    UE_HIDDEN void BoneWeights(const List<BoneWeight>& weights);
    /// For each bone, from the mesh's space into the bone's.
    UE_PROPERTY const List<Matrix4x4>& BindPoses() const { return mData.bindPoses; }
    UE_PROPERTY void BindPoses(const List<Matrix4x4>& poses);

    UE_PROPERTY int SubMeshCount() const { return mSubMeshCount; }
    UE_PROPERTY void SubMeshCount(int count);
    const List<int>& GetIndices(int subMesh) const;
    MeshTopology GetTopology(int subMesh) const;
    /// Adds sub-meshes up to `subMesh` when there are fewer. Indices are checked when the mesh is drawn.
    void SetIndices(int subMesh, const List<int>& indices, MeshTopology topology = MeshTopology::Triangles);
    /// The triangles of all sub-meshes. Setting them leaves one sub-mesh.
    UE_PROPERTY List<int> Triangles() const;
    UE_PROPERTY void Triangles(const List<int>& indices);

    UE_PROPERTY Bounds LocalBounds() const { return mBounds; }
    UE_PROPERTY void LocalBounds(const Bounds& bounds) {
        mBounds = bounds;
        NoteBoundsChange();
    }
    /// Grows with every change of any mesh's bounds, and whenever a mesh is made or destroyed: while it stands, each
    /// mesh has the bounds that it had, and one found at an address since is the same mesh. Any thread.
    UE_HIDDEN static uint64_t BoundsChanges() { return sBoundsChanges.load(std::memory_order_relaxed); }
    void RecalculateBounds();
    /// Averages the faces around each vertex, weighted by their areas.
    void RecalculateNormals();

    /// Leaves no vertices and no sub-meshes.
    void Clear();
    Ref<Mesh> Copy() const;
    /// Takes everything but the name.
    void CopyFrom(const Mesh& other);

    /// Replaces the contents by the pieces, which may include this mesh; those without a mesh are skipped.
    /// Each piece becomes a sub-mesh unless they are merged into one. Each brings all its mesh's bind poses, and its
    /// bone indices move up to match.
    void Combine(const List<MeshPiece>& pieces, bool mergeSubMeshes = true, bool useTransforms = true);

    /// Grows with every change, for those who keep something derived from the mesh.
    UE_HIDDEN uint32_t Revision() const { return mRevision; }
    /// Grows with each change that sets the positions alone and keeps their number; each also counts in `Revision`.
    /// While the two have grown alike, nothing else has changed.
    UE_HIDDEN uint32_t PositionRevision() const { return mPositionRevision; }
    /// The device's copy, brought up to date. Needs a device.
    UE_HIDDEN GpuMesh& Gpu();
    /// Whether `Gpu` would find the device's copy up to date, and so make no OpenGL calls.
    UE_HIDDEN bool GpuIsCurrent() const;
    /// Asks the processor for the memory that cameras read of it for each renderer that draws it: whether it is
    /// destroyed, its number of sub-meshes and its bounds. Changes nothing.
    UE_HIDDEN void PrefetchForCameras() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&mSubMeshCount);
        __builtin_prefetch(reinterpret_cast<const char*>(&mBounds + 1) - 1);
    }

protected:
    void OnUnload() override;
    /// How many items a renderer of it draws is part of what cameras keep for a view that stands: a change is counted.
    void TakeSubMeshCount(int count);
    Ref<Asset> MakeCopy() const override;

private:
    struct SubMesh {
        List<int> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };

    struct VertexData {
        List<Vector3> positions;
        List<Vector3> normals;
        List<Vector4> tangents;
        List<Color> colors;
        std::array<List<Vector2>, kUvSets> uvs;
        List<BoneWeight> boneWeights;
        List<Matrix4x4> bindPoses;
    };

    const SubMesh& SubMeshAt(int index) const;
    static void NoteBoundsChange() { sBoundsChanges.fetch_add(1, std::memory_order_relaxed); }
    static List<int> AppendPiece(VertexData& data, const MeshPiece& piece, bool useTransform);

    VertexData mData;
    /// Entries from `mSubMeshCount` on are empty, and kept for their memory.
    List<SubMesh> mSubMeshes;
    int mSubMeshCount = 0;
    Bounds mBounds;
    uint32_t mRevision = 1;
    uint32_t mPositionRevision = 0;
    std::unique_ptr<GpuMesh> mGpu;

    static inline std::atomic<uint64_t> sBoundsChanges = 0;
};

} // namespace Host
