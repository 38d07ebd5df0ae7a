/*
 * Copies a mesh into one vertex buffer and one index buffer, and draws its sub-meshes from there.
 * Update compares revision counters, then sends either the positions alone or all vertex lists and
 * indices. The vertex lists lie one after another in the buffer, and the vertex array remembers
 * where each starts. UploadIndices also works out the ranges that Draw reads, so Update has to
 * come before Draw.
 */
#include "host/render/gpu/GpuMesh.h"

#include "host/object/Log.h"
#include "host/render/gpu/GpuState.h"

#include <GLES3/gl3.h>

namespace Host {

namespace {

/// The locations that Prelude.glsl gives the vertex inputs.
enum Attribute : GLuint {
    kPosition,
    kNormal,
    kTangent,
    kColor,
    kUv0,
    // Leaves a location for each UV set after kUv0, which is 4; with four sets the bone indices
    // are at 8 and the weights at 9.
    kBoneIndices = kUv0 + Mesh::kUvSets,
    kBoneWeights
};

/// One vertex list. `bytes` is empty when the mesh lacks it.
struct Stream {
    Attribute attribute;
    int components;
    std::span<const std::byte> bytes;
};

template <class T>
Stream MakeStream(GLuint attribute, const List<T>& values, int vertexCount) {
    // A list whose length differs from the vertex count is treated as missing, since a draw would
    // read past its end.
    const std::span<const T> present(values.data(), values.Count() == vertexCount ? vertexCount : 0);
    return {static_cast<Attribute>(attribute), static_cast<int>(sizeof(T) / sizeof(float)), std::as_bytes(present)};
}

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void PointAttribute(const Stream& stream, size_t offset) {
    // The pointer calls below capture the buffer bound to GL_ARRAY_BUFFER, in the vertex array
    // that is bound, so both must be bound by now.
    const auto enable = stream.bytes.empty() ? glDisableVertexAttribArray : glEnableVertexAttribArray;
    enable(stream.attribute);
    if (stream.attribute != kBoneIndices) {
        glVertexAttribPointer(stream.attribute, stream.components, GL_FLOAT, GL_FALSE, 0, BufferOffset(offset));
        return;
    }
    // One list of BoneWeight feeds two attributes, so the weights are switched on or off together
    // with the indices.
    enable(kBoneWeights);
    glVertexAttribIPointer(kBoneIndices, 4, GL_INT, sizeof(BoneWeight), BufferOffset(offset));
    glVertexAttribPointer(kBoneWeights, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeight),
                          BufferOffset(offset + offsetof(BoneWeight, weights)));
}

} // namespace

// These values belong to the context and not to a vertex array, so setting them once serves all
// meshes.
void GpuMesh::SetAttributeDefaults() {
    glVertexAttrib3f(kNormal, 0, 1, 0);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
}

void GpuMesh::Update(const Mesh& mesh) {
    // Both counters are compared by how far they moved: from revision 5 to 8 with the position
    // revision going from 2 to 5 is three changes, all of positions. A revision of 0 means that
    // nothing was sent yet, which calls for the full upload.
    if (mRevision == mesh.Revision())
        return;
    // Batches of widgets that only moved set new positions in every frame, and nothing else.
    const bool positionsAlone =
        mRevision != 0 && mesh.Revision() - mRevision == mesh.PositionRevision() - mPositionRevision;
    mUsage = mRevision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    mRevision = mesh.Revision();
    mPositionRevision = mesh.PositionRevision();
    // The index buffer's binding is part of the vertex array, so this must come before
    // UploadIndices.
    GpuState::BindVertexArray(mVertexArray);
    if (positionsAlone) {
        UploadPositions(mesh);
        return;
    }
    UploadVertices(mesh);
    UploadIndices(mesh);
}

void GpuMesh::UploadPositions(const Mesh& mesh) {
    // They come first in the buffer, and their number is as it was.
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferSubData(GL_ARRAY_BUFFER, 0, mesh.Positions().size() * sizeof(Vector3), mesh.Positions().data());
}

void GpuMesh::UploadVertices(const Mesh& mesh) {
    const int count = mesh.VertexCount();
    // Positions must stay first, because UploadPositions writes at offset 0.
    const Stream streams[] = {
        MakeStream(kPosition, mesh.Positions(), count),
        MakeStream(kNormal, mesh.Normals(), count),
        MakeStream(kTangent, mesh.Tangents(), count),
        MakeStream(kColor, mesh.Colors(), count),
        MakeStream(kUv0, mesh.GetUvs(0), count),
        MakeStream(kUv0 + 1, mesh.GetUvs(1), count),
        MakeStream(kUv0 + 2, mesh.GetUvs(2), count),
        MakeStream(kUv0 + 3, mesh.GetUvs(3), count),
        MakeStream(kBoneIndices, mesh.BoneWeights(), count),
    };
    size_t size = 0;
    for (const Stream& stream : streams)
        size += stream.bytes.size();

    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, mUsage);
    size_t offset = 0;
    for (const Stream& stream : streams) {
        if (!stream.bytes.empty())
            glBufferSubData(GL_ARRAY_BUFFER, offset, stream.bytes.size(), stream.bytes.data());
        // Done for empty lists too, so that an attribute the mesh has lost since the last upload
        // is switched off.
        PointAttribute(stream, offset);
        offset += stream.bytes.size();
    }
}

void GpuMesh::UploadIndices(const Mesh& mesh) {
    const auto outside = [count = mesh.VertexCount()](int index) { return index < 0 || index >= count; };
    mRanges.clear();
    size_t size = 0;
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        const List<int>& indices = mesh.GetIndices(i);
        const bool valid = std::none_of(indices.begin(), indices.end(), outside);
        if (!valid)
            Log::Error(fmt::format("Mesh \"{}\": sub-mesh {} names a vertex that is not there", mesh.Name(), i));
        const GLenum mode = mesh.GetTopology(i) == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
        // A sub-mesh with a bad index keeps its place with a count of 0, so that later ones keep
        // their numbers. Sub-meshes of 6 and 3 indices start at bytes 0 and 24.
        mRanges.push_back({mode, valid ? indices.Count() : 0, size});
        size += mRanges.back().count * sizeof(int);
    }

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, size, nullptr, mUsage);
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        if (const Range& range = mRanges[i]; range.count > 0)
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, range.byteOffset, range.count * sizeof(int),
                            mesh.GetIndices(i).data());
    }
}

bool GpuMesh::Draw(int subMesh) const {
    const Range* range = DrawnRange(subMesh);
    if (!range)
        return false;
    glDrawElements(range->mode, range->count, GL_UNSIGNED_INT, BufferOffset(range->byteOffset));
    return true;
}

} // namespace Host
