/*
 * Keeps a wall, box or cylinder with a bound derived from its measures, stores it, and builds
 * meshes for the wall form. The setters funnel into `BuildBound`, which picks its formula by
 * `CollideShape`, so the shape has to be in place before the last setter runs. `Load` and `Save`
 * must handle the fields in the same order, with the base id in front.
 */
#include "collision/brush/UETerrDataCollideWall.h"

#include "files/EditSLBinary.h"
#include "host/render/Mesh.h"

namespace RUDavado {

UETerrDataCollideWall::UETerrDataCollideWall() : UETerrData(TERRAINDATA_TYPE::COLLIDE_WALL) {}

void UETerrDataCollideWall::Position(const Vector3& position) {
    mPosition = position;
    BuildBound();
}

void UETerrDataCollideWall::Radius(float radius) {
    mRadius = radius;
    BuildBound();
}

void UETerrDataCollideWall::Length(float length) {
    mLength = length;
    BuildBound();
}

void UETerrDataCollideWall::Width(float width) {
    mWidth = width;
    BuildBound();
}

void UETerrDataCollideWall::Height(float height) {
    mHeight = height;
    BuildBound();
}

void UETerrDataCollideWall::LstPoints(const List<Vector3>& points) {
    mLstPoints = points;
    BuildBound();
}

void UETerrDataCollideWall::SetScaleValue(const Vector3& scale) {
    mLength = scale.x;
    mHeight = scale.y;
    mWidth = scale.z;
    BuildBound();
}

bool UETerrDataCollideWall::UpdatePointLst(const List<Vector3>& list) {
    if (std::ranges::equal(list, mLstPoints, &Vector3::Equals))
        return false;
    mLstPoints = list;
    return true;
}

void UETerrDataCollideWall::BuildBound() {
    // Starts from an empty bound, so a wall without points or a mesh shape does not keep the bound
    // of an earlier shape.
    mBound = {};
    if (CollideShape == COLLIDE_SHAPE::COLLIDE_CLINDER) {
        // Bounds take full sizes, hence the doubled radius: radius 2 and height 50 give 4 by 50 by
        // 4.
        mBound = Bounds(mPosition, {2 * mRadius, mHeight, 2 * mRadius});
    } else if (CollideShape == COLLIDE_SHAPE::COLLIDE_BOX) {
        mBound = Bounds(mPosition, {mLength, mHeight, mWidth});
    } else if (CollideShape == COLLIDE_SHAPE::COLLIDE_WALL && !mLstPoints.empty()) {
        // Starting at the first point keeps the origin out of the bound, which would otherwise
        // stretch from there to the wall.
        mBound.center = mLstPoints.front();
        for (const Vector3& point : mLstPoints) {
            mBound.Encapsulate(point);
            // The top edge counts too: a point at y 10 with height 50 also takes in y 60.
            mBound.Encapsulate(point.WithY(point.y + mHeight));
        }
    }
}

bool UETerrDataCollideWall::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    constexpr uint32_t kFirstVersionWithoutWalls = 3;
    // The version is tested first, so a refused record does not move the reader.
    if (version >= kFirstVersionWithoutWalls || !UETerrData::Load(file, version))
        return false;
    ByteReader& reader = *file->Reader;
    // Read before the setters below, as each rebuilds the bound for this shape.
    CollideShape = static_cast<COLLIDE_SHAPE>(reader.ReadInt32());
    Position(EditSLBinary::LoadVector3(file));
    Radius(reader.ReadSingle());
    Length(reader.ReadSingle());
    Width(reader.ReadSingle());
    Height(reader.ReadSingle());
    List<Vector3> points;
    // A count of zero or less reads no points. Gathering them first means the bound is rebuilt
    // once, not per point.
    for (int left = reader.ReadInt32(); left > 0; --left)
        points.Add(EditSLBinary::LoadVector3(file));
    LstPoints(points);
    return true;
}

bool UETerrDataCollideWall::Save(const Ref<UEBinaryFile>& file) {
    if (!UETerrData::Save(file))
        return false;
    ByteWriter& writer = *file->Writer;
    writer.WriteInt32(static_cast<int32_t>(CollideShape));
    EditSLBinary::SaveVector3(file, mPosition);
    writer.WriteSingle(mRadius);
    writer.WriteSingle(mLength);
    writer.WriteSingle(mWidth);
    writer.WriteSingle(mHeight);
    writer.WriteInt32(mLstPoints.Count());
    for (const Vector3& point : mLstPoints)
        EditSLBinary::SaveVector3(file, point);
    return true;
}

List<Ref<Mesh>> UETerrDataCollideWall::CreateMeshList() const {
    List<Ref<Mesh>> meshes;
    // Neighbouring points share a box, so four points give three boxes, and fewer than two give
    // none.
    for (int i = 1; i < mLstPoints.Count(); ++i)
        meshes.Add(BuildBoxMesh(mLstPoints[i - 1], mLstPoints[i]));
    return meshes;
}

Ref<Mesh> UETerrDataCollideWall::BuildBoxMesh(const Vector3& start, const Vector3& end) const {
    constexpr float kThickness = 0.5f;
    const Vector3 up(0, mHeight, 0);
    // Level and square to the stretch: one running along +x gets a side of (0, 0, 0.5). The points
    // therefore mark one face of the box, not its middle.
    const Vector3 side = Vector3::Cross(end - start, Vector3::Up()).Normalized() * kThickness;
    // Corners 0 to 3 form the face on the line, and adding 4 gives the matching corner on the far
    // face. The triangle indices rely on this order.
    const List<Vector3> corners{end,        start,        start + up,        end + up,
                                end + side, start + side, start + up + side, end + up + side};
    const List<int> triangles{0, 1, 2, 0, 2, 3, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                              3, 7, 4, 3, 4, 0, 4, 5, 1, 4, 1, 0, 5, 7, 6, 5, 4, 7};

    // A corner keeps the normal of the last triangle that uses it.
    List<Vector3> normals(corners.size());
    for (int i = 0; i < triangles.Count(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        normals[a] = normals[b] = normals[c] =
            Vector3::Cross(corners[a] - corners[b], corners[b] - corners[c]).Normalized();
    }

    const auto mesh = New<Mesh>();
    mesh->Positions(corners);
    mesh->Triangles(triangles);
    mesh->Normals(normals);
    return mesh;
}

} // namespace RUDavado
