#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

struct OBB;

/// An axis-aligned box, kept both as centre and half sizes and as corners. The two forms are brought into step only
/// by the `Complete` operations and by those that say they complete. A value; scripts change a holder's box in place.
struct UE_SCRIPT UE_BY_REFERENCE AABB {
    /// The corners of the empty box lie this far on the wrong side of the origin.
    static constexpr float kEmptyReach = 999999;
    /// The margin by which hulls widen their boxes.
    static inline float Epsilon = 0.0001f;

    /// Empty corners; the centre form stays zero.
    AABB() = default;
    AABB(const AABB& other) = default;
    /// Completed.
    AABB(const Vector3& mins, const Vector3& maxs);
    UE_HIDDEN AABB& operator=(const AABB& other) = default;

    UE_PROPERTY Vector3 Center() const { return mCenter; }
    UE_PROPERTY void Center(const Vector3& center) { mCenter = center; }
    UE_PROPERTY Vector3 Extents() const { return mExtents; }
    UE_PROPERTY void Extents(const Vector3& extents) { mExtents = extents; }
    UE_PROPERTY Vector3 Mins() const { return mMins; }
    UE_PROPERTY Vector3 Maxs() const { return mMaxs; }

    void CompleteMinsMaxs();
    void CompleteCenterExts();

    // These change the corners alone.
    void Clear();
    void AddVertex(const Vector3& v);

    // These complete.
    void Extend(float ext);
    void Build(const OBB& obb);
    void Build(const List<Vector3>& points);
    void Merge(const AABB& other);
    void Merge(const Vector3& mins, const Vector3& maxs);

    /// Copies both forms.
    void Reset(const AABB& other);

    /// By the corners; faces count as inside.
    bool IsPointIn(const Vector3& v) const;
    bool IsPointIn(const Vector3& v, float offset) const;
    /// By the centre forms.
    bool IsAABBIn(const std::optional<AABB>& other) const;
    /// The corners in the order of `OBB`, and the indices of the edges or of the triangles.
    void GetVertices(List<Vector3>& vertices, List<int16_t>& indices, bool wire) const;

    static void ExpandAABB(InOut<Vector3> mins, InOut<Vector3> maxs, const AABB& other);
    static void ExpandAABB(InOut<Vector3> mins, InOut<Vector3> maxs, const OBB& obb);

private:
    UE_SAVED Vector3 mCenter;
    UE_SAVED Vector3 mExtents;
    UE_SAVED Vector3 mMins = Vector3::One() * kEmptyReach;
    UE_SAVED Vector3 mMaxs = Vector3::One() * -kEmptyReach;
};

} // namespace RUDavado
