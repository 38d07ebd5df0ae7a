#pragma once

#include "host/render/Mesh.h"
#include "host/render/gpu/GpuName.h"

namespace Host {

/// The device's copy of a mesh, owned by the mesh. Main thread only.
class GpuMesh {
public:
    /// What one sub-mesh draws: a mode, and a count of indices from an offset in bytes.
    struct Range {
        uint32_t mode;
        int count;
        size_t byteOffset;
    };

    /// Does nothing when the mesh has not changed. Otherwise it leaves this mesh bound.
    void Update(const Mesh& mesh);
    uint32_t VertexArray() const { return mVertexArray; }
    /// The mesh must be bound. Answers whether there was anything to draw.
    bool Draw(int subMesh) const;
    /// Null where the sub-mesh has nothing to draw.
    const Range* DrawnRange(int subMesh) const {
        const bool drawn = static_cast<size_t>(subMesh) < mRanges.size() && mRanges[subMesh].count > 0;
        return drawn ? &mRanges[subMesh] : nullptr;
    }
    /// Whether `Update` of the mesh would do nothing.
    bool IsCurrent(const Mesh& mesh) const { return mRevision == mesh.Revision(); }

    /// Sets what shaders read for the vertex lists that a mesh lacks.
    static void SetAttributeDefaults();

private:
    void UploadPositions(const Mesh& mesh);
    void UploadVertices(const Mesh& mesh);
    void UploadIndices(const Mesh& mesh);

    GpuName mVertexArray{GpuName::Kind::VertexArray};
    GpuName mVertices{GpuName::Kind::Buffer};
    GpuName mIndices{GpuName::Kind::Buffer};
    std::vector<Range> mRanges;
    uint32_t mRevision = 0;
    uint32_t mPositionRevision = 0;
    uint32_t mUsage = 0;
};

} // namespace Host
