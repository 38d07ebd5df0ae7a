/*
 * Builds the quad, the cube and the sphere in code, each one unit across and centred on the
 * origin. A build function fills a `ShapeBuilder` with parallel vertex lists and triangle indices,
 * and `Shared` copies those into a mesh on the first request. Later requests get the same mesh, so
 * a change made to it shows for everyone who uses it.
 */
#include "host/render/Mesh.h"

namespace Host {

namespace {

struct ShapeBuilder {
    List<Vector3> positions;
    List<Vector3> normals;
    List<Vector4> tangents;
    List<Vector2> uvs;
    List<int> indices;

    void AddVertex(const Vector3& position, const Vector3& normal, const Vector3& right, const Vector2& uv) {
        positions.Add(position);
        normals.Add(normal);
        // For a unit normal at right angles to `up`, Cross(normal, right) points down; the -1
        // turns it upwards, the way v grows.
        tangents.Add(Vector4(right, -1));
        uvs.Add(uv);
    }

    void AddQuad(int bottomLeft, int bottomRight, int topLeft, int topRight) {
        // With corners 4, 5, 6 and 7 this gives 4, 6, 7 and 4, 7, 5, both wound the same way.
        indices.AddRange({bottomLeft, topLeft, topRight, bottomLeft, topRight, bottomRight});
    }

    void AddFace(const Vector3& center, const Vector3& normal, const Vector3& up) {
        // `normal` and `up` must be unit length and perpendicular, or the face is no longer a unit
        // square.
        const Vector3 right = Vector3::Cross(normal, up);
        const int first = positions.Count();
        for (const Vector2& uv : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)})
            AddVertex(center + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal, right, uv);
        AddQuad(first, first + 1, first + 2, first + 3);
    }
};

void BuildQuad(ShapeBuilder& shape) {
    shape.AddFace({}, Vector3::Back(), Vector3::Up());
}

void BuildCube(ShapeBuilder& shape) {
    for (const Vector3& normal : {Vector3::Back(), Vector3::Right(), Vector3::Forward(), Vector3::Left()})
        shape.AddFace(normal / 2, normal, Vector3::Up());
    // `Up` is parallel to these normals and its cross product would be zero, so they take
    // `Forward`.
    for (const Vector3& normal : {Vector3::Up(), Vector3::Down()})
        shape.AddFace(normal / 2, normal, Vector3::Forward());
}

void BuildSphere(ShapeBuilder& shape) {
    constexpr int kRings = 12;
    constexpr int kSegments = 24;
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= kRings; ++ring) {
        // The last segment repeats the first one's positions with u = 1, so the texture closes
        // without running backwards. That makes 13 rings of 25 vertices.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const Vector2 uv(static_cast<float>(segment) / kSegments, static_cast<float>(ring) / kRings);
            const Vector3 outward(std::cos(2 * kPi * uv.x), 0, std::sin(2 * kPi * uv.x));
            const Vector3 normal = outward * std::sin(kPi * uv.y) - Vector3::Up() * std::cos(kPi * uv.y);
            const int index = shape.positions.Count();
            // The tangent comes from `outward`, as the normal is parallel to `Up` at the poles and
            // would give zero.
            shape.AddVertex(normal / 2, normal, Vector3::Cross(outward, Vector3::Up()), uv);
            // Vertex 0 makes the quad 0, 1, 25, 26, whose upper corners are added in the next
            // ring. The last ring and last segment have no neighbours to join.
            if (ring < kRings && segment < kSegments)
                shape.AddQuad(index, index + 1, index + kSegments + 1, index + kSegments + 2);
        }
    }
}

/// Builds the mesh again should someone have destroyed it.
Ref<Mesh> Shared(Ref<Mesh>& slot, const char* name, void (*build)(ShapeBuilder&)) {
    if (slot)
        return slot;
    ShapeBuilder shape;
    build(shape);
    slot = New<Mesh>();
    slot->Name(name);
    slot->Positions(shape.positions);
    slot->Normals(shape.normals);
    slot->Tangents(shape.tangents);
    slot->SetUvs(0, shape.uvs);
    slot->SetUvs(1, shape.uvs);
    slot->Triangles(shape.indices);
    return slot;
}

} // namespace

Ref<Mesh> Mesh::Quad() {
    static Ref<Mesh> mesh;
    return Shared(mesh, "Quad", &BuildQuad);
}

Ref<Mesh> Mesh::Cube() {
    static Ref<Mesh> mesh;
    return Shared(mesh, "Cube", &BuildCube);
}

Ref<Mesh> Mesh::Sphere() {
    static Ref<Mesh> mesh;
    return Shared(mesh, "Sphere", &BuildSphere);
}

} // namespace Host
