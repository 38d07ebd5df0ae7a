#pragma once

#include "collision/geometry/HalfSpace.h"

namespace RUDavado {

class CDBrush;
class ConvexData;
class CovFace;
class UEDebugMeshRender;

/// Turns a hull into the planes of a brush: its faces, and bevels that never cut it. One builder serves any number of
/// hulls in turn. Main thread only.
class QBrush : public Object {
public:
    /// No bevel is added to this many planes. The faces themselves are not limited.
    static constexpr int MAX_FACE_IN_HULL = 200;

    struct QPlane {
        HalfSpace HS;
        /// The hull's face; 0 for a bevel.
        int CHIndex = 0;
        bool Bevel = false;
        /// Where `AddObseluteAngleBevel` made it.
        Vector3 Vert;
    };

    Ref<ConvexData> CHData;

    /// Builds the planes: -x, +x, -y, +y, -z and +z first, then the other faces, then the bevels of sharp edges.
    /// False for a missing or empty hull, and when there is no room for an axial bevel.
    bool AddBrushBevels(const Ref<ConvexData>& chData);
    void Export(const Ref<CDBrush>& cdBrush) const;
    void Reset();

    /// Takes the hull's faces. False when there are none, or planes exist already.
    bool FlushCH();
    /// Bisects the edges whose faces' normals are more than about 109.5 degrees apart.
    void AddAngleBevel();
    /// Bevels each slanted edge against the three axes. False when there is no room.
    bool AddObseluteAngleBevel();
    /// The same for every edge that is not along an axis, however short or steep, keeping only planes that touch the
    /// hull: a box swept against the brush then meets it where it meets the hull, and not in the air beside an edge.
    /// Stops when there is no room.
    void AddEdgeBevels();

    int GetSideNum() const { return mLstQPlanes.Count(); }
    /// Null outside the range. Good until the planes change.
    const HalfSpace* GetSide(int i) const;
    bool IsBevel(int i) const;

    void DebugRender(bool debug);
    void Update();
    void ClearDebugRender();

private:
    /// Moves the plane that faces along the axis to its place among the first six, or makes a bevel there.
    bool PlaceAxialPlane(int axis, float direction, float dist, int place);
    /// How closely the bevels of slanted edges follow the hull.
    struct EdgeBevelRule {
        /// Shorter edges, and edges closer to an axis, are left alone.
        float leastLength;
        float leastSine;
        bool snap;
        /// How far a vertex may stand in front of a bevel.
        float cutTolerance;
        /// A plane this close to an existing one is not added.
        float sameTolerance;
    };

    void BevelSharpEdge(const CovFace& face, int edge);
    bool BevelSlantedEdge(const CovFace& face, int edge, const EdgeBevelRule& rule);
    /// False when there is no room.
    bool AddBevel(const Vector3& normal, float dist);
    bool HasPlane(const Vector3& normal, float dist, float tolerance) const;
    bool CutsHull(const Vector3& normal, float dist, float tolerance) const;

    List<QPlane> mLstQPlanes;
    Ref<UEDebugMeshRender> _DebugRender;
};

} // namespace RUDavado
