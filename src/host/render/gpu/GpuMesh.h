#pragma once

#include "host/render/Mesh.h"
#include "host/render/gpu/GpuName.h"

namespace Host {

/// The device's copy of a mesh, owned by the mesh. Main thread only.
class GpuMesh {
public:
    /// Does nothing when the mesh has not changed. Otherwise it leaves this mesh bound.
    void Update(const Mesh& mesh);
    uint32_t VertexArray() const { return mVertexArray; }
    /// The mesh must be bound. Answers whether there was anything to draw.
    bool Draw(int subMesh) const;

    /// Sets what shaders read for the vertex lists that a mesh lacks.
    static void SetAttributeDefaults();

private:
    struct Range {
        uint32_t mode;
        int count;
        size_t byteOffset;
    };

    void UploadVertices(const Mesh& mesh);
    void UploadIndices(const Mesh& mesh);

    GpuName mVertexArray{GpuName::Kind::VertexArray};
    GpuName mVertices{GpuName::Kind::Buffer};
    GpuName mIndices{GpuName::Kind::Buffer};
    std::vector<Range> mRanges;
    uint32_t mRevision = 0;
    uint32_t mUsage = 0;
};

} // namespace Host
