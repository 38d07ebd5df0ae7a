/*
 * Holds a mesh's vertex lists and sub-meshes, and brings its GPU copy up to date on request.
 * Setters replace a whole list and raise `mRevision`; changes to the positions also renew the
 * bounds and report that. `mSubMeshes` may be longer than `mSubMeshCount`: the entries past the
 * count are spares, kept empty, and each change of the count goes through `TakeSubMeshCount`
 * except on unloading. `Combine` gathers pieces of several meshes into fresh lists before it
 * replaces its own.
 */
#include "host/render/Mesh.h"

#include "host/object/Watched.h"

#include "host/render/gpu/GpuMesh.h"

namespace Host {

namespace {

constexpr int kMaxSubMeshes = 65536;

int CheckedUvSet(int set) {
    if (set < 0 || set >= Mesh::kUvSets)
        ThrowIndexOutOfRange(set, Mesh::kUvSets);
    return set;
}

/// Appends the values of the `used` vertices to a combined list. Once any piece has the list, the vertices of the
/// pieces that lack it get `filler`.
template <class T, class Convert = std::identity>
void AppendValues(List<T>& combined, int base, const List<T>& source, int sourceCount, const List<int>& used,
                  const T& filler, Convert convert = {}) {
    // A list counts only if it has a value for each vertex. Say a piece of 3 vertices has no
    // colours and the next, with 4, does: the list is first padded to 3 with `filler`, then takes
    // the 4. If no piece has the list, it stays empty.
    if (source.Count() == sourceCount) {
        combined.resize(base, filler);
        for (const int vertex : used)
            combined.Add(convert(source[vertex]));
    } else if (!combined.empty()) {
        combined.resize(base + used.size(), filler);
    }
}

} // namespace

Mesh::Mesh() {
    NoteBoundsChange();
}

Mesh::~Mesh() {
    NoteBoundsChange();
}

void Mesh::Positions(const List<Vector3>& positions) {
    // Must be compared before the old list is overwritten.
    const bool sameCount = positions.size() == mData.positions.size();
    mData.positions = positions;
    RecalculateBounds();
    ++mRevision;
    // Adds 1 or 0. Here both counters rise together only when positions are replaced by equally
    // many; other changes raise `mRevision` alone.
    mPositionRevision += sameCount;
}

// Takes the list without copying, and the caller gets the old positions back in `positions`. The
// bounds are taken as given, so they must fit the new positions.
void Mesh::SwapPositions(List<Vector3>& positions, const Bounds& bounds) {
    const bool sameCount = positions.size() == mData.positions.size();
    std::swap(mData.positions, positions);
    mBounds = bounds;
    NoteBoundsChange();
    ++mRevision;
    mPositionRevision += sameCount;
}

void Mesh::Normals(const List<Vector3>& normals) {
    mData.normals = normals;
    ++mRevision;
}

void Mesh::Tangents(const List<Vector4>& tangents) {
    mData.tangents = tangents;
    ++mRevision;
}

void Mesh::Colors(const List<Color>& colors) {
    mData.colors = colors;
    ++mRevision;
}

const List<Vector2>& Mesh::GetUvs(int set) const {
    return mData.uvs[CheckedUvSet(set)];
}

void Mesh::SetUvs(int set, const List<Vector2>& uvs) {
    mData.uvs[CheckedUvSet(set)] = uvs;
    ++mRevision;
}

void Mesh::BoneWeights(const List<BoneWeight>& weights) {
    mData.boneWeights = weights;
    ++mRevision;
}

void Mesh::BindPoses(const List<Matrix4x4>& poses) {
    mData.bindPoses = poses;
    ++mRevision;
}

void Mesh::SubMeshCount(int count) {
    if (count < 0 || count > kMaxSubMeshes)
        ThrowIndexOutOfRange(count, kMaxSubMeshes);
    // Going from 3 sub-meshes to 1 empties entries 1 and 2 but leaves the list at 3, so their
    // memory can be used again. `Triangles` walks the whole list and relies on the spares being
    // empty.
    for (int i = count; i < mSubMeshCount; ++i) {
        mSubMeshes[i].indices.clear();
        mSubMeshes[i].topology = MeshTopology::Triangles;
    }
    mSubMeshes.resize(std::max(count, mSubMeshes.Count()));
    TakeSubMeshCount(count);
    ++mRevision;
}

const Mesh::SubMesh& Mesh::SubMeshAt(int index) const {
    // Tested against the count, not the list's length, since spares may lie beyond it.
    if (index >= mSubMeshCount)
        ThrowIndexOutOfRange(index, mSubMeshCount);
    return mSubMeshes[index];
}

const List<int>& Mesh::GetIndices(int subMesh) const {
    return SubMeshAt(subMesh).indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
    return SubMeshAt(subMesh).topology;
}

void Mesh::SetIndices(int subMesh, const List<int>& indices, MeshTopology topology) {
    if (subMesh >= mSubMeshes.Count()) {
        // Growing moves the sub-meshes, and `indices` may be one of theirs.
        const List<int> kept = indices;
        // The clamp keeps the + 1 from overflowing for a huge index. It then asks for 65537, which
        // `SubMeshCount` refuses by throwing.
        SubMeshCount(std::min(subMesh, kMaxSubMeshes) + 1);
        SetIndices(subMesh, kept, topology);
        return;
    }
    mSubMeshes[subMesh].indices = indices;
    mSubMeshes[subMesh].topology = topology;
    // Can bring spares back into use: with a count of 1 and 3 entries, setting sub-mesh 2 makes
    // the count 3. It never lowers the count.
    TakeSubMeshCount(std::max(mSubMeshCount, subMesh + 1));
    ++mRevision;
}

List<int> Mesh::Triangles() const {
    List<int> indices;
    for (const SubMesh& subMesh : mSubMeshes) {
        if (subMesh.topology == MeshTopology::Triangles)
            indices.AddRange(subMesh.indices);
    }
    return indices;
}

void Mesh::Triangles(const List<int>& indices) {
    // Set before the count is cut, because `indices` may belong to a later sub-mesh, which the cut
    // would empty.
    SetIndices(0, indices);
    SubMeshCount(1);
}

void Mesh::RecalculateBounds() {
    // Starting from the first position matters: starting from zero would stretch the bounds to the
    // origin. Without positions the bounds have no size.
    Vector3 min = mData.positions.empty() ? Vector3() : mData.positions[0];
    Vector3 max = min;
    for (const Vector3& position : mData.positions) {
        min = Vector3::Min(min, position);
        max = Vector3::Max(max, position);
    }
    mBounds = Bounds::FromMinMax(min, max);
    NoteBoundsChange();
}

void Mesh::RecalculateNormals() {
    const List<Vector3>& positions = mData.positions;
    List<Vector3> normals(positions.size());
    const List<int> indices = Triangles();
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        const Vector3& corner = positions[indices[i]];
        // Left unnormalised, its length is twice the triangle's area, so large faces weigh more in
        // a shared vertex's normal.
        const Vector3 face = Vector3::Cross(positions[indices[i + 1]] - corner, positions[indices[i + 2]] - corner);
        for (int k = 0; k < 3; ++k)
            normals[indices[i + k]] += face;
    }
    // Not `Normalized`, which would give up on the sums of tiny faces.
    for (Vector3& normal : normals) {
        const float length = normal.Magnitude();
        // A vertex that no triangle uses, or whose faces cancel out, has a sum of zero and gets
        // `Up`.
        normal = length > 0 ? normal / length : Vector3::Up();
    }
    Normals(normals);
}

void Mesh::Clear() {
    mData.positions.clear();
    mData.normals.clear();
    mData.tangents.clear();
    mData.colors.clear();
    for (List<Vector2>& uvs : mData.uvs)
        uvs.clear();
    mData.boneWeights.clear();
    mData.bindPoses.clear();
    mBounds = {};
    NoteBoundsChange();
    // Also raises `mRevision` for everything cleared above.
    SubMeshCount(0);
}

Ref<Mesh> Mesh::Copy() const {
    const auto copy = New<Mesh>();
    copy->Name(Name());
    copy->CopyFrom(*this);
    return copy;
}

void Mesh::CopyFrom(const Mesh& other) {
    mData = other.mData;
    mSubMeshes = other.mSubMeshes;
    TakeSubMeshCount(other.mSubMeshCount);
    mBounds = other.mBounds;
    NoteBoundsChange();
    // Counts on from this mesh's own revision instead of taking the other's, and the GPU copy is
    // not shared.
    ++mRevision;
}

void Mesh::Combine(const List<MeshPiece>& pieces, bool mergeSubMeshes, bool useTransforms) {
    // Collected apart from the mesh's own data, which stays readable until the end, as a piece may
    // refer to this very mesh.
    VertexData data;
    List<SubMesh> subMeshes;
    for (const MeshPiece& piece : pieces) {
        if (!piece.mesh)
            continue;
        // When merging, the single sub-mesh has the topology of the first piece that has a mesh.
        if (subMeshes.empty() || !mergeSubMeshes)
            subMeshes.Add({{}, piece.mesh->GetTopology(piece.subMesh)});
        subMeshes.back().indices.AddRange(AppendPiece(data, piece, useTransforms));
    }
    mData = std::move(data);
    mSubMeshes = std::move(subMeshes);
    TakeSubMeshCount(mSubMeshes.Count());
    RecalculateBounds();
    ++mRevision;
}

/// Appends the vertices that the piece's sub-mesh uses, in their order, and answers its indices into `data`.
List<int> Mesh::AppendPiece(VertexData& data, const MeshPiece& piece, bool useTransform) {
    const VertexData& source = piece.mesh->mData;
    const int count = source.positions.Count();
    // Taken before any list grows: the new vertices start here, and `AppendValues` pads the other
    // lists up to it.
    const int base = data.positions.Count();

    List<int> indices = piece.mesh->GetIndices(piece.subMesh);
    List<int> used = indices;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // The place in the sorted `used` becomes the new index. With a base of 10, indices 7, 2, 9
    // give `used` 2, 7, 9 and become 11, 10, 12.
    for (int& index : indices)
        index = base + static_cast<int>(std::lower_bound(used.begin(), used.end(), index) - used.begin());

    const Matrix4x4 matrix = useTransform ? piece.transform : Matrix4x4();
    const Matrix4x4 inverse = matrix.Inverse();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const Matrix4x4 normalMatrix = inverse.Transpose();
    const bool mirrored = matrix.Determinant() < 0;
    // A negative determinant turns triangles inside out; swapping two corners restores the
    // winding.
    if (mirrored && piece.mesh->GetTopology(piece.subMesh) == MeshTopology::Triangles) {
        for (int i = 0; i + 2 < indices.Count(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
    }

    AppendValues(data.positions, base, source.positions, count, used, {},
                 [&](const Vector3& position) { return matrix.MultiplyPoint3x4(position); });
    AppendValues(data.normals, base, source.normals, count, used, Vector3::Up(),
                 [&](const Vector3& normal) { return normalMatrix.MultiplyVector(normal).Normalized(); });
    AppendValues(data.tangents, base, source.tangents, count, used, {1, 0, 0, 1}, [&](const Vector4& tangent) {
        // Mirroring also reverses the cross product of normal and tangent, so w changes sign to
        // match.
        return Vector4(matrix.MultiplyVector(tangent.XYZ()).Normalized(), mirrored ? -tangent.w : tangent.w);
    });
    AppendValues(data.colors, base, source.colors, count, used, Color::White());
    for (int set = 0; set < kUvSets; ++set)
        AppendValues(data.uvs[set], base, source.uvs[set], count, used, {});
    AppendValues(data.boneWeights, base, source.boneWeights, count, used, {}, [&](BoneWeight weight) {
        // Bones are renumbered past those of earlier pieces: after 20 bind poses, bone 3 becomes
        // 23. This has to run before the piece's own poses are added below.
        for (int& bone : weight.bones)
            bone += data.bindPoses.Count();
        return weight;
    });
    for (const Matrix4x4& pose : source.bindPoses)
        data.bindPoses.Add(pose * inverse);
    return indices;
}

// Made on first use and updated at each call. The reference holds until the mesh is unloaded or
// destroyed.
GpuMesh& Mesh::Gpu() {
    if (!mGpu)
        mGpu = std::make_unique<GpuMesh>();
    mGpu->Update(*this);
    return *mGpu;
}

bool Mesh::GpuIsCurrent() const {
    return mGpu && mGpu->IsCurrent(*this);
}

void Mesh::TakeSubMeshCount(int count) {
    // Noted only when the count really differs, so setting the same count again reports nothing.
    if (count != mSubMeshCount)
        FieldChanges::Note();
    mSubMeshCount = count;
}

void Mesh::OnUnload() {
    mGpu.reset();
    mData = {};
    mSubMeshes = {};
    mSubMeshCount = 0;
}

Ref<Asset> Mesh::MakeCopy() const {
    return Copy();
}

} // namespace Host
