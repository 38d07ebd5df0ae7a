#pragma once

#include "host/object/Basics.h"

namespace Host {

class GltfDocument;
class Mesh;

/// A glTF mesh as one of ours, with a sub-mesh for each primitive of triangles or lines.
struct GltfMesh {
    /// `skin` is -1 for a mesh that no bones move. Any thread.
    static GltfMesh Read(GltfDocument& document, int mesh, int skin);

    Ref<Mesh> mesh;
    /// For each sub-mesh, the index of its glTF material, or -1.
    List<int> materials;
};

} // namespace Host
