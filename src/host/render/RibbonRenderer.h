#pragma once

#include "host/math/Color.h"
#include "host/render/Renderer.h"

namespace Host {

/// Base of lines and trails: a strip through points in the world that faces the camera. From its start to its end
/// the texture's u runs from 0 to 1, and width and vertex colour blend, all in step with the length.
class UE_SCRIPT RibbonRenderer : public Renderer {
public:
    UE_SAVED float startWidth = 1;
    UE_SAVED float endWidth = 1;
    UE_SAVED Color startColor = Color::White();
    UE_SAVED Color endColor = Color::White();

    UE_HIDDEN Bounds WorldBounds() const override;
    UE_HIDDEN Geometry PrepareGeometry(const Viewpoint& viewpoint) override;

protected:
    RibbonRenderer() = default;

    /// Appends the points from start to end.
    virtual void GatherPoints(List<Vector3>& points) const = 0;

private:
    /// Without repeats, which have no direction.
    const List<Vector3>& DistinctPoints() const;

    Ref<Mesh> mMesh;
    mutable List<Vector3> mPoints;
};

} // namespace Host
