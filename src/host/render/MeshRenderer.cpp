/*
 * Gives a renderer's mesh a place in the world: bounds and geometry both come from the same
 * local-to-world matrix.
 */
#include "host/render/MeshRenderer.h"

#include "host/object/Transform.h"
#include "host/render/Mesh.h"

namespace Host {

Ref<Mesh> MeshRenderer::OwnMesh() {
    // A mesh assigned since the last call no longer equals `mOwnMesh`, so it is copied afresh.
    if (!mesh || mesh != mOwnMesh) {
        mesh = mesh ? mesh->Copy() : New<Mesh>();
        mOwnMesh = mesh.Value();
    }
    return mesh;
}

Bounds MeshRenderer::WorldBounds() const {
    return (mesh ? mesh->LocalBounds() : Bounds()).Transformed(OwnTransform().LocalToWorldMatrix());
}

Geometry MeshRenderer::PrepareGeometry(const Viewpoint&) {
    return {mesh.Get(), OwnTransform().LocalToWorldMatrix()};
}

} // namespace Host
