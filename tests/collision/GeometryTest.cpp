/*
 * Checks the collision geometry with small shapes whose answers can be worked out by hand:
 * axis-aligned and oriented boxes, round shapes, half spaces, plane fitting, and ray tests against
 * boxes and triangles. An AABB holds its corners and also a centre with half extents, and several
 * tests pin down which calls bring the two forms into step. The oriented box and plane tests go
 * through the eigen solver, so they also fix the order and signs in which its axes come out.
 * Tolerances are probed just inside and just outside their limit. The plane distance tolerance is
 * static state, so a test that changes it must put it back.
 */
#include "collision/brush/ConvexData.h"
#include "collision/geometry/BestFit.h"
#include "collision/geometry/HalfSpace.h"
#include "collision/geometry/OBB.h"
#include "collision/geometry/RoundShapes.h"
#include "collision/geometry/UECollisionUtil.h"
#include "core/math/Matrix3x3.h"
#include "support/HostTest.h"
#include <set>

using namespace RUDavado;
using namespace Testing;

namespace {

TEST(Boxes, TheTwoFormsStayApartUntilCompleted) {
    AABB box;
    EXPECT_FALSE(box.IsPointIn({0, 0, 0}));
    // AddVertex moves the corners only: the box already holds the point, while the centre still
    // reads zero until a call such as Merge completes the box.
    box.AddVertex({1, 2, 3});
    EXPECT_TRUE(box.IsPointIn({1, 2, 3}));
    EXPECT_THAT(box.Center(), IsAt(0, 0, 0));
    // The union runs from (1, 2, 3) to (5, 4, 5), so the completed centre is (3, 3, 4). The vertex
    // added earlier must survive the merge, or the centre would be (4, 3, 4).
    box.Merge(AABB({3, 2, 3}, {5, 4, 5}));
    EXPECT_THAT(box.Center(), IsAt(3, 3, 4));
    EXPECT_TRUE(box.IsAABBIn(box));
    // Both calls must be false. The margin of -0.5 moves the lower x face from 1 to 1.5, which
    // puts x = 1.2 outside although the box itself holds the point.
    EXPECT_FALSE(box.IsAABBIn(std::nullopt) || box.IsPointIn({1.2f, 3, 4}, -0.5f));
    // With no points the corners stay inverted, the lower ones above the upper ones, so half their
    // difference is negative. That marks an empty box in the completed form.
    box.Build(List<Vector3>());
    EXPECT_THAT(box.Extents(), IsAt(-999999, -999999, -999999));

    // A box that sticks out along any one axis is not inside; one that touches a face from inside is.
    const AABB unit(-Vector3::One(), Vector3::One());
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 shift;
        // A default vector is zero, so only this axis is shifted. The box then runs from -0.99 to
        // 1.01 on it and fails by its upper face alone.
        shift[axis] = 0.01f;
        EXPECT_FALSE(unit.IsAABBIn(AABB(shift - Vector3::One(), shift + Vector3::One()))) << axis;
        // The inner box now spans 0.5 to 1 on this axis and -0.5 to 0 on the others, so its upper
        // face coincides with that of the unit box.
        shift[axis] = 1;
        EXPECT_TRUE(unit.IsAABBIn(AABB(shift - Vector3::One() * 0.5f, shift))) << axis;
    }
    EXPECT_FALSE(unit.IsAABBIn(AABB({-1.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}))) << "sticking out below";
    // Each face holds its points, a margin moves it out or in, and the plain test has none.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            Vector3 point;
            point[axis] = side;
            EXPECT_TRUE(unit.IsPointIn(point)) << axis << " " << side;
            point[axis] = 1.00005f * side;
            EXPECT_FALSE(unit.IsPointIn(point)) << axis << " " << side;
            // At 1.2 the point lies within the face pushed out to 1.5 but beyond the face itself.
            // At 0.8 below, it lies within the face but beyond the one pulled in to 0.5.
            point[axis] = 1.2f * side;
            EXPECT_TRUE(unit.IsPointIn(point, 0.5f) && !unit.IsPointIn(point)) << axis << " " << side;
            point[axis] = 0.8f * side;
            EXPECT_FALSE(unit.IsPointIn(point, -0.5f)) << axis << " " << side;
        }
    }
    // A box round an oriented box is complete at once.
    OBB turned;
    turned.Build(AABB({4, 4, 4}, {6, 6, 6}));
    AABB round;
    round.Build(turned);
    EXPECT_THAT(round.Center(), IsAt(5, 5, 5));
    EXPECT_THAT(round.Extents(), IsAt(1, 1, 1));
    AABB shrunk = unit;
    shrunk.Extend(-0.5f);
    EXPECT_THAT(shrunk.Mins(), IsAt(-0.5f, -0.5f, -0.5f));
    EXPECT_THAT(shrunk.Maxs(), IsAt(0.5f, 0.5f, 0.5f));
    // A reset copies both forms.
    shrunk.Reset(AABB({1, 1, 1}, {3, 5, 7}));
    EXPECT_EQ(std::pair(shrunk.Center(), shrunk.Extents()), std::pair(Vector3(2, 3, 4), Vector3(1, 2, 3)));
}

TEST(Boxes, TouchingBoxesOverlapAndASphereReachesByItsRadius) {
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 apart;
        apart[axis] = 1;
        // The arguments are centres and half extents: 0.5 + 0.5 equals the distance of 1, and the
        // comparison includes equality. At 1.001 the boxes are apart on this one axis, which is
        // enough.
        EXPECT_TRUE(UECollisionUtil::AABBAABBOverlap({}, Vector3::One() * 0.5f, apart, Vector3::One() * 0.5f)) << axis;
        apart[axis] = 1.001f;
        EXPECT_FALSE(UECollisionUtil::AABBAABBOverlap({}, Vector3::One() * 0.5f, apart, Vector3::One() * 0.5f)) << axis;
    }
    // The corner forms too, whichever box comes first.
    const AABB left({}, Vector3::One());
    const AABB touching({1, 0, 0}, {2, 1, 1});
    const AABB beside({1.001f, 0, 0}, {2, 1, 1});
    EXPECT_TRUE(UECollisionUtil::AABBAABBOverlap(left, touching) && UECollisionUtil::AABBAABBOverlap(touching, left));
    EXPECT_FALSE(UECollisionUtil::AABBAABBOverlap(left, beside) || UECollisionUtil::AABBAABBOverlap(beside, left));
    const Bounds leftBounds({0.5f, 0.5f, 0.5f}, Vector3::One());
    const Bounds touchingBounds({1.5f, 0.5f, 0.5f}, Vector3::One());
    EXPECT_TRUE(UECollisionUtil::AABBAABBOverlap(touchingBounds, leftBounds));
    const AABB unit({}, Vector3::One());
    // The nearest point of the box is (1, 0.5, 0.5), exactly the radius of 2 from the centre. At x
    // = 3.1 the distance is 2.1 and the sphere falls short.
    EXPECT_TRUE(UECollisionUtil::AABBSphereOverlap(unit, {3, 0.5f, 0.5f}, 2));
    EXPECT_FALSE(UECollisionUtil::AABBSphereOverlap(unit, {3.1f, 0.5f, 0.5f}, 2));
}

TEST(Boxes, GrowingTheEmptyBoxGivesExactlyWhatWasAdded) {
    // Also beyond the empty box's reach, and near the largest float, where the corners' sum overflows.
    const AABB boxes[] = {AABB({-1, 2, 3}, {4, 5, 6}), AABB({2.9e38f, -5, 1e7f}, {3.1e38f, 5, 2e7f}),
                          AABB({-3e38f, -3e38f, -3e38f}, {3e38f, -2e38f, -1e6f})};
    for (const AABB& box : boxes) {
        SCOPED_TRACE(box.Mins().ToString() + " " + box.Maxs().ToString());
        // Each of these takes a different path to the same box. The corners are compared exactly,
        // so a path that starts from finite limits which do not yield to larger values, or that
        // rebuilds corners from a rounded centre, fails here.
        AABB merged, mergedCorners, built, grown, kept = box;
        merged.Merge(box);
        mergedCorners.Merge(box.Mins(), box.Maxs());
        // The upper corner goes in first, so neither Build nor AddVertex may take the first point
        // for the lower corner.
        built.Build(List<Vector3>{box.Maxs(), box.Mins()});
        grown.AddVertex(box.Maxs());
        grown.AddVertex(box.Mins());
        // Merging an empty box must change nothing, though its inverted corners are real numbers
        // that lie inside some of these boxes.
        kept.Merge(AABB());
        Vector3 mins = AABB().Mins(), maxs = AABB().Maxs();
        AABB::ExpandAABB(mins, maxs, box);
        for (const AABB& result : {merged, mergedCorners, built, grown, kept, AABB(mins, maxs)}) {
            EXPECT_EQ(result.Mins(), box.Mins()) << result.Mins().ToString();
            EXPECT_EQ(result.Maxs(), box.Maxs()) << result.Maxs().ToString();
        }
        // Only results of merging a whole AABB have their centre and extents compared; the grown
        // box, for one, has had nothing but AddVertex.
        for (const AABB& completed : {merged, kept}) {
            EXPECT_EQ(completed.Center(), box.Center()) << completed.Center().ToString();
            EXPECT_EQ(completed.Extents(), box.Extents()) << completed.Extents().ToString();
        }
    }
    // The plain sum 2.9e38 + 3.1e38 is beyond the largest float, about 3.4e38, so the midpoint has
    // to be found without forming it. Neighbouring floats are about 2e31 apart here, hence the
    // wide tolerance.
    EXPECT_THAT(AABB({2.9e38f, 0, 0}, {3.1e38f, 0, 0}).Center(), IsNear(Vector3(3e38f, 0, 0), 1e32f));
}

TEST(Boxes, AnOrientedBoxIsFittedAlongThePrincipalAxes) {
    OBB turned;
    const Quaternion rotation = Quaternion::Euler(20, 35, 50);
    turned.Build(AABB({4, -2, -3}, {6, 2, 3}));
    for (Vector3* axis : {&turned.XAxis, &turned.YAxis, &turned.ZAxis})
        *axis = rotation * *axis;
    // The scaled axes ExtX, ExtY and ExtZ are derived from the axes and the extents, so they must
    // be recomputed once the axes have been turned. The checks below read ExtZ and ExtX.
    turned.CompleteExtAxis();

    OBB fitted;
    fitted.Build(turned, turned);
    EXPECT_THAT(fitted.Center, IsAt(5, 0, 0));
    // The half extents are 1, 2 and 3. The fit may give its axes in another order, so their
    // product of 6 is compared, not each one.
    EXPECT_NEAR(fitted.Extents.x * fitted.Extents.y * fitted.Extents.z, 6, 0.01f);
    EXPECT_TRUE(fitted.IsPointIn(turned.Center + turned.ExtZ * 0.99f));
    // The x axis is the shortest, with a half extent of 1, so one hundredth beyond it must already
    // be outside.
    EXPECT_FALSE(fitted.IsPointIn(turned.Center + turned.ExtX * 1.01f));
    // Round two boxes apart, it holds every corner of both.
    OBB other;
    other.Build(AABB({-6, -1, -1}, {-4, 1, 1}));
    OBB both;
    both.Build(turned, other);
    for (const OBB* box : {&turned, &other}) {
        // Each corner is drawn a thousandth of the way towards the centre, so that rounding in the
        // fit cannot put a corner that lies on a face outside.
        for (const Vector3& corner : box->Corners())
            EXPECT_TRUE(both.IsPointIn(corner + (both.Center - corner) * 0.001f)) << corner.ToString();
    }

    const CAPSULE capsule{{}, 1, 0.5f};
    // The axis reaches 1 up from the centre and the cap adds 0.5, so 1.5 is the very tip. The
    // second point is about 0.57 from the cap's centre at (0, 1, 0), so the end is round, not
    // square.
    EXPECT_TRUE(capsule.IsPointIn({0, 1.5f, 0}) && !capsule.IsPointIn({0.4f, 1.4f, 0}));

    // No points have no orientation at all, not even the axes.
    EXPECT_EQ(OBB::GetOBBOrientation({}), Matrix3x3());
}

TEST(Boxes, APrincipalFitKeepsTheOrderInWhichTheSolverLeavesItsAxes) {
    const float h = 0.70710677f;
    const struct {
        const char* name;
        List<Vector3> points;
        Vector3 center, x, y, z, extents;
    } cases[] = {
        {"none", {}, {}, {}, {}, {}, {}},
        {"one point", {{1, 2, 3}}, {1, 2, 3}, Vector3::Right(), Vector3::Up(), Vector3::Forward(), {}},
        {"box corners",
         {{-1, -2, -3}, {1, -2, -3}, {-1, 2, -3}, {1, 2, -3}, {-1, -2, 3}, {1, -2, 3}, {-1, 2, 3}, {1, 2, 3}},
         {},
         Vector3::Right(),
         Vector3::Up(),
         Vector3::Forward(),
         {1, 2, 3}},
        // One rotation of the (x, y) pair; the axis of no spread stays first, unsorted.
        {"diagonal", {{0, 0, 0}, {1, 1, 0}}, {0.5f, 0.5f, 0}, {h, -h, 0}, {h, h, 0}, Vector3::Forward(), {0, h, 0}},
    };
    // The exact axes matter, not only the space enclosed. For the diagonal, both variances and the
    // covariance are 0.25; turning x and y by 45 degrees leaves no spread along (h, -h, 0) and a
    // half length of h along (h, h, 0).
    for (const auto& c : cases) {
        OBB box;
        box.Build(c.points);
        SCOPED_TRACE(c.name);
        for (const auto& [actual, expected] :
             {std::pair(box.Center, c.center), std::pair(box.XAxis, c.x), std::pair(box.YAxis, c.y),
              std::pair(box.ZAxis, c.z), std::pair(box.Extents, c.extents), std::pair(box.ExtY, c.y * c.extents.y)})
            EXPECT_THAT(actual, IsNear(expected, 1e-5f));
    }
    // A point's offset projected on a zero axis is 0 wherever the point is, so no axis can rule it
    // out.
    EXPECT_TRUE(OBB().IsPointIn({9, -9, 9})) << "a box without axes takes in every point";

    const CYLINDER cylinder{{}, Vector3::Right(), Vector3::Up(), Vector3::Forward(), 2, 1};
    // Across the axis the point is about 0.99 from it, within the radius of 1, and along it the
    // point is exactly at the half length of 2. The next two points fail by the radius (about
    // 1.13) and by the length.
    EXPECT_TRUE(cylinder.IsPointIn({0.7f, 2, 0.7f}));
    EXPECT_FALSE(cylinder.IsPointIn({0.8f, 0, 0.8f}) || cylinder.IsPointIn({0, 2.1f, 0}));
    const CAPSULE capsule{{}, 1, 0.5f};
    EXPECT_TRUE(capsule.IsPointIn({0.5f, 0, 0}) && !capsule.IsPointIn({0, 1.6f, 0}));
    EXPECT_FALSE(capsule.IsPointIn({0.4f, 0, 0.4f})) << "round across";

    // The population covariance, of (0, 0, 0) and (2, 4, 0).
    const Matrix3x3 covariance = OBB::GetConvarianceMatrix({{0, 0, 0}, {2, 4, 0}});
    // The mean is (1, 2, 0), so the deviations are 1 and 2 either way. Dividing by the number of
    // points gives 1, 4 and 2; dividing by one less would give 2, 8 and 4.
    EXPECT_EQ(Vector3(covariance.m00, covariance.m11, covariance.m01), Vector3(1, 4, 2));
}

TEST(Boxes, AnOrientedBoxListsItsTwelveEdgesAndItsTrianglesFacingOut) {
    OBB box;
    box.Build(AABB({-1, -2, -3}, {1, 2, 3}));
    // The list starts with a stale entry, so a count of 8 shows that GetVertices replaces what the
    // list held. The index list is reused below for the same reason: 36, not 60.
    List<Vector3> corners{{9, 9, 9}};
    List<int16_t> indices;
    box.GetVertices(&corners, &indices, true);
    ASSERT_EQ(corners.Count(), 8);
    ASSERT_EQ(indices.Count(), 24);
    std::set<std::pair<int, int>> edges;
    for (int i = 0; i < 24; i += 2) {
        const Vector3 along = corners[indices[i + 1]] - corners[indices[i]];
        // Two zero components mean the pair runs along one axis. A diagonal across a face would
        // have one zero, and one through the box none.
        EXPECT_EQ(std::ranges::count(std::array{along.x, along.y, along.z}, 0.f), 2) << i / 2;
        // Ordering each pair makes an edge listed in both directions count once, so twelve entries
        // mean twelve different edges. The references std::minmax returns point at temporaries,
        // which live until insert has copied them.
        edges.insert(std::minmax<int>(indices[i], indices[i + 1]));
    }
    EXPECT_EQ(edges.size(), 12u);
    // Without a vertex list the call still writes the triangle indices. They are looked up in the
    // corners from the first call, so both modes must number the corners alike.
    box.GetVertices(nullptr, &indices, false);
    ASSERT_EQ(indices.Count(), 36);
    for (int i = 0; i < 36; i += 3) {
        const Vector3 v0 = corners[indices[i]];
        // The winding decides the sign of this cross product, and the box is convex, so a normal
        // facing out has a positive product with the offset from the centre to any vertex of its
        // triangle.
        const Vector3 outward = Vector3::Cross(corners[indices[i + 1]] - v0, corners[indices[i + 2]] - v0);
        EXPECT_GT(Vector3::Dot(outward, v0 - box.Center), 0) << i / 3;
    }
}

TEST(Planes, TheToleranceIsInclusiveAndEveryMoveKeepsThePlane) {
    // A default half space is the plane y = 0 facing up. Inside is the side behind the normal, and
    // for each point below exactly one of the three answers holds.
    const HalfSpace floor;
    const struct {
        Vector3 point;
        bool inside, on, outside;
    } sides[] = {{{0, 2, 0}, false, false, true},         {{0, -2, 0}, true, false, false},
                 {{5, 0, -3}, false, true, false},        {{0, 0.00001f, 0}, false, true, false},
                 {{0, 0.000011f, 0}, false, false, true}, {{0, -0.00001f, 0}, false, true, false}};
    for (const auto& c : sides) {
        EXPECT_EQ(std::tuple(floor.Inside(c.point), floor.OnPlane(c.point), floor.Outside(c.point)),
                  std::tuple(c.inside, c.on, c.outside))
            << c.point.ToString();
    }

    EXPECT_EQ(HalfSpace({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).Normal(), Vector3()) << "a line gives no normal";
    // With a zero normal and a zero distance every point measures 0 from the plane, so even a
    // point far off the line counts as on it.
    EXPECT_TRUE(HalfSpace({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).OnPlane({9, -4, 7}));
    // The normal follows the order of the points, (second - first) x (third - first): here z x x,
    // which is up. Swapping the last two would turn the plane over.
    EXPECT_EQ(HalfSpace({0, 0, 0}, {0, 0, 1}, {1, 0, 0}).Normal(), Vector3::Up());

    HalfSpace moved;
    // The move is along the normal, so the plane now stands at y = 1 and a point at 0.5 is behind
    // it. Inverse swaps the sides without moving the plane, and a second one restores the values
    // exactly.
    moved.Translate(1);
    EXPECT_TRUE(moved.Inside({0, 0.5f, 0}));
    moved.Inverse();
    EXPECT_TRUE(moved.Outside({0, 0.5f, 0}));
    moved.Inverse();
    EXPECT_EQ(std::pair(moved.Normal(), moved.Dist()), std::pair(Vector3::Up(), 1.0f));
    // Values outside the enumeration must leave the plane as it is.
    for (const auto type : {static_cast<MIRROR_TYPE>(6), static_cast<MIRROR_TYPE>(-1)}) {
        moved.MirrorTransform(type);
        EXPECT_EQ(moved.Normal(), Vector3::Up());
    }
    moved.Reset();
    EXPECT_EQ(std::pair(moved.Normal(), moved.Dist()), std::pair(Vector3::Up(), 0.0f));
    using enum MIRROR_TYPE;
    const std::pair<MIRROR_TYPE, Vector3> mirrors[] = {{MIRROR_AXIS_X, {-1, 2, 3}}, {MIRROR_AXIS_Y, {1, -2, 3}},
                                                       {MIRROR_AXIS_Z, {1, 2, -3}}, {MIRROR_AXIS_XY, {2, 1, 3}},
                                                       {MIRROR_AXIS_YZ, {1, 3, 2}}, {MIRROR_AXIS_XZ, {3, 2, 1}}};
    for (const auto& [type, normal] : mirrors) {
        HalfSpace tilted;
        // SetNV normalises its normal. Mirroring in a single axis negates that component, while a
        // pair of axes swaps the two components, so (1, 2, 3) becomes (2, 1, 3) for XY.
        tilted.SetNV({1, 2, 3}, {});
        tilted.MirrorTransform(type);
        EXPECT_THAT(tilted.Normal(), IsNear(normal.Normalized(), 1e-6f)) << static_cast<int>(type);
    }
    HalfSpace shifted;
    shifted.Transform(Matrix4x4::Translate({0, 5, 0}));
    EXPECT_EQ(std::pair(shifted.Normal(), shifted.Dist()), std::pair(Vector3::Up(), 5.0f));

    // The tolerance is shared by every plane.
    HalfSpace::SetDistThresh(0.1f);
    EXPECT_TRUE(floor.OnPlane({0, 0.05f, 0}));
    // The tolerance is static, so leaving 0.1 in place would change the answers of later tests in
    // the same process. An EXPECT that fails above does not leave the test, so this line is still
    // reached.
    HalfSpace::SetDistThresh(HalfSpace::kDefaultDistThresh);
    EXPECT_TRUE(floor.Outside({0, 0.05f, 0}));

    Vector3 crossing(9, 9, 9);
    EXPECT_EQ(floor.IntersectLineSeg({0, 0, 0}, {4, 0, 0}, crossing), HalfSpace::kLiesInPlane);
    EXPECT_EQ(crossing, Vector3());
    // The segment falls from 1 above to 3 below, so it crosses after 1 / (1 + 3) of its length, at
    // x = 4 * 0.25 = 1.
    EXPECT_EQ(floor.IntersectLineSeg({0, 1, 0}, {4, -3, 0}, crossing), HalfSpace::kCrosses);
    EXPECT_THAT(crossing, IsNear(Vector3(1, 0, 0), 1e-6f)) << "a quarter of the way";
    // Scripts see the answers as numbers.
    EXPECT_EQ(floor.IntersectLineSeg({0, 1, 0}, {0, 2, 0}, crossing), 0);
    // The start on the plane gives 1 and the end on it 2, so both together give 3; a true crossing
    // has its own value, 4. These numbers must not be reordered.
    EXPECT_EQ(floor.IntersectLineSeg({0, 0, 0}, {0, 2, 0}, crossing), 1);
    EXPECT_EQ(floor.IntersectLineSeg({0, 2, 0}, {0, 0, 0}, crossing), 2);
    EXPECT_EQ(floor.IntersectLineSeg({0, 0, 0}, {4, 0, 0}, crossing), 3);
    EXPECT_EQ(floor.IntersectLineSeg({0, 1, 0}, {4, -3, 0}, crossing), 4);
}

TEST(Planes, TheSolverSortsItsEigenvaluesLargestFirst) {
    // The second needs one swap of columns, and so a column turned round to stay a rotation.
    for (const BestFit::Eigen::Rows& matrix :
         {BestFit::Eigen::Rows{{{0.25f, 0, 0}, {0, 0.25f, 0.25f}, {0, 0.25f, 0.25f}}},
          BestFit::Eigen::Rows{{{0.25f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0}}}}) {
        BestFit::Eigen solver;
        solver.Elements() = matrix;
        // The solver works in place: Elements holds the matrix before this call and the
        // eigenvectors, as columns, after it. Both inputs have the eigenvalues 0.5, 0.25 and 0.
        solver.DecrSortEigenStuff();
        EXPECT_NEAR(solver.Values()[0], 0.5f, 1e-6f);
        EXPECT_NEAR(solver.Values()[1], 0.25f, 1e-6f);
        EXPECT_NEAR(solver.Values()[2], 0, 1e-6f);
        const auto& m = solver.Elements();
        // This triple product is the determinant of the three columns: 1 for a rotation, -1 once
        // two columns have been swapped without turning one round.
        EXPECT_NEAR(Vector3::Dot(Vector3::Cross({m[0][0], m[1][0], m[2][0]}, {m[0][1], m[1][1], m[2][1]}),
                                 {m[0][2], m[1][2], m[2][2]}),
                    1, 1e-6f)
            << "the eigenvectors make a rotation";
    }

    const List<Vector3> points = {{0, 5, 0}, {1, 5, 0}, {0, 6, 1}, {1, 6, 1}};
    Vector4 plain;
    Vector4 weighted;
    ASSERT_TRUE(BestFit::ComputeBestFitPlane(points, std::nullopt, plain));
    ASSERT_TRUE(BestFit::ComputeBestFitPlane(points, List<float>(4, 2.0f), weighted));
    EXPECT_LT((plain - weighted).Magnitude(), 1e-6f) << "equal weights give the plane without weights";
    Vector4 untouched(1, 2, 3, 4);
    // Three weights for four points are refused, as is an empty list, and a refused fit must not
    // write to the plane it was given.
    EXPECT_FALSE(BestFit::ComputeBestFitPlane(points, List<float>(3, 1.0f), untouched) ||
                 BestFit::ComputeBestFitPlane({}, std::nullopt, untouched));
    EXPECT_EQ(untouched, Vector4(1, 2, 3, 4));
    // A weight scales its point's offset from the centroid: the lightly weighted pair along y spreads least.
    const List<Vector3> cross = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -0.8f}, {0, 0, 0.8f}};
    // The weighted offsets reach 1 along x, 0.5 along y and 0.8 along z, so the normal lies along
    // y. Without the weights z would spread least. The sign is left open here.
    ASSERT_TRUE(BestFit::ComputeBestFitPlane(cross, List<float>{1, 1, 0.5f, 0.5f, 1, 1}, weighted));
    EXPECT_NEAR(std::abs(weighted.y), 1, 1e-6f) << weighted.ToString();
}

TEST(Planes, TheShortestArcTurnsOneDirectionOntoTheOther) {
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::Right(), Vector3::Up()},
        {Vector3::Up(), Vector3(1, 1, 0).Normalized()},
        {Vector3::Forward(), Vector3(-1, 0.5f, 2).Normalized()},
    };
    // All the directions have unit length, and no pair is opposite, where the shortest arc would
    // have no single axis.
    for (const auto& [from, to] : cases) {
        Quaternion arc;
        BestFit::fm_rotationArc(from, to, arc);
        EXPECT_THAT(arc * from, IsNear(to, 1e-5f)) << from.ToString() << " " << to.ToString();
    }
}

TEST(Planes, TheMatrixHelpersTurnAndMoveAsTheirFormulasSay) {
    // Half angles of a roll, a pitch and a yaw.
    const float roll = 0.3f, pitch = 0.5f, yaw = 0.7f;
    const float cr = std::cos(roll / 2), sr = std::sin(roll / 2), cp = std::cos(pitch / 2), sp = std::sin(pitch / 2);
    const float cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
    Quaternion turn;
    BestFit::fm_eulerToQuat(roll, pitch, yaw, turn);
    EXPECT_NEAR(turn.x, sr * cp * cy - cr * sp * sy, 1e-6f);
    EXPECT_NEAR(turn.y, cr * sp * cy + sr * cp * sy, 1e-6f);
    EXPECT_NEAR(turn.z, cr * cp * sy - sr * sp * cy, 1e-6f);
    EXPECT_NEAR(turn.w, cr * cp * cy + sr * sp * sy, 1e-6f);

    Matrix4x4 matrix;
    BestFit::fm_eulerMatrix(roll, pitch, yaw, matrix);
    BestFit::fm_setTranslation({1, 2, 3}, matrix);
    Vector3 moved;
    BestFit::fm_getTranslation(matrix, moved);
    EXPECT_EQ(moved, Vector3(1, 2, 3));
    Vector3 back;
    BestFit::fm_transform(matrix, {4, -5, 6}, moved);
    // The inverse takes off the translation and turns back, so the point must return to where it
    // began.
    BestFit::fm_inverseRT(matrix, moved, back);
    EXPECT_THAT(back, IsNear(Vector3(4, -5, 6), 1e-5f));
    Quaternion again;
    BestFit::fm_matrixToQuat(matrix, again);
    // A quaternion and its negative are the same rotation, so the two are compared by what they do
    // to two directions, which together fix a rotation, and not by their components.
    EXPECT_THAT(again * Vector3::Forward(), IsNear(turn * Vector3::Forward(), 1e-5f));
    EXPECT_THAT(again * Vector3::Up(), IsNear(turn * Vector3::Up(), 1e-5f));

    // A plane facing along z, 2 from the origin: up turns onto its normal, and its point lies on it.
    Quaternion facing;
    Vector3 point;
    BestFit::fm_planeToQuat({0, 0, 1, 2}, facing, point);
    EXPECT_THAT(facing * Vector3::Up(), IsNear(Vector3::Forward(), 1e-5f));
    EXPECT_THAT(point, IsNear(Vector3(0, 0, 2), 1e-5f));
    BestFit::fm_planeToMatrix({0, 0, 1, 2}, matrix);
    BestFit::fm_getTranslation(matrix, moved);
    EXPECT_THAT(moved, IsNear(Vector3(0, 0, -2), 1e-5f));
}

TEST(Planes, AFitFailsWhenAnyPointLiesFurtherFromItThanAllowed) {
    List<Vector3> points;
    for (int i = 0; i < 9; ++i)
        points.Add({i % 3 * 1.0f, 0, i / 3 * 1.0f});
    HalfSpace plane;
    EXPECT_TRUE(HalfSpace::BestFitPlane(points, plane, 0.01f));
    // One point a metre off the middle: the fit moves a tenth of the way to it, which leaves it 0.9 away.
    for (const float side : {1.0f, -1.0f}) {
        List<Vector3> bent = points;
        // The extra point is over the middle of the grid, so it shifts the fitted plane without
        // tilting it. Trying both sides shows that the distance is taken without its sign.
        bent.Add({1, side, 1});
        EXPECT_FALSE(HalfSpace::BestFitPlane(bent, plane, 0.5f)) << side;
        EXPECT_TRUE(HalfSpace::BestFitPlane(bent, plane, 0.95f)) << side;
    }
    // The plane takes the fit's normal as it stands, and the distance along it.
    HalfSpace ramp;
    EXPECT_TRUE(HalfSpace::BestFitPlane({{0, 5, 0}, {1, 5, 0}, {0, 6, 1}, {1, 6, 1}}, ramp, 0.01f));
    EXPECT_THAT(ramp.Normal(), IsNear(Vector3(0, 0.70710677f, -0.70710677f), 1e-5f));
    // The points satisfy y - z = 5, so the distance is 5 * 0.7071 = 3.5355. The half space keeps
    // it positive along the normal, whereas the fourth component of the raw fit has the opposite
    // sign.
    EXPECT_NEAR(ramp.Dist(), 3.5355339f, 1e-5f);
}

TEST(Planes, TheBestFitHasAFixedFacing) {
    const std::pair<List<Vector3>, Vector4> cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 0, 0}},
        {List<Vector3>(4, {1, 2, 3}), {0, 0, 1, -3}},
        {{{0, 5, 0}, {1, 5, 0}, {0, 6, 1}, {1, 6, 1}}, {0, 0.70710677f, -0.70710677f, -3.5355339f}},
        {{{0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 1, 1}}, {0.70710677f, 0, -0.70710677f, 0}}};
    // The whole vector is compared, so a fit with its normal turned round fails even though it is
    // the same plane. Points that all coincide still give a plane, facing z through the point.
    for (const auto& [points, expected] : cases) {
        Vector4 plane;
        ASSERT_TRUE(BestFit::ComputeBestFitPlane(points, std::nullopt, plane));
        EXPECT_LT((plane - expected).Magnitude(), 1e-5f) << plane.ToString();
    }
}

TEST(Rays, EnterBoxesWithoutEndAndStopShortOfTriangles) {
    const struct {
        Vector3 start, delta;
        bool hits;
        float fraction;
        Vector3 normal;
    } cases[] = {{{-1, 0.5f, 0.5f}, {4, 0, 0}, true, 0.25f, {-1, 0, 0}},
                 {{0.5f, 0.5f, 0.5f}, {4, 0, 0}, true, 0, {}},
                 {{-1, 0.5f, 0.5f}, {-1, 0, 0}, false, 0, {}},
                 {{0.5f, 0.5f, 2}, {0, 0, -0.1f}, true, 10, {0, 0, 1}},
                 {{-1, 1.00005f, 0.5f}, {1, 0, 0}, true, 1, {-1, 0, 0}},
                 {{-1, 1.001f, 0.5f}, {1, 0, 0}, false, 0, {}},
                 // A start on a face is inside; an entry through an edge takes the face of the earlier axis.
                 {{0, 0.5f, 0.5f}, {4, 0, 0}, true, 0, {}},
                 {{-1, -1, 0.5f}, {1, 1, 0}, true, 1, {-1, 0, 0}},
                 {{-1, 0.5f, -1}, {1, 0, 1}, true, 1, {-1, 0, 0}},
                 // A start on an upper face is inside too; a ray that does not move enters nothing.
                 {{1, 0.5f, 0.5f}, {4, 0, 0}, true, 0, {}},
                 {{0.5f, -1, 0.5f}, {}, false, 0, {}}};
    Vector3 point;
    Vector3 normal;
    float fraction = 0;
    for (const auto& c : cases) {
        // The fraction is not limited to the move: from z = 2 with a step of -0.1 the face at 1 is
        // reached after 10 steps, so a caller that wants a bounded ray must compare it with 1. A
        // miss writes a zero fraction and normal over those of the case before.
        EXPECT_EQ(UECollisionUtil::RayToAABB3(c.start, c.delta, {}, Vector3::One(), point, fraction, normal), c.hits);
        EXPECT_FLOAT_EQ(fraction, c.fraction);
        EXPECT_THAT(normal, IsNear(c.normal, 0));
    }

    // The entry point lies on the entered plane exactly, where start + delta * fraction would round off it.
    ASSERT_TRUE(
        UECollisionUtil::RayToAABB3({1.68f, 0.5f, 0.5f}, {-2.56f, 0, 0}, {}, Vector3::One(), point, fraction, normal));
    EXPECT_EQ(point.x, 1.f);

    // The triangle lies in y = 0 and its winding faces up. Point and fraction are captured by
    // reference, so each call leaves its results for the checks that follow.
    const auto hitsTriangle = [&](float startY, float deltaY) {
        return UECollisionUtil::RayToTriangle({0.2f, startY, 0.2f}, {0, deltaY, 0}, {}, {0, 0, 1}, {1, 0, 0}, point,
                                              true, fraction);
    };
    // These miss because the ray rises from behind, ends 0.0005 above the surface, does not move,
    // or starts at no number at all.
    EXPECT_FALSE(hitsTriangle(-1, 2) || hitsTriangle(1, -0.9995f) || hitsTriangle(1, 0) || hitsTriangle(NAN, -1));
    ASSERT_TRUE(hitsTriangle(1, -2));
    // The surface is met after 1 of the 2 units, and the hit is placed a thousandth of a unit
    // before it: 0.999 / 2 = 0.4995. Starts nearer than that would come out negative, and give 0
    // below.
    EXPECT_FLOAT_EQ(fraction, 0.4995f);
    EXPECT_FALSE(hitsTriangle(-1, 2));
    EXPECT_EQ(point, Vector3()) << "a miss clears the point";
    // Ending on the surface, starting within a millimetre of it on either side: hits, the last two at the start.
    const struct {
        float startY, deltaY, fraction;
    } near[] = {{1, -1, 0.999f}, {0.0005f, -1, 0}, {-0.0005f, -1, 0}};
    for (const auto& c : near) {
        EXPECT_TRUE(hitsTriangle(c.startY, c.deltaY)) << c.startY;
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.startY;
    }
    // The edges' tolerance is a hundred-thousandth of the determinant's scale, and a triangle of so small an area
    // that its determinant falls below it is missed.
    const auto hitsAt = [&](float x, float z) {
        return UECollisionUtil::RayToTriangle({x, 1, z}, {0, -2, 0}, {}, {0, 0, 1}, {1, 0, 0}, point, false, fraction);
    };
    // The first point is just beyond the edge z = 0, the second just beyond the slanted edge x + z
    // = 1, with a sum of 1.000005. Ten or more times further out, both miss.
    EXPECT_TRUE(hitsAt(0.2f, -0.000005f) && hitsAt(0.5f, 0.500005f));
    EXPECT_FALSE(hitsAt(0.2f, -0.0001f) || hitsAt(0.5f, 0.5001f));
    // The ray passes well within this triangle, but the determinant is only 0.001 * 0.001 * 2 =
    // 2e-6, less than the tolerance of 1e-5.
    EXPECT_FALSE(UECollisionUtil::RayToTriangle({0.0002f, 1, 0.0002f}, {0, -2, 0}, {}, {0, 0, 0.001f}, {0.001f, 0, 0},
                                                point, false, fraction));
}

} // namespace
