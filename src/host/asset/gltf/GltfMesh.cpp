/*
 * Merges the primitives of a glTF mesh into one set of vertex lists, with a sub-mesh for each
 * primitive it keeps. GltfMesh::Read sets the bind poses first, because their number limits the
 * joints that vertices may name. MeshReader then appends primitive after primitive, shifting
 * indices to where the vertices landed, and Fill hands over the lists once all are in. Between
 * primitives an attribute's list may be shorter than the positions; it is filled up when a later
 * primitive has the attribute, or at the end.
 */
#include "host/asset/gltf/GltfMesh.h"

#include "host/asset/gltf/GltfDocument.h"
#include "host/render/Mesh.h"

namespace Host {

namespace {

bool IsLines(int mode) {
    return mode == TINYGLTF_MODE_LINE || mode == TINYGLTF_MODE_LINE_LOOP || mode == TINYGLTF_MODE_LINE_STRIP;
}

List<int> LineList(const List<int>& indices, int mode) {
    List<int> lines;
    for (int i = 0; i + 1 < indices.Count(); i += mode == TINYGLTF_MODE_LINE ? 2 : 1)
        lines.insert(lines.end(), {indices[i], indices[i + 1]});
    if (mode == TINYGLTF_MODE_LINE_LOOP && indices.Count() > 2)
        lines.insert(lines.end(), {indices.back(), indices.front()});
    return lines;
}

/// glTF's front faces run anticlockwise and ours clockwise, so every triangle is turned over.
List<int> TriangleList(const List<int>& indices, int mode) {
    // A list 0 1 2 becomes 0 2 1. A strip 0 1 2 3 becomes 0 2 1 and 1 2 3: every second triangle
    // of a strip already runs the other way, so it keeps its order. A fan 0 1 2 3 becomes 0 2 1
    // and 0 3 2. Indices left over at the end are dropped.
    const bool isStrip = mode == TINYGLTF_MODE_TRIANGLE_STRIP;
    const bool isFan = mode == TINYGLTF_MODE_TRIANGLE_FAN;
    List<int> triangles;
    for (int i = 0; i + 2 < indices.Count(); i += isStrip || isFan ? 1 : 3) {
        const int first = indices[isFan ? 0 : i];
        if (isStrip && i % 2 == 1)
            triangles.insert(triangles.end(), {first, indices[i + 1], indices[i + 2]});
        else
            triangles.insert(triangles.end(), {first, indices[i + 2], indices[i + 1]});
    }
    return triangles;
}

/// Appends the vertices of a mesh's primitives to common lists.
class MeshReader {
public:
    MeshReader(GltfDocument& document, int boneCount) : mDocument(document), mBoneCount(boneCount) {}

    /// Answers the primitive's indices into the common lists.
    List<int> Append(const tinygltf::Primitive& primitive) {
        // Primitives often differ only in their indices.
        const auto [shared, isNew] = mRanges.try_emplace(primitive.attributes);
        // The key is the whole set of accessors, so a primitive that differs in a single attribute
        // gets vertices of its own. Reuse also spares the document's budget, which repeated reads
        // would drain.
        if (isNew) {
            AppendVertices(primitive);
            shared->second = {mFirst, mCount};
        }
        const auto [first, count] = shared->second;
        List<int> indices(count);
        // A primitive without indices uses its vertices in order.
        std::iota(indices.begin(), indices.end(), 0);
        if (primitive.indices >= 0)
            indices = mDocument.ReadIndices(primitive.indices);
        for (int& index : indices) {
            // The check comes before the shift, so that no index can reach another primitive's
            // vertices. If the range starts at 100, index 5 becomes 105.
            if (index < 0 || index >= count)
                throw Error(fmt::format("an index names vertex {} of {}", index, count));
            index += first;
        }
        return IsLines(primitive.mode) ? LineList(indices, primitive.mode) : TriangleList(indices, primitive.mode);
    }

    /// The mesh has its indices already.
    void Fill(Mesh& mesh) {
        // The size alone does not tell: Extend gives zeros to earlier primitives that lacked
        // normals as soon as a later one has them. If one primitive lacks normals, those of the
        // whole mesh are computed.
        const bool hasAllNormals = mNormals.size() == mPositions.size() && !mLacksNormals;
        mesh.Positions(mPositions);
        // Attributes that no primitive has stay empty instead of being filled with defaults.
        mesh.Tangents(Padded(mTangents, Vector4(1, 0, 0, 1)));
        mesh.Colors(Padded(mColors, Color(1, 1, 1, 1)));
        for (int set = 0; set < Mesh::kUvSets; ++set)
            mesh.SetUvs(set, Padded(mUvs[set], Vector2()));
        mesh.BoneWeights(Padded(mWeights, kOnFirstBone));
        if (hasAllNormals)
            mesh.Normals(mNormals);
        else
            mesh.RecalculateNormals();
    }

private:
    // Stands in for vertices without usable weights.
    static constexpr BoneWeight kOnFirstBone{.weights = {1}};

    void AppendVertices(const tinygltf::Primitive& primitive) {
        const List<Vector4> positions = mDocument.ReadVectors(primitive.attributes.at("POSITION"));
        // Attribute and Extend work with mFirst and mCount, so both must be set before the first
        // call of either.
        mFirst = mPositions.Count();
        mCount = positions.Count();
        mLacksNormals |= !primitive.attributes.contains("NORMAL");
        const auto mirrored = [](const Vector4& value) { return Vector3(-value.x, value.y, value.z); };
        Extend(mPositions, positions, Vector3(), mirrored);
        Extend(mNormals, Attribute(primitive, "NORMAL"), Vector3(), mirrored);
        // Mirroring also turns the bitangent's side.
        Extend(mTangents, Attribute(primitive, "TANGENT"), Vector4(1, 0, 0, 1),
               [](const Vector4& value) { return Vector4(-value.x, value.y, value.z, -value.w); });
        // Colours of three components get an alpha of 1 from the fill.
        Extend(mColors, Attribute(primitive, "COLOR_0", {1, 1, 1, 1}), Color(1, 1, 1, 1),
               [](const Vector4& value) { return Color(value); });
        for (int set = 0; set < Mesh::kUvSets; ++set) {
            // v is counted from the other edge of the picture: 0.25 becomes 0.75.
            Extend(mUvs[set], Attribute(primitive, fmt::format("TEXCOORD_{}", set)), Vector2(),
                   [](const Vector4& value) { return Vector2(value.x, 1 - value.y); });
        }
        if (mBoneCount > 0)
            AppendWeights(primitive);
    }

    void AppendWeights(const tinygltf::Primitive& primitive) {
        const List<Vector4> joints = Attribute(primitive, "JOINTS_0");
        const List<Vector4> weights = Attribute(primitive, "WEIGHTS_0");
        if (joints.empty() || weights.empty())
            return;
        // Earlier primitives may have had no weights; without this the new ones would belong to
        // the wrong vertices.
        mWeights.resize(mFirst, kOnFirstBone);
        for (int vertex = 0; vertex < mCount; ++vertex)
            mWeights.Add(ReadWeight(joints[vertex], weights[vertex]));
    }

    // Scales the weights to a sum of 1: 0.5 and 0.25 become about 0.67 and 0.33.
    BoneWeight ReadWeight(const Vector4& joints, const Vector4& weights) const {
        BoneWeight result;
        float total = 0;
        for (int i = 0; i < 4; ++i) {
            // A joint with no weight has no effect, so its number is neither checked nor kept.
            if (weights[i] <= 0)
                continue;
            result.bones[i] = Math::ToInt(joints[i]);
            if (result.bones[i] < 0 || result.bones[i] >= mBoneCount)
                throw Error(fmt::format("a vertex names joint {} of {}", result.bones[i], mBoneCount));
            total += result.weights[i] = weights[i];
        }
        if (total <= 0)
            return kOnFirstBone;
        for (float& weight : result.weights)
            weight /= total;
        return result;
    }

    /// Empty when the primitive lacks it.
    List<Vector4> Attribute(const tinygltf::Primitive& primitive, const std::string& name, const Vector4& fill = {}) {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end())
            return {};
        List<Vector4> values = mDocument.ReadVectors(found->second, fill);
        if (values.Count() != mCount)
            throw Error(fmt::format("{} has {} values for {} vertices", name, values.Count(), mCount));
        return values;
    }

    /// Earlier primitives that lacked the attribute get `absent`.
    template <class Value, class Convert>
    void Extend(List<Value>& list, const List<Vector4>& values, const Value& absent, Convert convert) const {
        // If the first primitive has 10 vertices and no colours and the second has some, the list
        // grows from 0 to 10 here before the second's are added. The list is never longer than
        // mFirst at this point, so nothing is cut off.
        if (!values.empty())
            list.resize(mFirst, absent);
        std::ranges::transform(values, std::back_inserter(list), convert);
    }

    // Covers the last primitives, which no later call of Extend fills up.
    template <class Value>
    const List<Value>& Padded(List<Value>& list, const Value& absent) const {
        if (!list.empty())
            list.resize(mPositions.size(), absent);
        return list;
    }

    GltfDocument& mDocument;
    // The number of bind poses; 0 means that joints and weights are not read.
    int mBoneCount;
    /// The first vertex and the number of vertices: of the latest primitive, and of each set of accessors.
    int mFirst = 0;
    int mCount = 0;
    std::map<std::map<std::string, int>, std::pair<int, int>> mRanges;

    List<Vector3> mPositions;
    List<Vector3> mNormals;
    bool mLacksNormals = false;
    List<Vector4> mTangents;
    List<Color> mColors;
    std::array<List<Vector2>, Mesh::kUvSets> mUvs;
    List<BoneWeight> mWeights;
};

List<Matrix4x4> ReadBindPoses(GltfDocument& document, const tinygltf::Skin& skin) {
    // The matrices are optional, but there must still be one for each joint, as their number
    // becomes the bone count.
    if (skin.inverseBindMatrices < 0)
        return List<Matrix4x4>(skin.joints.size());
    List<Matrix4x4> poses = document.ReadMatrices(skin.inverseBindMatrices);
    if (poses.size() < skin.joints.size())
        throw Error("its skin has fewer bind matrices than joints");
    // Matrices beyond the last joint are dropped. The rest are mirrored to match the mirrored
    // vertices.
    poses.resize(skin.joints.size());
    std::ranges::transform(poses, poses.begin(), GltfDocument::Mirrored);
    return poses;
}

} // namespace

GltfMesh GltfMesh::Read(GltfDocument& document, int meshIndex, int skin) {
    const tinygltf::Mesh& source = GltfDocument::At(document.Model().meshes, meshIndex, "mesh");
    GltfMesh result{.mesh = New<Mesh>()};
    Mesh& mesh = *result.mesh;
    mesh.Name(source.name.empty() ? fmt::format("Mesh{}", meshIndex) : source.name);
    try {
        if (skin >= 0)
            mesh.BindPoses(ReadBindPoses(document, GltfDocument::At(document.Model().skins, skin, "skin")));
        // The bind poses must be set by now, since their count is taken here.
        MeshReader reader(document, mesh.BindPoses().Count());
        for (const tinygltf::Primitive& primitive : source.primitives) {
            // The sub-mesh number comes from the materials added so far, so a skipped primitive
            // leaves no gap.
            if (primitive.mode == TINYGLTF_MODE_POINTS || !primitive.attributes.contains("POSITION"))
                continue;
            mesh.SetIndices(result.materials.Count(), reader.Append(primitive),
                            IsLines(primitive.mode) ? MeshTopology::Lines : MeshTopology::Triangles);
            result.materials.Add(primitive.material);
        }
        reader.Fill(mesh);
    } catch (const Error& error) {
        // Errors from below speak of accessors and vertices only, so the mesh's name is added.
        throw Error(fmt::format("mesh \"{}\": {}", mesh.Name(), error.what()));
    }
    return result;
}

} // namespace Host
