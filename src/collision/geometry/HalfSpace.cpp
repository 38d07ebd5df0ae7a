/*
 * Builds, moves and mirrors planes stored as a normal and a distance along it, and cuts line
 * segments with them. Construction from points runs through Set to SetNV, which makes the normal
 * unit length; side tests and projections measure true lengths only while it stays so.
 */
#include "collision/geometry/HalfSpace.h"

#include "collision/geometry/BestFit.h"

namespace RUDavado {

Vector3 Mirrored(const Vector3& v, MIRROR_TYPE type) {
    switch (type) {
    case MIRROR_TYPE::MIRROR_AXIS_X: return {-v.x, v.y, v.z};
    case MIRROR_TYPE::MIRROR_AXIS_Y: return {v.x, -v.y, v.z};
    case MIRROR_TYPE::MIRROR_AXIS_Z: return {v.x, v.y, -v.z};
    case MIRROR_TYPE::MIRROR_AXIS_XY: return {v.y, v.x, v.z};
    case MIRROR_TYPE::MIRROR_AXIS_YZ: return {v.x, v.z, v.y};
    case MIRROR_TYPE::MIRROR_AXIS_XZ: return {v.z, v.y, v.x};
    default: return v;
    }
}

HalfSpace::HalfSpace(const Vector3& v1, const Vector3& v2, const Vector3& v3) {
    Set(v1, v2, v3);
}

void HalfSpace::SetDistThresh(float treash) {
    mDistTreash = treash;
}

void HalfSpace::Reset() {
    mNormal = Vector3::Up();
    mD = 0;
}

void HalfSpace::Set(const Vector3& v1, const Vector3& v2, const Vector3& v3) {
    SetNV(Vector3::Cross(v2 - v1, v3 - v1).Normalized(), v1);
}

void HalfSpace::SetNV(const Vector3& normal, const Vector3& v) {
    mNormal = normal.Normalized();
    mD = Vector3::Dot(mNormal, v);
}

Vector3 HalfSpace::GetPorjectPos(const Vector3& pos) const {
    return pos - mNormal * Dist2Plane(pos);
}

HalfSpace HalfSpace::Translated(float delta) const {
    HalfSpace moved = *this;
    moved.Translate(delta);
    return moved;
}

void HalfSpace::Transform(const Matrix4x4& matrix) {
    const float scale = Vector3(matrix.m00, matrix.m01, matrix.m02).Magnitude();
    mNormal = (matrix.MultiplyVector(mNormal) / scale).Normalized();
    // A point p of the plane goes to scale * R p + T, so this needs the normal already rotated
    // above. The plane y = 2 under scale 3 and a lift of 1 gets 3 * 2 + 1 = 7.
    mD = scale * mD + Vector3::Dot(mNormal, matrix.Position());
}

void HalfSpace::MirrorTransform(MIRROR_TYPE type) {
    // These mirrors keep the origin and all lengths, so the distance stays as it is.
    mNormal = Mirrored(mNormal, type);
}

void HalfSpace::Translate(float delta) {
    mD += delta;
}

void HalfSpace::Inverse() {
    mNormal = -mNormal;
    mD = -mD;
}

int HalfSpace::IntersectLineSeg(const Vector3& v1, const Vector3& v2, Out<Vector3> inter) const {
    inter = {};
    if (OnPlane(v1))
        return OnPlane(v2) ? kLiesInPlane : kStartOnPlane;
    if (OnPlane(v2))
        return kEndOnPlane;
    // Neither end is on the plane here, so unequal answers mean opposite sides, and the divisor
    // below is not zero.
    if (Outside(v1) == Outside(v2))
        return kMisses;
    const Vector3 along = v2 - v1;
    // Signed distances 3 and -1 give -3 / -4, a crossing at 0.75 of the way.
    inter = v1 + along * ((mD - Vector3::Dot(mNormal, v1)) / Vector3::Dot(mNormal, along));
    return kCrosses;
}

bool HalfSpace::BestFitPlane(const List<Vector3>& verts, HalfSpace& plane, float maxDistErr) {
    Vector4 fit;
    BestFit::ComputeBestFitPlane(verts, std::nullopt, fit);
    plane.mNormal = {fit.x, fit.y, fit.z};
    // The fit satisfies n . p + w = 0 but this class n . p = d, hence the sign.
    plane.mD = -fit.w;
    return std::ranges::none_of(verts, [&](const Vector3& v) { return std::abs(plane.Dist2Plane(v)) > maxDistErr; });
}

} // namespace RUDavado
