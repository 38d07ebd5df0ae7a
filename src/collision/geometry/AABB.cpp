#include "collision/geometry/AABB.h"

#include "collision/geometry/OBB.h"

namespace RUDavado {
namespace {

/// Grows the corners `mins` and `maxs` to take in the box from `lower` to `upper`. An axis turned inside out, as every
/// axis of the empty box is, holds nothing: it takes exactly what is given and adds nothing, so that a box beyond the
/// empty box's reach keeps its own corners.
void Grow(Vector3& mins, Vector3& maxs, const Vector3& lower, const Vector3& upper) {
    for (int axis = 0; axis < 3; ++axis) {
        if (lower[axis] > upper[axis])
            continue;
        if (mins[axis] > maxs[axis]) {
            mins[axis] = lower[axis];
            maxs[axis] = upper[axis];
        } else {
            mins[axis] = Math::Min(lower[axis], mins[axis]);
            maxs[axis] = Math::Max(upper[axis], maxs[axis]);
        }
    }
}

} // namespace

AABB::AABB(const Vector3& mins, const Vector3& maxs) : mMins(mins), mMaxs(maxs) {
    CompleteCenterExts();
}

void AABB::CompleteMinsMaxs() {
    mMins = mCenter - mExtents;
    mMaxs = mCenter + mExtents;
}

void AABB::CompleteCenterExts() {
    mCenter = (mMins + mMaxs) * 0.5f;
    // Corners near the largest float overflow their sum; halved first, they give the centre that lies between them.
    if (!mCenter.IsFinite() && mMins.IsFinite() && mMaxs.IsFinite())
        mCenter = mMins * 0.5f + mMaxs * 0.5f;
    mExtents = mMaxs - mCenter;
}

void AABB::Clear() {
    mMins = Vector3::One() * kEmptyReach;
    mMaxs = -mMins;
}

void AABB::AddVertex(const Vector3& v) {
    Grow(mMins, mMaxs, v, v);
}

void AABB::Extend(float ext) {
    mMins -= Vector3::One() * ext;
    mMaxs += Vector3::One() * ext;
    CompleteCenterExts();
}

void AABB::Build(const OBB& obb) {
    Clear();
    ExpandAABB(mMins, mMaxs, obb);
    CompleteCenterExts();
}

void AABB::Build(const List<Vector3>& points) {
    Clear();
    for (const Vector3& point : points)
        AddVertex(point);
    CompleteCenterExts();
}

void AABB::Merge(const AABB& other) {
    Merge(other.mMins, other.mMaxs);
}

void AABB::Merge(const Vector3& mins, const Vector3& maxs) {
    Grow(mMins, mMaxs, mins, maxs);
    CompleteCenterExts();
}

void AABB::Reset(const AABB& other) {
    *this = other;
}

bool AABB::IsPointIn(const Vector3& v) const {
    return IsPointIn(v, 0);
}

bool AABB::IsPointIn(const Vector3& v, float offset) const {
    return !(v.x > mMaxs.x + offset || v.x < mMins.x - offset || v.y > mMaxs.y + offset || v.y < mMins.y - offset ||
             v.z > mMaxs.z + offset || v.z < mMins.z - offset);
}

bool AABB::IsAABBIn(const std::optional<AABB>& other) const {
    if (!other)
        return false;
    const Vector3 reach = Vector3::Abs(other->mCenter - mCenter) + other->mExtents;
    return !(mExtents.x < reach.x || mExtents.y < reach.y || mExtents.z < reach.z);
}

void AABB::GetVertices(List<Vector3>& vertices, List<int16_t>& indices, bool wire) const {
    OBB obb;
    obb.Build(*this);
    obb.GetVertices(&vertices, &indices, wire);
}

void AABB::ExpandAABB(InOut<Vector3> mins, InOut<Vector3> maxs, const AABB& other) {
    Grow(mins, maxs, other.mMins, other.mMaxs);
}

void AABB::ExpandAABB(InOut<Vector3> mins, InOut<Vector3> maxs, const OBB& obb) {
    for (const Vector3& corner : obb.Corners())
        Grow(mins, maxs, corner, corner);
}

} // namespace RUDavado
