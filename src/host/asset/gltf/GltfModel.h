#pragma once

#include "host/animation/AnimationClip.h"
#include "host/asset/gltf/GltfMesh.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/render/Texture.h"

#include <map>

namespace Host {

class AssetFile;

/// What a glTF file holds, decoded and in our space, less what only the main thread can make: scene objects and
/// materials. Its indices are all in range.
struct GltfModel {
    struct Node {
        /// Unique among its siblings, and without "/".
        std::string name;
        std::string path;
        /// Into `nodes`, where parents come first; -1 for a child of the model's root.
        int parent = -1;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
        /// Into `meshes`, or -1.
        int mesh = -1;
        /// Into `nodes`; empty unless the mesh is skinned.
        List<int> bones;
    };

    enum class Alpha { Opaque, Cutout, Blended };

    struct Surface {
        std::string name;
        Color color{1, 1, 1, 1};
        /// At most one of the two is set.
        Ref<Texture> embeddedTexture;
        std::string texturePath;
        /// What the model's sampler asks of that file, if it has one.
        std::optional<TextureWrap> wrap;
        Alpha alpha = Alpha::Opaque;
        float cutoff = 0.5f;
        bool twoSided = false;
        bool unlit = false;
        /// Some mesh that uses it has them.
        bool vertexColors = false;
    };

    /// Any thread. Throws for a bad file.
    static GltfModel Read(AssetFile& file);

    List<Node> nodes;
    /// Their material indices lead into `surfaces`, whose last entry serves the primitives without one.
    List<GltfMesh> meshes;
    List<Surface> surfaces;
    List<Ref<Texture>> textures;
    List<Ref<AnimationClip>> clips;
};

} // namespace Host
