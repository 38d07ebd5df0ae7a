#pragma once

#include "host/math/Matrix4x4.h"
#include "host/math/Random.h"
#include "host/math/Vector3.h"
#include "host/object/Basics.h"

namespace Host {

class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;

enum class EmitterKind {
    /// Along +z.
    Point,
    /// Outwards.
    Sphere,
    /// Outwards, on the side of +z.
    Hemisphere,
    /// From a disc in the xy plane, fanning out about +z.
    Cone,
    /// Along +z.
    Box,
    /// From a disc in the xy plane, outwards within it.
    Circle,
    /// From the surface of the bound renderer, along its normals. Nothing is emitted while none is bound.
    MeshRenderer,
    SkinnedMeshRenderer
};

/// Where particles are born, and which way they leave.
struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE EmitterShape {
    EmitterKind kind = EmitterKind::Cone;
    float radius = 0.1f;
    /// Round shapes emit only from their rim.
    bool fromShell = false;
    /// Degrees from the cone's axis to its side.
    float angle = 25;
    /// Of the box.
    Vector3 size = Vector3::One();
    Handle<MeshRenderer> meshRenderer;
    Handle<SkinnedMeshRenderer> skinnedMeshRenderer;
};

/// Draws places of birth from a shape. Belongs to one particle system; main thread only.
class ShapeSampler {
public:
    struct Birth {
        Vector3 position;
        Vector3 direction;
    };

    ShapeSampler();
    ~ShapeSampler();

    /// Takes the shape as it is now, and answers whether it can emit.
    bool Prepare(const EmitterShape& shape);
    /// True when births are in the world, false when they are in the emitter's space.
    bool InWorld() const { return static_cast<bool>(mSurface); }
    Birth Sample(const EmitterShape& shape, RandomStream& random) const;

private:
    void MeasureSurface(const Mesh& mesh);
    Birth SampleSurface(RandomStream& random) const;

    Ref<Mesh> mSurface;
    Ref<Mesh> mPosed;
    Matrix4x4 mSurfaceToWorld;
    List<int> mTriangles;
    /// For each triangle, its area plus that of all before it.
    List<float> mAreaSums;
    /// The instance id and revision of the mesh that was measured.
    std::pair<int, uint32_t> mMeasured;
};

} // namespace Host
