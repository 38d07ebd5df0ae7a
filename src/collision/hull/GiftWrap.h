#pragma once

#include "collision/geometry/HalfSpace.h"
#include "collision/hull/ConvexAlgorithm.h"

namespace RUDavado {

class Obstruct2D;

/// Builds the convex hull of a point cloud by wrapping a plane round each known edge in turn. When rounding makes the
/// faces disagree it starts again with tighter tolerances. It changes the planes' shared tolerance while it runs.
class GiftWrap : public ConvexAlgorithm {
public:
    enum class HULL_TYPE { HULL_2D, HULL_3D };

    static constexpr float CH_FLT_EPSILON = 2e-7f;
    /// How far from flat a plane set may be.
    static constexpr float CH_VALID_TOLERANCE = 0.03f;
    /// Coordinates this close count as equal in the first attempt.
    static constexpr float CH_IDENTICAL_POS_ERROR = 0.01f;

    GiftWrap() = default;
    explicit GiftWrap(const List<Vector3>& lstVert);

    HULL_TYPE HullType = HULL_TYPE::HULL_3D;
    /// The step of the schedule of plane tolerances.
    float HSDistThresh = 0.01f;

    void ComputeConvexHull() override;
    void Reset() override;
    /// The outline of a flat hull: its only plane set.
    virtual std::optional<List<int>> GetCHVertecies() const;

    /// True when the result must not be used.
    bool ExceptionOccur() const;
    bool ValidConvexHull() const;
    /// Whether no point lies outside the plane.
    bool ValidateCHPlane(const HalfSpace& hs) const;

    // Wrapping edge by edge, for watching it work.
    void Start();
    void GoOneStep();
    bool IsOver() const;

    /// Nearest to vertex `v` first.
    void SortByDist(int v, List<int>& lst) const;
    bool IsTriVsCoLinear(int v1, int v2, int v3) const;
    /// -1 the start, -2 the end, 0 off the edge's line; on it: 1 before the start, 2 beyond the end, 3 between.
    int EVRelation(const Edge& edge, int v) const;
    /// Writes nothing.
    bool SaveVerticesToFile(const std::string& filepath) const;

protected:
    void ResetSameVertices();
    /// An edge of the hull at its lowest point. None, with the exception state set, for fewer than two points.
    std::optional<Edge> SearchFirstEdge(const Vector3& refNormal);
    /// Finds the face across an edge, and pushes that face's other edges.
    void DealEdge(const Edge& edge);

    EdgeStack mEdgeStack;
    Edge mFirstEdge;
    bool mExceptionOccur = false;

private:
    void InternalComputeConvexHull();
    void WrapOnce(const Vector3& refNormal);
    std::optional<Edge> ChooseFirstEdge(const Vector3& refNormal);
    Edge EdgeAmongLowest(const List<int>& lowest);
    /// Those of `ids` with the lowest coordinate on an axis.
    List<int> Lowest(const List<int>& ids, int axis) const;
    /// Turns the plane through `pivot`, `pivot + direction` and each of `ids` outwards, and answers those it ends on.
    List<int> TurnAbout(int pivot, const Vector3& direction, const List<int>& ids, Out<HalfSpace> plane) const;
    int FarthestDroppingOthers(int from, List<int> ids);
    void DealCoPlanarV(const Edge& edge, List<int> lstCoPlanarVertexes);
    /// The corners of a flat set of points, from the one after the edge's end round to its start. Empty on failure.
    List<int> WalkOutline(const Edge& edge, const List<int>& coplanar) const;
    void SelectivePushStack(const Edge& edge);
    List<int> AllIds() const;

    float mIdenticalPosErr = CH_IDENTICAL_POS_ERROR;
};

/// Builds the outline of points seen from above. Read it with `GetCHVertecies`.
class GiftWrap2D : public GiftWrap {
public:
    using GiftWrap::SetVertexes;
    void SetVertexes(const List<Vector3>& vertexes);
    void SetVertexes(const List<float>& lstX, const List<float>& lstZ);

    void ComputeConvexHull() override;
    /// There is no such export: this throws.
    void Export2DObstruct(Obstruct2D& obstruct) const;
};

} // namespace RUDavado
