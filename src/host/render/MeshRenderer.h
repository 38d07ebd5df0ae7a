#pragma once

#include "host/render/Renderer.h"

namespace Host {

/// Draws a mesh at its object's pose.
class UE_SCRIPT MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Watched<Ref<Mesh>>::ValueIn(&mesh)) {}

    /// Shared: editing it shows on every renderer that has it. Culling reads it each frame, on the cache line of what
    /// cameras read of every renderer, which it follows.
    UE_SAVED Watched<Ref<Mesh>> mesh;

    /// First replaces `mesh` by a copy for this renderer alone (an empty one when there is none), unless that is done.
    Ref<Mesh> OwnMesh();

    UE_HIDDEN Bounds WorldBounds() const override;
    UE_HIDDEN Geometry PrepareGeometry(const Viewpoint& viewpoint) override;

private:
    Weak<Mesh> mOwnMesh;
};

} // namespace Host
