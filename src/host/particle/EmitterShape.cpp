/*
 * Draws random places of birth, and the way out from each, from an emitter's shape. Round shapes
 * and boxes are worked out from the shape's numbers alone, in the emitter's space. The two
 * renderer kinds need `Prepare` before `Sample`: it takes the mesh, its matrix and the running
 * sums of its triangle areas, and births then lie in the world.
 */
#include "host/particle/EmitterShape.h"

#include "host/object/Scene.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"

namespace Host {

ShapeSampler::ShapeSampler() = default;
ShapeSampler::~ShapeSampler() = default;

bool ShapeSampler::Prepare(const EmitterShape& shape) {
    mSurface = nullptr;
    if (shape.kind == EmitterKind::MeshRenderer) {
        if (!shape.meshRenderer || !shape.meshRenderer->mesh)
            return false;
        mSurface = shape.meshRenderer->mesh;
        mSurfaceToWorld = shape.meshRenderer->OwnTransform().LocalToWorldMatrix();
        MeasureSurface(*mSurface);
    } else if (shape.kind == EmitterKind::SkinnedMeshRenderer) {
        const Handle<SkinnedMeshRenderer>& skin = shape.skinnedMeshRenderer;
        if (!skin || !skin->mesh)
            return false;
        if (!mPosed)
            mPosed = New<Mesh>();
        skin->BakeMesh(*mPosed);
        mSurface = mPosed;
        const Transform& transform = skin->OwnTransform();
        mSurfaceToWorld = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One());
        // A pose changes the areas little, so those of the rest pose serve.
        MeasureSurface(*skin->mesh);
    }
    // A surface needs at least one usable triangle, since `SampleSurface` reads the last sum.
    return !mSurface || !mAreaSums.empty();
}

void ShapeSampler::MeasureSurface(const Mesh& mesh) {
    const std::pair source(mesh.InstanceId(), mesh.Revision());
    if (std::exchange(mMeasured, source) == source)
        return;
    mTriangles.Clear();
    mAreaSums.Clear();
    const List<int> indices = mesh.Triangles();
    const List<Vector3>& points = mesh.Positions();
    float sum = 0;
    for (int i = 0; i + 2 < indices.Count(); i += 3) {
        const int a = indices[i];
        const int b = indices[i + 1];
        const int c = indices[i + 2];
        if (!points.HasIndex(a) || !points.HasIndex(b) || !points.HasIndex(c))
            continue;
        // This is twice the area, which serves as well: only the ratios between the sums count.
        const float area = Vector3::Cross(points[b] - points[a], points[c] - points[a]).Magnitude();
        if (!(area > 0) || !std::isfinite(area))
            continue;
        mTriangles.AddRange({a, b, c});
        mAreaSums.Add(sum += area);
    }
}

ShapeSampler::Birth ShapeSampler::SampleSurface(RandomStream& random) const {
    // Larger triangles are drawn more often. With sums 1 and 4, a random 0.2 gives 0.8 and the
    // first triangle, while 0.5 gives 2 and the second. Whatever no earlier sum reaches falls to
    // the last triangle.
    const auto drawn = std::lower_bound(mAreaSums.begin(), mAreaSums.end() - 1, random.Value() * mAreaSums.back());
    const auto corner = [&, first = 3 * (drawn - mAreaSums.begin())](int i) {
        return mSurfaceToWorld.MultiplyPoint3x4(mSurface->Positions()[mTriangles[first + i]]);
    };
    const Vector3 edge1 = corner(1) - corner(0);
    const Vector3 edge2 = corner(2) - corner(0);
    float u = random.Value();
    float v = random.Value();
    // The two numbers span a parallelogram; its far half is folded back onto the triangle, so 0.8
    // and 0.6 become 0.2 and 0.4.
    if (u + v > 1) {
        u = 1 - u;
        v = 1 - v;
    }
    return {corner(0) + edge1 * u + edge2 * v, Vector3::Cross(edge1.Normalized(), edge2.Normalized()).Normalized()};
}

ShapeSampler::Birth ShapeSampler::Sample(const EmitterShape& shape, RandomStream& random) const {
    switch (shape.kind) {
    case EmitterKind::Sphere:
    case EmitterKind::Hemisphere: {
        Vector3 outward = random.OnUnitSphere();
        if (shape.kind == EmitterKind::Hemisphere)
            outward.z = std::abs(outward.z);
        // The cube root spreads births evenly through the volume: a random 0.125 lands at half the
        // radius, which encloses an eighth of the ball.
        return {outward * (shape.radius * (shape.fromShell ? 1 : std::cbrt(random.Value()))), outward};
    }
    case EmitterKind::Cone:
    case EmitterKind::Circle: {
        const float turn = random.Range(0.0f, Math::TwoPi);
        const Vector3 outward(std::cos(turn), std::sin(turn), 0);
        const float reach = shape.fromShell ? 1 : std::sqrt(random.Value());
        // The tilt grows with the distance from the axis: at an angle of 25 degrees, a birth
        // halfway out leaves at 12.5.
        const float tilt = shape.kind == EmitterKind::Circle ? Math::Pi / 2 : shape.angle * Math::DegToRad * reach;
        return {outward * (shape.radius * reach), outward * std::sin(tilt) + Vector3::Forward() * std::cos(tilt)};
    }
    case EmitterKind::Box: {
        const Vector3 unit{random.Value() - 0.5f, random.Value() - 0.5f, random.Value() - 0.5f};
        return {Vector3::Scale(unit, shape.size), Vector3::Forward()};
    }
    case EmitterKind::MeshRenderer:
    case EmitterKind::SkinnedMeshRenderer: return SampleSurface(random);
    default: return {Vector3::Zero(), Vector3::Forward()};
    }
}

} // namespace Host
