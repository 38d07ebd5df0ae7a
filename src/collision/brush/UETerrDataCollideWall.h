#pragma once

#include "collision/brush/UETerrData.h"
#include "host/math/Bounds.h"

namespace Host {
class Mesh;
} // namespace Host

namespace RUDavado {

enum class COLLIDE_SHAPE : int32_t { COLLIDE_WALL = 0, COLLIDE_BOX = 1, COLLIDE_CLINDER = 2, COLLIDE_MESH = 3 };

/// A wall along a line of points, a box or a cylinder, as map tools store it. Traces do not see it. Main thread only.
class UETerrDataCollideWall : public UETerrData {
public:
    UETerrDataCollideWall();

    // Writing these leaves the bound alone. The two flags are not stored.
    COLLIDE_SHAPE CollideShape = COLLIDE_SHAPE::COLLIDE_WALL;
    bool SkipCameraCollide = false;
    bool SkipRayTrace = false;

    // Writing these rebuilds the bound.
    /// The centre of a box or cylinder.
    Vector3 Position() const { return mPosition; }
    void Position(const Vector3& position);
    float Radius() const { return mRadius; }
    void Radius(float radius);
    /// Along x.
    float Length() const { return mLength; }
    void Length(float length);
    /// Along z.
    float Width() const { return mWidth; }
    void Width(float width);
    float Height() const { return mHeight; }
    void Height(float height);
    /// A wall stands on them.
    const List<Vector3>& LstPoints() const { return mLstPoints; }
    void LstPoints(const List<Vector3>& points);
    /// The length, height and width at once.
    void SetScaleValue(const Vector3& scale);

    /// Answers whether the points differ. The bound stays.
    bool UpdatePointLst(const List<Vector3>& list);
    void BuildBound();
    Bounds GetAABB() const { return mBound; }

    /// False, reading nothing, from version 3 on.
    bool Load(const Ref<UEBinaryFile>& file, uint32_t version) override;
    bool Save(const Ref<UEBinaryFile>& file) override;

    /// One box for each stretch of the wall.
    List<Ref<Mesh>> CreateMeshList() const;
    Ref<Mesh> BuildBoxMesh(const Vector3& start, const Vector3& end) const;

private:
    Vector3 mPosition;
    float mRadius = 2;
    float mLength = 1;
    float mWidth = 0.5f;
    float mHeight = 50;
    List<Vector3> mLstPoints;
    Bounds mBound;
};

} // namespace RUDavado
