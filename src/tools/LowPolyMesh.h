#pragma once

#include "core/Prelude.h"
#include "host/math/Matrix4x4.h"

namespace RUDavado {

/// The one palette of the meshes that content programs make. Every mesh takes its colours from a strip of these.
enum class Paint {
    Grass,
    DarkGrass,
    Path,
    Rock,
    Sand,
    Plaster,
    Timber,
    Roof,
    Leaves,
    Skin,
    Hair,
    Cloth,
    Leather,
    Steel,
    Gold,
    Ink
};

/// The strip as a TGA file, which a material of these meshes uses as its texture.
std::string PalettePicture();

/// Collects flat-shaded triangles in the engine's axes, and writes them as glTF. A tool of content programs, such as
/// the one that makes the sample; the client never uses it. Plain data: one owner, any one thread.
class LowPolyMesh {
public:
    struct Bone {
        std::string name;
        /// In the rest pose, in which no bone is turned.
        Vector3 position;
    };

    /// Applied to what is added from now on.
    Matrix4x4 placement;

    /// Binds what is added from now on to one bone, which makes the mesh a skin.
    void UseBone(const Bone& bone) { mBones.Add(bone); }

    /// (b - a) x (c - a) points out.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, Paint paint);
    void AddBox(const Vector3& center, const Vector3& size, Paint paint);
    /// A box that narrows to `topSize`; a top without width is the ridge of a roof.
    void AddTaperedBox(const Vector3& base, const Vector2& baseSize, const Vector2& topSize, float height, Paint paint);
    void AddCone(const Vector3& base, float baseRadius, float topRadius, float height, int sides, Paint paint);

    /// Three for each triangle.
    const List<Vector3>& Corners() const { return mCorners; }
    /// A model with one node, "Mesh", whose material is "Palette".
    std::string ToGltf() const;

private:
    /// The solid between two rings that run clockwise as seen from above.
    void AddPrism(const List<Vector3>& bottom, const List<Vector3>& top, Paint paint);

    List<Vector3> mCorners;
    // One for each triangle.
    List<Paint> mPaints;
    List<int> mBoneIndices;
    List<Bone> mBones;
};

} // namespace RUDavado
