#include "collision/brush/ConvexData.h"
#include "collision/geometry/OBB.h"
#include "collision/geometry/RoundShapes.h"
#include "collision/geometry/UECollisionUtil.h"
#include "collision/hull/CombGenerator.h"
#include "collision/hull/ConvexPolytope.h"
#include "collision/hull/GiftWrap.h"
#include "files/UEBinaryFile.h"
#include "files/UEEditTextFile.h"
#include "files/UETextFile.h"
#include "host/math/Random.h"
#include "support/Files.h"
#include "support/HostTest.h"
#include "support/LogCapture.h"
#include "support/MapFiles.h"

using namespace RUDavado;
using namespace Testing;

namespace {

Ref<ConvexData> BoxHull(const Vector3& mins, const Vector3& maxs) {
    OBB box;
    box.Build(AABB(mins, maxs));
    const auto hull = New<ConvexData>();
    hull->Import(box);
    return hull;
}

List<Vector3> Cloud(uint64_t seed, int count) {
    RandomStream random(seed);
    List<Vector3> points;
    for (int i = 0; i < count; ++i)
        points.Add(Vector3::Scale(random.InsideUnitSphere(), {30, 10, 20}));
    return points;
}

Ref<ConvexPolytope> PolytopeOf(const List<Vector3>& points) {
    const auto wrap = New<GiftWrap>(points);
    wrap->ComputeConvexHull();
    const auto polytope = New<ConvexPolytope>();
    EXPECT_TRUE(polytope->Init(*wrap));
    return polytope;
}

/// Every face looks outwards, and every edge plane stands on its own edge with the polygon behind it.
void ExpectWellFormed(const ConvexData& hull, float tolerance = 1e-4f) {
    for (int f = 0; f < hull.GetFaceNum(); ++f) {
        const CovFace& face = *hull.GetFace(f);
        for (int v = 0; v < hull.GetVertexNum(); ++v)
            ASSERT_LT(face.Dist2Plane(hull.GetVertex(v)), tolerance);
        for (int i = 0; i < face.GetVNum(); ++i) {
            const HalfSpace& edge = *face.GetEdgeHalfSpace(i);
            ASSERT_NEAR(edge.Dist2Plane(hull.GetVertex(face.GetVID(i))), 0, tolerance);
            ASSERT_NEAR(edge.Dist2Plane(hull.GetVertex(face.GetNextVID(i))), 0, tolerance);
            for (int k = 0; k < face.GetVNum(); ++k)
                ASSERT_LT(edge.Dist2Plane(hull.GetVertex(face.GetVID(k))), tolerance);
        }
    }
}

/// A vertex in use has one degree for each live patch that holds it; one that no live patch holds is no corner any
/// more. At the start of the history every vertex is a corner.
void ExpectDegreesFollowThePatches(const ConvexPolytope& polytope) {
    for (int v = 0; v < polytope.CurVNum; ++v) {
        const auto held =
            std::ranges::count_if(polytope.LstPatches, [&](const Ref<Patch>& patch) { return patch->VInPatch(v); });
        if (held > 0 || polytope.LstPatches.Count() == polytope.OriginPatchNum)
            ASSERT_EQ(polytope.LstVertexInfo[v].Degree, held) << v;
        else
            ASSERT_LE(polytope.LstVertexInfo[v].Degree, 2) << v;
        ASSERT_GE(polytope.LstVertexInfo[v].Degree, polytope.LstPatches.Count() == polytope.OriginPatchNum ? 3 : 0)
            << v;
    }
}

TEST(Hulls, ImportedShapesAreWellFormedAlsoWhenMovedOrMirrored) {
    const auto prism = New<ConvexData>();
    const auto round = New<ConvexData>();
    const CYLINDER cylinder{{1, 2, 3}, Vector3::Right(), Vector3::Up(), Vector3::Forward(), 2, 1};
    EXPECT_FALSE(round->Import(cylinder, 2));
    ASSERT_TRUE(round->Import(cylinder, 7));
    EXPECT_FALSE(prism->Import(List<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1.f)) << "a triangle without area";
    EXPECT_FALSE(prism->Import(List<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1e-6f}}, 1.f)) << "all but without area";
    ASSERT_TRUE(prism->Import({{0, 0, 0}, {2, 0, 0}, {1, 0, 1.7f}}, -0.5f));
    prism->ComputeFaceExtraHS();
    EXPECT_EQ(prism->GetFace(3)->GetExtraHSNum(), 3);
    // The corners of a box's faces are right angles, not acute: their edge normals are exactly at right angles.
    const auto square = BoxHull({0, 0, 0}, {1, 2, 3});
    square->ComputeFaceExtraHS();
    for (int f = 0; f < square->GetFaceNum(); ++f)
        EXPECT_EQ(square->GetFace(f)->GetExtraHSNum(), 0) << f;

    for (const auto& hull : {prism, round, BoxHull({0, 0, 0}, {1, 2, 3})}) {
        ExpectWellFormed(*hull);
        hull->Transform(Matrix4x4::TRS({5, 0, 1}, Quaternion::Euler(10, 70, 0), {2, 2, 2}));
        hull->MirrorTransform(MIRROR_TYPE::MIRROR_AXIS_XZ);
        ExpectWellFormed(*hull->Clone());
    }
}

TEST(Hulls, ShapesGiveTheirCountsAndRefusalsLeaveTheHullAlone) {
    const auto box = BoxHull({0, 0, 0}, {2, 2, 2});
    ASSERT_EQ(std::pair(box->GetVertexNum(), box->GetFaceNum()), std::pair(8, 6));
    const List<std::array<int, 4>> ids = {{2, 1, 5, 6}, {0, 3, 7, 4}, {0, 1, 2, 3},
                                          {6, 5, 4, 7}, {1, 0, 4, 5}, {3, 2, 6, 7}};
    for (int f = 0; f < 6; ++f) {
        ASSERT_EQ(box->GetFace(f)->GetVNum(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(box->GetFace(f)->GetVID(i), ids[f][i]) << "face " << f;
    }
    EXPECT_THAT(box->GetFace(0)->Normal(), IsAt(1, 0, 0));

    // Three sides round a circle of radius 1: each side stands 1 from the axis.
    const auto round = New<ConvexData>();
    ASSERT_TRUE(round->Import(CYLINDER{{}, Vector3::Right(), Vector3::Up(), Vector3::Forward(), 2, 1}, 3));
    ASSERT_EQ(std::pair(round->GetVertexNum(), round->GetFaceNum()), std::pair(6, 5));
    for (int side = 0; side < 3; ++side)
        EXPECT_NEAR(round->GetFace(side)->Dist(), 1, 1e-5f) << side;
    // The ring starts behind the axis, 2 away at the corner of the triangle; each side goes from its top vertex to the
    // next and back along the bottom, and the top comes before the bottom, its vertices in descending order.
    EXPECT_THAT(round->GetVertex(0), IsNear(Vector3(0, 2, -2), 1e-5f));
    const auto idsOf = [&](int f) {
        List<int> vids;
        for (int i = 0; i < round->GetFace(f)->GetVNum(); ++i)
            vids.Add(round->GetFace(f)->GetVID(i));
        return vids;
    };
    EXPECT_THAT(idsOf(0), testing::ElementsAre(0, 2, 3, 1));
    EXPECT_THAT(idsOf(3), testing::ElementsAre(4, 2, 0));
    EXPECT_THAT(idsOf(4), testing::ElementsAre(1, 3, 5));
    EXPECT_THAT(round->GetFace(3)->Normal(), IsAt(0, 1, 0));
    EXPECT_FALSE(round->Import(CYLINDER{}, 2) || round->Import({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 0.00005f));
    CovFace top, bottom;
    EXPECT_FALSE(round->CreateConvexHullData({{1, 2, 3}}, top, bottom)) << "one vertex is no prism";
    EXPECT_EQ(round->GetVertexNum(), 6) << "a refused shape leaves the hull as it was";
    OBB cube;
    cube.Build(AABB({0, 0, 0}, {1, 1, 1}));
    round->Import(cube);
    EXPECT_EQ(std::pair(round->GetVertexNum(), round->GetFaceNum()), std::pair(8, 6)) << "a box replaces the hull";

    const auto thin = New<ConvexData>();
    const auto flipped = New<ConvexData>();
    ASSERT_TRUE(thin->Import({{0, 0, 0}, {2, 0, 0}, {1, 0, 1.7f}}, 0.5f));
    ASSERT_TRUE(flipped->Import({{0, 0, 0}, {2, 0, 0}, {1, 0, 1.7f}}, -0.5f));
    for (int v = 0; v < thin->GetVertexNum(); ++v)
        EXPECT_EQ(thin->GetVertex(v), flipped->GetVertex(v));
    EXPECT_NEAR(Vector3::Distance(thin->GetVertex(0), thin->GetVertex(1)), 0.5f, 1e-6f);
}

TEST(Hulls, AHullKeepsItsFlagsAndNeedsTwoVerticesForABox) {
    const auto box = BoxHull({0, 0, 0}, {2, 2, 2});
    // Each edge of a face has another face on its other side.
    for (int i = 0; i < 4; ++i) {
        const CovFace& face = *box->GetFace(0);
        const Ref<CovFace> neighbour = box->GetNeighborFace(face, face.GetVID(i), face.GetNextVID(i));
        ASSERT_TRUE(neighbour);
        EXPECT_NE(neighbour.Get(), &face) << i;
    }

    box->Flags(6);
    box->SetBadFitFlag(true);
    EXPECT_EQ(box->Clone()->Flags(), 7u);
    box->SetBadFitFlag(false);
    EXPECT_EQ(box->Flags(), 6u);
    box->Reset();
    EXPECT_EQ(box->Flags(), 0u);

    // One vertex makes no box and no brush, whatever faces it has.
    const auto point = New<ConvexData>();
    point->AddVertex({1, 1, 1});
    point->AddFace(*BoxHull({0, 0, 0}, {2, 2, 2})->GetFace(0));
    std::optional<AABB> bound;
    EXPECT_FALSE(point->GetAABB(bound));
    EXPECT_TRUE(point->IsEmpty());

    const TempFolder folder;
    const auto text = New<UETextFile>();
    ASSERT_TRUE(text->Open(folder.Path("hull.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    ASSERT_TRUE(point->Save(text));
    text->Close();
    EXPECT_THAT(ReadFile(folder.Path("hull.txt")), testing::HasSubstr("mFlags:0\nvertnum:1\nvert:"));
}

TEST(Hulls, AHullKeepsItsFlagsAndPlanesInEachOfItsForms) {
    const auto box = BoxHull({1, 1, 1}, {3, 4, 5});
    box->Flags(5);
    const auto same = [&](const ConvexData& read) {
        EXPECT_EQ(read.Flags(), 5u);
        ASSERT_EQ(read.GetFaceNum(), 6);
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(read.GetFace(f)->Dist(), box->GetFace(f)->Dist()) << f;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(read.GetFace(f)->GetEdgeHalfSpace(i)->Dist(), box->GetFace(f)->GetEdgeHalfSpace(i)->Dist());
        }
    };
    const Bytes written = WrittenBy([&](const auto& file) { box->Save(file); });
    EXPECT_THAT(Bytes(written.begin(), written.begin() + 8), testing::ElementsAre(5, 0, 0, 0, 8, 0, 0, 0))
        << "the flags, then the vertex count";
    const auto fromBytes = New<ConvexData>();
    ASSERT_TRUE(fromBytes->Load(FileOver(written), 0));
    same(*fromBytes);

    const TempFolder folder;
    const auto edit = New<UEEditTextFile>();
    ASSERT_TRUE(edit->Open(folder.Path("hull.edit"), OPEN_MODE::OPEN_WRITE_CREATE));
    ASSERT_TRUE(box->EditSave(edit));
    edit->Close();
    const auto twin = New<UEEditTextFile>();
    ASSERT_TRUE(twin->OpenRead(folder.Path("hull.edit")));
    const auto fromText = New<ConvexData>();
    ASSERT_TRUE(fromText->EditLoad(twin));
    same(*fromText);

    // The dump gives each face's plane, then its elements.
    const auto dump = New<UETextFile>();
    ASSERT_TRUE(dump->Open(folder.Path("hull.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    ASSERT_TRUE(box->Save(dump));
    dump->Close();
    EXPECT_THAT(ReadFile(folder.Path("hull.txt")), testing::HasSubstr("vert:(1.0, 1.0, 1.0)\n"));
    EXPECT_THAT(ReadFile(folder.Path("hull.txt")), testing::HasSubstr("facenum:6\n1 0 0\n3\n4\n"));

    // Mirrored, the box still fits its box.
    box->GetAABB();
    box->MirrorTransform(MIRROR_TYPE::MIRROR_AXIS_X);
    EXPECT_THAT(box->GetAABB().Center(), IsNear(Vector3(-2, 2.5f, 3), 1e-5f));
}

TEST(Hulls, ASharpCornerGetsAPlaneFacingOutAlongItsBisectorAndCopiesKeepIt) {
    // A prism on a triangle with corners of about 18 degrees at (0, 0, 0) and (6, 0, 0).
    const auto wedge = New<ConvexData>();
    ASSERT_TRUE(wedge->Import(List<Vector3>{{0, 0, 0}, {6, 0, 0}, {3, 0, 1}}, 1.0f));
    wedge->ComputeFaceExtraHS();
    const CovFace* top = nullptr;
    for (int f = 0; f < wedge->GetFaceNum(); ++f) {
        if (wedge->GetFace(f)->Normal().y > 0.99f)
            top = wedge->GetFace(f).Get();
    }
    ASSERT_NE(top, nullptr);
    // One plane at each sharp corner, none at the blunt one.
    ASSERT_EQ(top->GetExtraHSNum(), 2);
    for (int i = 0; i < 2; ++i) {
        const HalfSpace& cap = *top->GetExtraHalfSpace(i);
        const Vector3 corner(cap.Normal().x > 0 ? 6 : 0, 0.5f, 0);
        EXPECT_GT(std::abs(cap.Normal().x), 0.98f) << i;
        EXPECT_NEAR(cap.Dist2Plane(corner), 0, 1e-4f) << "through the corner " << corner.ToString();
        EXPECT_TRUE(cap.Inside({3, 0.5f, 0.5f})) << "the hull behind it";
    }
    const CovFace copy(*top);
    EXPECT_EQ(copy.GetExtraHSNum(), top->GetExtraHSNum());
}

TEST(Hulls, OverlapIsClassifiedAndSpheresHitTheEntryFace) {
    const auto classify = [](const Vector3& mins, const Vector3& maxs) {
        return BoxHull({0, 0, 0}, {4, 4, 4})->ConvexHullOverlapTest(*BoxHull(mins, maxs));
    };
    EXPECT_EQ(classify({5, 0, 0}, {6, 1, 1}), ConvexData::kApart);
    EXPECT_EQ(classify({1, 1, 1}, {2, 2, 2}), ConvexData::kContainsOther);
    EXPECT_EQ(classify({-1, -1, -1}, {5, 5, 5}), ConvexData::kInsideOther);
    EXPECT_EQ(classify({-1, 1, 1}, {5, 2, 2}), ConvexData::kIntersecting);
    EXPECT_EQ(classify({-1, 1, 1}, {2, 2, 2}), ConvexData::kIntersecting);
    EXPECT_EQ(BoxHull({-1, 1, 1}, {5, 2, 2})->ConvexHullOverlapTest(*BoxHull({0, 0, 0}, {4, 4, 4})),
              ConvexData::kIntersecting)
        << "a bar through the box, whose edges cross it";

    Ref<CovFace> face;
    Vector3 position;
    float fraction = 0;
    const auto cube = BoxHull({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(
        UECollisionUtil::SphereCollideWithCH({0.5f, 3, 0.5f}, {0, -4, 0}, 0.5f, *cube, face, position, fraction));
    EXPECT_THAT(face->Normal(), IsAt(0, 1, 0));
    EXPECT_FLOAT_EQ(fraction, 0.375f);
    EXPECT_TRUE(
        UECollisionUtil::SphereCollideWithCH({0.5f, 3, 0.5f}, {0, -1.5f, 0}, 0.5f, *cube, face, position, fraction))
        << "a sphere that touches the face at the end of its move reaches it";
    EXPECT_EQ(fraction, 1);
    EXPECT_FALSE(UECollisionUtil::RayIntersectWithCH({2, 2, 0.5f}, {0, -2, 0}, *cube, face, position, fraction));
}

TEST(Hulls, SpheresAndRaysMeetAFaceWithinItsPlanesPushedOutByTheRadius) {
    const auto cube = BoxHull({0, 0, 0}, {1, 1, 1});
    const struct {
        Vector3 centre;
        float radius;
        bool outside;
    } spheres[] = {{{0.5f, 0.5f, 0.5f}, 0, false},
                   {{1.5f, 0.5f, 0.5f}, 0, true},
                   {{1.000005f, 0.5f, 0.5f}, 0, false},
                   {{1.4f, 0.5f, 0.5f}, 0.5f, false},
                   {{1.4f, 0.5f, 0.5f}, 0.3f, true}};
    for (const auto& c : spheres) {
        EXPECT_EQ(UECollisionUtil::IsSphereOutsideCH(c.centre, c.radius, *cube), c.outside)
            << c.centre.ToString() << " " << c.radius;
    }

    Ref<CovFace> top;
    for (int i = 0; i < cube->GetFaceNum(); ++i) {
        if (cube->GetFace(i)->Normal().y > 0.5f)
            top = cube->GetFace(i);
    }
    ASSERT_TRUE(top);
    Ref<CovFace> face;
    Vector3 position;
    float fraction = 0;
    // A sphere that passes over the edge by less than its radius meets the face; a ray that loses less than the
    // tolerance on its way along the face does not.
    EXPECT_TRUE(
        UECollisionUtil::SphereCollideWithCH({1.3f, 3, 0.5f}, {0, -4, 0}, 0.5f, *cube, face, position, fraction));
    EXPECT_EQ(face, top);
    EXPECT_FALSE(UECollisionUtil::RayIntersectWithCH({0.5f, 1, 0.5f}, {0.2f, 0, 0}, *cube, face, position, fraction));
    EXPECT_FALSE(UECollisionUtil::RayIntersectWithCH({0.5f, 1.000004f, 0.5f}, {0.2f, -0.000008f, 0}, *cube, face,
                                                     position, fraction));
    EXPECT_TRUE(UECollisionUtil::SphereIntersectFacePreTest({0.5f, 1.499995f, 0.5f}, {0, -1, 0}, 0.5f, *top))
        << "a sphere that starts touching the face";

    // An extra plane bounds the face as its edges do.
    const auto topWithExtra = [&](const Vector3& normal, const Vector3& through) {
        CovFace face(*top);
        HalfSpace extra;
        extra.SetNV(normal, through);
        face.AddExtraHS(extra);
        return face;
    };
    const CovFace capped = topWithExtra({1, 0, 1}, {0.6f, 1, 0.6f});
    EXPECT_TRUE(
        UECollisionUtil::SphereIntersectFaceExactTest({0.5f, 2, 0.5f}, {0, -2, 0}, 0, capped, position, fraction));
    EXPECT_FALSE(
        UECollisionUtil::SphereIntersectFaceExactTest({0.9f, 2, 0.9f}, {0, -2, 0}, 0, capped, position, fraction));
    // A sphere is met beyond the extra plane by less than its radius, as beyond an edge.
    EXPECT_TRUE(
        UECollisionUtil::SphereIntersectFaceExactTest({0.75f, 2, 0.75f}, {0, -2, 0}, 0.3f, capped, position, fraction));
    EXPECT_FLOAT_EQ(fraction, 0.35f);
    EXPECT_FALSE(
        UECollisionUtil::SphereIntersectFaceExactTest({0.5f, 3, 0.5f}, {0, -1, 0}, 0.5f, *top, position, fraction))
        << "a move that ends before the sphere reaches the plane";
    EXPECT_FLOAT_EQ(fraction, 1.5f);

    // The polygon test: the sphere's centre stops a radius before the plane; a sphere that already touches it, from
    // either side, is met at once; one that moves away is not.
    const struct {
        const char* name;
        Vector3 start, delta;
        bool hit;
        float fraction;
    } polygon[] = {
        {"falling onto the face", {0.5f, 3, 0.5f}, {0, -4, 0}, true, 0.375f},
        {"moving away", {0.5f, 1.3f, 0.5f}, {0, 1, 0}, false, 0},
        {"touching from above", {0.5f, 1.3f, 0.5f}, {0, -1, 0}, true, 0},
        {"touching from below", {0.5f, 0.8f, 0.5f}, {0, -1, 0}, true, 0},
    };
    for (const auto& c : polygon) {
        fraction = -1;
        EXPECT_EQ(UECollisionUtil::SphereIntersectPolygonTest(c.start, c.delta, 0.5f, *top, position, fraction), c.hit)
            << c.name;
        if (c.hit)
            EXPECT_FLOAT_EQ(fraction, c.fraction) << c.name;
    }
    // Where the sphere meets the plane is its contact point, a radius below its centre: a leaning extra plane that
    // the centre has passed leaves that point over the face.
    const CovFace leaning = topWithExtra({1, 1, 0}, {0.75f, 1, 0});
    EXPECT_TRUE(
        UECollisionUtil::SphereIntersectPolygonTest({0.5f, 3, 0.5f}, {0, -4, 0}, 0.5f, leaning, position, fraction));
}

TEST(Hulls, AValidHullKeepsItsCoordinatesWithinBoundsAndItsNormalsLong) {
    const float most = ConvexData::VERT_VALUE_MAX;
    const struct {
        Vector3 mins, maxs;
        bool valid;
    } cases[] = {{{1, 1, 1}, {2, 2, 2}, true},
                 {{2e-6f, 1, 1}, {2, 2, 2}, false},
                 {{1, 1, 1}, {2, 2, most}, true},
                 {{1, 1, 1}, {2, 2, most * 1.01f}, false},
                 {{-most * 1.01f, 1, 1}, {2, 2, 2}, false},
                 {{-most, -1, -1}, {2, 2, 2}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(BoxHull(c.mins, c.maxs)->IsValidte(), c.valid) << c.mins.ToString() << " " << c.maxs.ToString();
    const auto flat = BoxHull({1, 1, 1}, {2, 2, 2});
    flat->GetFace(0)->Normal({0.005f, 0, 0});
    EXPECT_FALSE(flat->IsValidte()) << "a normal of length 0.005";
}

TEST(Hulls, AFaceNamesItsNearestPlaneAndTheFirstOfEqualOnes) {
    const auto box = BoxHull({0, 0, 0}, {2, 2, 2});
    const Ref<CovFace> side = box->GetFace(0);
    ASSERT_THAT(side->Normal(), IsAt(1, 0, 0));
    // The middle of the side is 1 from each of its four edges.
    EXPECT_EQ(side->GetNearestHS({2, 1, 1}), side->GetEdgeHalfSpace(0));
    // An extra plane as near as the nearest edge does not take its place; a nearer one does.
    HalfSpace low;
    low.SetNV({0, 1, 0}, {2, 0.2f, 1});
    side->AddExtraHS(low);
    const Ref<HalfSpace> extra = side->GetExtraHalfSpace(0);
    EXPECT_NE(side->GetNearestHS({2, 0.1f, 1}), extra);
    EXPECT_EQ(side->GetNearestHS({2, 0.3f, 1}), extra);
    EXPECT_EQ(side->GetNearestHS({2, 1200, 1200}), nullptr) << "every plane 1000 or more away";
}

TEST(Hulls, ARecordIsReadFromBytesAndABadOneIsRefused) {
    // Flags 4, one vertex, and one face with one element.
    const auto load = [](float x, int32_t vid, ConvexData& hull) {
        const struct {
            int32_t flags, vertices;
            float vertex[3];
            int32_t faces;
            float plane[4];
            int32_t elements, vid;
            float edge[4];
        } record{4, 1, {x, 2, 3}, 1, {0, 1, 0, 2}, 1, vid, {1, 0, 0, 7}};
        const TempFolder folder;
        const auto file = New<UEBinaryFile>();
        file->Open(folder.Write("hull", {reinterpret_cast<const char*>(&record), sizeof record}), OPEN_MODE::OPEN_READ);
        return hull.Load(file, 0);
    };
    const auto hull = New<ConvexData>();
    ASSERT_TRUE(load(1, 0, *hull));
    EXPECT_EQ(hull->Flags(), 4u);
    EXPECT_THAT(hull->GetVertex(0), IsAt(1, 2, 3));
    EXPECT_EQ(hull->GetFace(0)->GetEdgeHalfSpace(0)->Dist(), 7);
    EXPECT_FALSE(load(NAN, 0, *hull) || load(1, 1, *hull));
    EXPECT_EQ(hull->GetFaceNum(), 0);
}

TEST(GiftWrapping, FlatFacesBecomePlaneSetsAndTooFewPointsFail) {
    OBB box;
    box.Build(AABB({0, 0, 0}, {1, 1, 1}));
    List<Vector3> corners;
    box.GetVertices(&corners, nullptr, false);
    const auto cube = New<GiftWrap>(corners);
    cube->ComputeConvexHull();
    EXPECT_FALSE(cube->ExceptionOccur());
    EXPECT_EQ(cube->LstPlanes.Count(), 6);
    EXPECT_EQ(cube->LstFaces.Count(), 12);
    EXPECT_FALSE(cube->GetCHVertecies()) << "a solid has no outline";
    HalfSpace ground;
    ground.Normal(Vector3::Up());
    EXPECT_FALSE(ground.OnPlane({0, 0.001f, 0})) << "the build gives the shared plane tolerance back";

    const List<Vector3> square = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {1, 0, 1}, {1, 0, 0}};
    const auto flat = New<GiftWrap>(square);
    flat->ComputeConvexHull();
    EXPECT_THAT(flat->GetCHVertecies().value(), testing::UnorderedElementsAre(0, 1, 2, 3));
    const auto slab = New<ConvexData>();
    PolytopeOf(square)->ExportCHData(*slab);
    EXPECT_THAT(slab->GetAABB().Extents(), IsAt(1, 0.05f, 1));
    ExpectWellFormed(*slab);

    for (const int count : {0, 1, 2}) {
        const LogCapture log;
        const auto few = New<GiftWrap>(Cloud(1, count));
        few->ComputeConvexHull();
        EXPECT_TRUE(few->ExceptionOccur());
        // Each of the four vertex tolerances runs its plane tolerances down to nothing.
        EXPECT_EQ(log.Count("gift wrap ExceptionOccur: hsDistThreshBase <= 0.0f"), 4) << count;
    }
}

TEST(GiftWrapping, ShapesGiveTheirPlaneSetsTrianglesAndCorners) {
    const List<Vector3> cube = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    List<Vector3> dented = cube;
    dented.Add({0.5f, -0.005f, 0});
    List<Vector3> stretched = cube;
    stretched.Add({-0.005f, 0, 0});
    List<Vector3> overreaching = cube;
    overreaching.Add({1.005f, 0, 0});
    // Its top is one plane at the first plane tolerance, 0.01, though one corner stands 0.0095 above the others.
    List<Vector3> raised = cube;
    raised[6].y += 0.0095f;
    List<Vector3> tilted;
    for (const float x : {0.f, 4.f}) {
        for (const float y : {0.f, 1.f}) {
            for (const float z : {0.f, 3.f})
                tilted.Add(Quaternion::Euler(7, 0, 11) * Vector3(x, y, z));
        }
    }
    const List<Vector3> tetrahedron = {{0, 0, 0}, {1, 0.1f, 0}, {0, 0.2f, 1}, {0.3f, 1, 0.3f}};
    List<Vector3> split = tetrahedron;
    split.Add({0.5f, 0.05f, 0});
    List<Vector3> prism;
    for (int k = 0; k < 8; ++k) {
        const float angle = k * Math::Pi / 4;
        prism.AddRange({{std::cos(angle), 0, std::sin(angle)}, {std::cos(angle), 1, std::sin(angle)}});
    }
    const struct {
        const char* name;
        List<Vector3> points;
        GiftWrap::HULL_TYPE type;
        int planeSets, plainTriangles, fanTriangles;
        List<int> invalid;
    } cases[] = {
        {"cube", cube, GiftWrap::HULL_TYPE::HULL_3D, 6, 0, 12, {}},
        // Less than the vertex tolerance below the bottom, it ties with the corners and lies within their edge.
        {"cube with a point just below the middle of a bottom edge",
         dented,
         GiftWrap::HULL_TYPE::HULL_3D,
         6,
         0,
         12,
         {8}},
        // Less than the vertex tolerance beyond the first corner along the first edge, it leaves that corner the end.
        {"cube with a point just beyond the first corner of its first edge",
         stretched,
         GiftWrap::HULL_TYPE::HULL_3D,
         6,
         0,
         12,
         {8}},
        {"cube with a point just beyond the last corner of its first edge",
         overreaching,
         GiftWrap::HULL_TYPE::HULL_3D,
         6,
         0,
         12,
         {8}},
        {"cube with a corner raised by less than the first plane tolerance",
         raised,
         GiftWrap::HULL_TYPE::HULL_3D,
         6,
         0,
         12,
         {}},
        // One corner is lowest, and the first edge is the outermost along the side that holds it.
        {"box tilted onto one corner", tilted, GiftWrap::HULL_TYPE::HULL_3D, 6, 0, 12, {}},
        {"octagonal prism", prism, GiftWrap::HULL_TYPE::HULL_3D, 10, 0, 28, {}},
        {"tetrahedron", tetrahedron, GiftWrap::HULL_TYPE::HULL_3D, 0, 4, 0, {}},
        {"tetrahedron with a point halfway along its first edge", split, GiftWrap::HULL_TYPE::HULL_3D, 0, 4, 0, {4}},
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, GiftWrap::HULL_TYPE::HULL_2D, 1, 1, 0, {}},
        {"square with its centre and an edge's middle",
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, {1, 0, 1}, {1, 0, 0}},
         GiftWrap::HULL_TYPE::HULL_2D,
         1,
         0,
         2,
         {4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wrap = New<GiftWrap>(c.points);
        wrap->ComputeConvexHull();
        ASSERT_FALSE(wrap->ExceptionOccur());
        EXPECT_EQ(wrap->HullType, c.type);
        EXPECT_EQ(wrap->LstPlanes.Count(), c.planeSets);
        EXPECT_EQ(std::ranges::count(wrap->LstFaces, false, &Face::InPolygon), c.plainTriangles);
        EXPECT_EQ(std::ranges::count(wrap->LstFaces, true, &Face::InPolygon), c.fanTriangles);
        for (int v = 0; v < c.points.Count(); ++v) {
            EXPECT_EQ(wrap->IsInvalid(v), c.invalid.Contains(v)) << v;
            EXPECT_EQ(wrap->LstExtremeVertex[v], !c.invalid.Contains(v)) << v;
        }
    }

    // Three points: the plane set is the third point, then the first edge's start and end.
    const auto triangle = New<GiftWrap>(List<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    triangle->ComputeConvexHull();
    EXPECT_EQ(triangle->LstPlanes[0], List<int>({2, 0, 1}));
    // Two lowest points: the first edge runs from the first of them to the second.
    const auto upright = New<GiftWrap>(List<Vector3>{{1, 0, 0}, {0.5f, 1, 0}, {0, 0, 0}});
    upright->ComputeConvexHull();
    EXPECT_EQ(upright->LstPlanes, List<List<int>>({{1, 0, 2}}));

    // Seen from above, the heights go.
    const auto outline = New<GiftWrap2D>();
    outline->SetVertexes(List<Vector3>{{0, 3, 0}, {2, -1, 0}, {2, 5, 1}, {0, 0, 1}});
    outline->ComputeConvexHull();
    ASSERT_TRUE(outline->GetCHVertecies());
    EXPECT_EQ(outline->GetCHVertecies()->Count(), 4);
    EXPECT_FALSE(outline->ExceptionOccur());
    EXPECT_TRUE(outline->IsOver()) << "no edge is left waiting";
    EXPECT_TRUE(std::ranges::all_of(outline->LstVertex, [](const Vector3& v) { return v.y == 0; }));
    outline->SetVertexes(List<float>{0, 2, 2}, List<float>{0, 0, 1});
    EXPECT_EQ(outline->LstVertex, List<Vector3>({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}}));
}

TEST(GiftWrapping, APlaneSetMayBeThreeHundredthsFromFlatAndAnEdgeMetTwiceCloses) {
    for (const auto& [height, valid] : {std::pair(0.03f, true), std::pair(0.031f, false)}) {
        const auto wrap = New<GiftWrap>(List<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, height, 1}});
        wrap->LstPlanes = {{0, 1, 2, 3}};
        EXPECT_EQ(wrap->ValidConvexHull(), valid) << height;
        EXPECT_TRUE(wrap->IsEdgeInCH({3, 1})) << "a plane set holds its diagonals too";
    }

    EdgeStack stack;
    for (const Edge& edge : {Edge{0, 1}, Edge{2, 3}, Edge{4, 5}})
        stack.Push(edge);
    EXPECT_FALSE(stack.CheckPush({3, 2}));
    EXPECT_TRUE(stack.CheckPush({6, 7}));
    for (const Edge& expected : {Edge{6, 7}, Edge{4, 5}, Edge{0, 1}})
        EXPECT_TRUE(stack.Pop().Equals(expected));
    EXPECT_TRUE(stack.IsEmpty());

    // The step mode starts on a finished hull with its first edge waiting twice. Wrapped again, each edge would get a
    // third face: the step sets the exception and takes back what it pushed, so two steps end it.
    const auto stepped = New<GiftWrap>(List<Vector3>{{0, 0, 0}, {1, 0.1f, 0}, {0, 0.2f, 1}, {0.3f, 1, 0.3f}});
    stepped->Start();
    ASSERT_EQ(stepped->LstFaces.Count(), 4);
    stepped->GoOneStep();
    EXPECT_TRUE(stepped->ExceptionOccur());
    EXPECT_FALSE(stepped->IsOver());
    stepped->GoOneStep();
    EXPECT_TRUE(stepped->IsOver());

    // Along the edge from 0 to 1: its ends, a point before it, one between, one beyond, and one off its line.
    const auto line = New<GiftWrap>(List<Vector3>{{0, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {1, 1, 0}});
    List<int> relations;
    for (int v = 0; v < 6; ++v)
        relations.Add(line->EVRelation({0, 1}, v));
    EXPECT_THAT(relations, testing::ElementsAre(-1, -2, 1, 3, 2, 0));
    // Three points are on one line while the cosine of their angle is within 6e-5 of 1.
    const auto bent = New<GiftWrap>(List<Vector3>{{0, 0, 0}, {1, 0, 0}, {1, 0.0089f, 0}, {1, 0.0155f, 0}});
    EXPECT_TRUE(bent->IsTriVsCoLinear(0, 1, 2));
    EXPECT_FALSE(bent->IsTriVsCoLinear(0, 1, 3));
    // Nearest first; of two as near, the earlier first.
    List<int> ids = {4, 3, 2, 1};
    line->SortByDist(0, ids);
    EXPECT_THAT(ids, testing::ElementsAre(3, 2, 1, 4));
}

TEST(GiftWrapping, AThreadOfPointsIsWrappedAtTheToleranceOfALaterCycle) {
    // Eight points within half a millimetre of a line 3 long. Every tolerance of the first cycles gives faces that
    // disagree; each cycle starts a step of the base lower, and one of them wraps the points into a single sliver.
    const auto wrap = New<GiftWrap>(List<Vector3>{{-0.000163628662f, -0.000337087695f, 1.63251443e-07f},
                                                  {2.99995375f, 0.000255663093f, -0.000210993152f},
                                                  {1.00023568f, -5.42372618e-05f, 0.000291005883f},
                                                  {2.99958563f, 9.88002284e-05f, 0.000117826159f},
                                                  {3.00011921f, 0.000227132405f, 0.000329041039f},
                                                  {1.99996102f, 0.00024218444f, 0.000196677269f},
                                                  {2.99996018f, -0.000116554111f, -0.00014780763f},
                                                  {3.91759786e-05f, 0.000270480494f, -0.000201622111f}});
    wrap->ComputeConvexHull();
    EXPECT_FALSE(wrap->ExceptionOccur());
    EXPECT_EQ(wrap->LstFaces.Count(), 1);
    EXPECT_EQ(wrap->LstPlanes.Count(), 1);
    EXPECT_EQ(std::ranges::count(wrap->LstExtremeVertex, true), 3);
}

TEST(GiftWrapping, AgreesWithAnOutsideToolInVolume) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        const List<Vector3> points = Cloud(seed, 60);
        std::string input = fmt::format("3 {}\n", points.Count());
        for (const Vector3& p : points)
            input += fmt::format("{} {} {}\n", p.x, p.y, p.z);
        const TempFolder folder;
        ASSERT_EQ(std::system(("qconvex FS <" + folder.Write("in", input) + " >" + folder.Path("out")).c_str()), 0);
        double ignored = 0;
        double expected = 0;
        std::istringstream(ReadFile(folder.Path("out"))) >> ignored >> ignored >> ignored >> expected;

        const auto wrap = New<GiftWrap>(points);
        wrap->ComputeConvexHull();
        ASSERT_FALSE(wrap->ExceptionOccur()) << seed;
        double volume = 0;
        for (const Face& face : wrap->LstFaces)
            volume += Vector3::Dot(points[face.v1], Vector3::Cross(points[face.v2], points[face.v3])) / 6;
        EXPECT_NEAR(volume / expected, 1, 0.001) << seed;
    }
}

TEST(Simplification, EveryLevelHoldsThePointsAndUndoingRestoresThePatches) {
    const List<Vector3> points = Cloud(3, 40);
    const auto polytope = PolytopeOf(points);
    ASSERT_FALSE(polytope->ExceptionOccur);
    EXPECT_LE(polytope->MinPatchNum, 8);
    for (int count = polytope->MinPatchNum; count <= polytope->OriginPatchNum; ++count) {
        ASSERT_TRUE(polytope->Goto(count));
        const auto hull = New<ConvexData>();
        polytope->ExportCHData(*hull);
        ASSERT_EQ(hull->GetFaceNum(), count);
        ExpectWellFormed(*hull, 0.02f);
        for (const Vector3& point : points)
            ASSERT_FALSE(polytope->IsVertexOutside(point, 0.02f));
        ExpectDegreesFollowThePatches(*polytope);
        // Each step up the history makes the patch it gave back the next to remove.
        const float next = polytope->GetCurLeastError();
        const Ref<Patch> found = polytope->SearchLeastErrorPatch();
        ASSERT_EQ(next, found ? found->RemovedError : Patch::kNotRemovable) << count;
    }
    for (const Ref<Patch>& patch : polytope->LstPatches) {
        for (int i = 0; i < patch->GetVNum(); ++i)
            EXPECT_TRUE(points.Contains(patch->GetVertex(i)));
    }

    // A new removal after the undo starts a new history.
    ASSERT_TRUE(polytope->RemoveLeastErrorPatch());
    EXPECT_TRUE(polytope->RedoAll());
    polytope->UndoRemove();
    EXPECT_EQ(polytope->LstPatches.Count(), polytope->OriginPatchNum);
}

TEST(Simplification, CombinationsComeInOrderAndSmallBodiesKeepTheirPatches) {
    CombGenerator triples(3, 5);
    List<List<int>> all;
    List<int> triple;
    while (!triples.Over) {
        triples.GetNextComb(triple);
        all.Add(triple);
    }
    EXPECT_EQ(all, List<List<int>>({{0, 1, 2},
                                    {0, 1, 3},
                                    {0, 1, 4},
                                    {0, 2, 3},
                                    {0, 2, 4},
                                    {0, 3, 4},
                                    {1, 2, 3},
                                    {1, 2, 4},
                                    {1, 3, 4},
                                    {2, 3, 4}}));
    triples.GetNextComb(triple);
    EXPECT_EQ(triple, List<int>({2, 3, 4}));
    EXPECT_FALSE(CombGenerator(4, 3).Solvable);

    // Any three neighbours of a cube's face include two parallel planes, and six patches are too few anyway.
    const auto cube =
        PolytopeOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}});
    EXPECT_EQ(std::tuple(cube->OriginPatchNum, cube->MinPatchNum, cube->ExceptionOccur), std::tuple(6, 6, false));
    for (const Ref<Patch>& patch : cube->LstPatches)
        EXPECT_EQ(patch->RemovedError, Patch::kNotRemovable);
    EXPECT_FALSE(cube->SearchLeastErrorPatch() || cube->Goto(5) || cube->Goto(7));
    EXPECT_EQ(cube->GetLPNByError(100), 6);

    // A flat outline becomes a prism as thick as the default.
    const auto slab = PolytopeOf({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}});
    EXPECT_EQ(std::pair(slab->LstVertecies.Count(), slab->LstPatches.Count()), std::pair(8, 6));
    for (const VertexInfo& info : slab->LstVertexInfo)
        EXPECT_EQ(info.Degree, 3);
    EXPECT_THAT(slab->GetAABB().Extents(), IsAt(1, 0.05f, 1));
    ConvexPolytope::SetHull2DThickness(0.4f);
    EXPECT_THAT(PolytopeOf({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}})->GetAABB().Extents(),
                IsNear(Vector3(1, 0.2f, 1), 1e-6f));
    ConvexPolytope::SetHull2DThickness(0.1f);
}

TEST(Simplification, TheSearchTakesTheFirstOfTheLeastErrorsAndPassesOverPatchesThatCannotGo) {
    const auto polytope = PolytopeOf(Cloud(3, 40));
    ASSERT_TRUE(polytope->Goto(polytope->OriginPatchNum));
    for (const Ref<Patch>& patch : polytope->LstPatches)
        patch->RemovedError = 0.5f;
    polytope->LstPatches[0]->RemovedError = Patch::kNotRemovable;
    EXPECT_EQ(polytope->SearchLeastErrorPatch(), polytope->LstPatches[1]);

    // A patch is removable only when every neighbour meets two others in a corner above it. The four planes leaning
    // over the top meet at a point 1 above it, but a far plane across one corner meets them only outside another.
    const auto patchAt = [&](const Vector3& normal, float dist) {
        const auto patch = New<Patch>(polytope.Get());
        patch->Normal(normal.Normalized());
        patch->Dist(dist / normal.Magnitude());
        return patch;
    };
    const auto top = patchAt(Vector3::Up(), 1);
    List<Ref<Patch>> neighbors;
    const auto lean = [&](const Vector3& normal, float dist) {
        neighbors.Add(patchAt(normal, dist));
        top->LstNeighbors.Add({neighbors.Count() - 1, neighbors.back()});
        top->UpdateRemovedError();
    };
    for (const auto& [normal, dist] : {std::pair(Vector3(0, 1, -2), 0.f), std::pair(Vector3(2, 1, 0), 4.f),
                                       std::pair(Vector3(0, 1, 2), 4.f), std::pair(Vector3(-2, 1, 0), 0.f)})
        lean(normal, dist);
    EXPECT_NEAR(top->RemovedError, 1, 1e-5f);
    // A corner within the plane tolerance of the patch costs nothing.
    top->Dist(2 - 5e-6f);
    top->UpdateRemovedError();
    EXPECT_EQ(top->RemovedError, 0);
    top->Dist(1);
    // Records out of range have no vertex.
    EXPECT_EQ(std::pair(top->GetVID(4), top->GetVID(-1)), std::pair(-1, -1));
    EXPECT_EQ(top->GetVertex(4), Vector3());
    lean({1, 0, 1}, 10);
    EXPECT_EQ(top->RemovedError, Patch::kNotRemovable);
}

TEST(Simplification, TheErrorBaseDividesTheRecordedErrors) {
    const auto wrap = New<GiftWrap>(Cloud(3, 40));
    wrap->ComputeConvexHull();
    const auto whole = New<ConvexPolytope>();
    const auto halved = New<ConvexPolytope>();
    ASSERT_TRUE(whole->Init(*wrap) && halved->Init(*wrap, 2));
    ASSERT_LT(whole->MinPatchNum + 1, whole->OriginPatchNum);
    EXPECT_EQ(whole->GetLPNByError(0), whole->OriginPatchNum);
    EXPECT_EQ(whole->GetLPNByError(1e9f), whole->MinPatchNum);

    whole->Goto(-1.0f);
    EXPECT_EQ(whole->LstPatches.Count(), whole->MinPatchNum) << "a negative bound goes nowhere";
    whole->Goto(0.0f);
    ASSERT_EQ(whole->LstPatches.Count(), whole->OriginPatchNum);
    // The first removal's error stands for both the first two counts: a bound that equals it stays at the start, one
    // just above it passes both.
    const float first = whole->GetCurLeastError();
    EXPECT_EQ(whole->GetLPNByError(first), whole->OriginPatchNum);
    EXPECT_LT(whole->GetLPNByError(std::nextafter(first, 1e9f)), whole->OriginPatchNum - 1);

    // A second Init, made at the end of the history, starts again: a new history and a clear exception state.
    const std::pair levels(whole->OriginPatchNum, whole->MinPatchNum);
    ASSERT_TRUE(whole->Goto(whole->MinPatchNum));
    whole->ExceptionOccur = true;
    ASSERT_TRUE(whole->Init(*wrap));
    EXPECT_EQ(std::tuple(whole->OriginPatchNum, whole->MinPatchNum, whole->ExceptionOccur),
              std::tuple(levels.first, levels.second, false));
    ASSERT_TRUE(whole->Goto(whole->OriginPatchNum));
    EXPECT_EQ(whole->LstPatches.Count(), whole->OriginPatchNum);
    for (const float bound : {0.05f, 0.2f, 0.5f, 1.0f, 2.0f, 5.0f})
        EXPECT_EQ(halved->GetLPNByError(bound / 2), whole->GetLPNByError(bound)) << bound;
}

TEST(Simplification, ACubeExportsItsSquaresAndIsCutAcrossItsUprightEdges) {
    const List<Vector3> corners = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                   {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    const auto cube = PolytopeOf(corners);
    const auto hull = New<ConvexData>();
    cube->ExportCHData(*hull);
    ASSERT_EQ(std::pair(hull->GetVertexNum(), hull->GetFaceNum()), std::pair(8, 6));
    for (int f = 0; f < hull->GetFaceNum(); ++f)
        EXPECT_EQ(hull->GetFace(f)->GetVNum(), 4);
    ExpectWellFormed(*hull);
    EXPECT_TRUE(cube->IsVertexOutside({1.01f, 0.5f, 0.5f}, 0));
    EXPECT_FALSE(cube->IsVertexOutside({1.01f, 0.5f, 0.5f}, 0.02f)) << "the patches pushed out by the radius";

    // Moved to its centroid by the builder, the cube exports round the origin and the polytope keeps the centroid.
    List<Vector3> moved;
    for (const Vector3& corner : corners)
        moved.Add(corner + Vector3(4, 4, 4));
    const auto wrap = New<GiftWrap>();
    wrap->SetVertexes(moved, true);
    wrap->ComputeConvexHull();
    EXPECT_THAT(wrap->Centroid, IsAt(4.5f, 4.5f, 4.5f));
    {
        const auto reused = New<GiftWrap>();
        List<Vector3> shifted = {{1, 1, 1}, {3, 3, 3}};
        List<Vector3> kept = {{1, 1, 1}, {3, 3, 3}};
        reused->SetVertexes(shifted, true);
        reused->SetVertexes(kept, false);
        EXPECT_THAT(reused->Centroid, IsAt(0, 0, 0)) << "points taken as they are have no centroid";
        EXPECT_EQ(reused->LstExtremeVertex, List<bool>({false, false})) << "new points, fresh flags";
        EXPECT_FALSE(reused->IsInvalid(0) || reused->IsInvalid(1));
    }
    const auto centred = New<ConvexPolytope>();
    ASSERT_TRUE(centred->Init(*wrap));
    EXPECT_THAT(centred->Centroid, IsAt(4.5f, 4.5f, 4.5f));
    const auto around = New<ConvexData>();
    centred->ExportCHData(*around);
    EXPECT_THAT(around->GetAABB().Center(), IsAt(0, 0, 0));

    const auto planeAt = [](const Vector3& normal, float dist) {
        const auto plane = New<HalfSpace>();
        plane->Normal(normal);
        plane->Dist(dist);
        return plane;
    };
    const auto outline = New<GiftWrap2D>();
    ASSERT_TRUE(cube->IntersectPlanesProj2XOZ({planeAt(Vector3::Up(), 0.5f)}, *outline, false));
    EXPECT_EQ(outline->LstVertex.Count(), 4) << "each upright edge is crossed once, though two patches hold it";
    EXPECT_EQ(outline->GetCHVertecies().value().Count(), 4);
    EXPECT_FALSE(cube->IntersectPlanesProj2XOZ({planeAt(Vector3::Right(), 0.5f)}, *outline, false));
    EXPECT_FALSE(cube->IntersectPlanesProj2XOZ({planeAt(Vector3::Up(), 3)}, *outline, false));
    // Sixty degrees from horizontal is still taken; a plane that only touches one edge gives two points, too few.
    EXPECT_TRUE(cube->IntersectPlanesProj2XOZ({planeAt({std::sqrt(0.75f), 0.5f, 0}, 0.9f)}, *outline, false));
    EXPECT_FALSE(cube->IntersectPlanesProj2XOZ({planeAt({std::sqrt(0.7599f), 0.49f, 0}, 0.9f)}, *outline, false));
    EXPECT_FALSE(cube->IntersectPlanesProj2XOZ({planeAt({-0.6f, 0.8f, 0}, 0.8f)}, *outline, false));
    // Two parallel planes may face the same way, but not apart.
    EXPECT_TRUE(
        cube->IntersectPlanesProj2XOZ({planeAt(Vector3::Up(), 0.25f), planeAt(Vector3::Up(), 0.75f)}, *outline, true));
    EXPECT_FALSE(cube->IntersectPlanesProj2XOZ(
        {planeAt(Vector3::Up(), 0.25f), planeAt(Vector3(0.1f, 1, 0).Normalized(), 0.75f)}, *outline, true));

    const Ref<HalfSpace> below = planeAt(Vector3::Down(), -0.75f);
    ASSERT_TRUE(cube->IntersectPlanesProj2XOZ({planeAt(Vector3::Up(), 0.25f), below}, *outline, true));
    EXPECT_EQ(std::pair(below->Normal(), below->Dist()), std::pair(Vector3::Up(), 0.75f)) << "turned round in place";
    EXPECT_FALSE(cube->IntersectPlanesProj2XOZ({below}, *outline, true));
}

TEST(Simplification, AFrustumLosesOnlyItsTopAndIsCutByAPlane) {
    const auto frustum = PolytopeOf({{0, 0, 0},
                                     {2, 0, 0},
                                     {2, 0, 2},
                                     {0, 0, 2},
                                     {0.5f, 1, 0.5f},
                                     {1.5f, 1, 0.5f},
                                     {1.5f, 1, 1.5f},
                                     {0.5f, 1, 1.5f}});
    const Ref<Patch> top = frustum->IsVertexOnPatch({1, 1, 1}, 0);
    EXPECT_NEAR(top->RemovedError, 1, 1e-4f);
    ASSERT_TRUE(frustum->RemovePatch(top));
    EXPECT_THAT(frustum->LstVertecies.back(), IsAt(1, 2, 1));
    EXPECT_EQ(frustum->LstVertexInfo.back().Degree, 4);

    const auto outline = New<GiftWrap2D>();
    const auto plane = New<HalfSpace>();
    plane->Dist(1.5f);
    ASSERT_TRUE(frustum->IntersectPlanesProj2XOZ({plane}, *outline, false));
    EXPECT_EQ(outline->GetCHVertecies().value().Count(), 4);
    EXPECT_TRUE(outline->LstVertex.Contains(Vector3(0.75f, 0, 0.75f)));
    plane->Dist(3);
    EXPECT_FALSE(frustum->IntersectPlanesProj2XOZ({plane}, *outline, false));
    EXPECT_NE(frustum->IsVertexOnPatch({1, 0, 1}, 0), nullptr);
    EXPECT_EQ(frustum->IsVertexOnPatch({1, -0.25f, 1}, 0.25f), frustum->IsVertexOnPatch({1, 0, 1}, 0))
        << "a patch's plane moves outward by the radius";

    // Each side is now a triangle up to the apex, with a sharp corner there.
    const auto hull = New<ConvexData>();
    frustum->ExportCHData(*hull);
    EXPECT_GT(hull->GetFace(hull->GetFaceNum() - 1)->GetExtraHSNum(), 0);

    // Between two parallel planes the cut also takes the corners of the body; the old top corners are no corners.
    const auto up = [](float dist) {
        const auto p = New<HalfSpace>();
        p->Dist(dist);
        return p;
    };
    ASSERT_TRUE(frustum->IntersectPlanesProj2XOZ({up(0.5f), up(2.5f)}, *outline, true));
    EXPECT_EQ(outline->LstVertex.Count(), 5) << "four crossings of the sides and the apex";
    EXPECT_TRUE(outline->LstVertex.Contains(Vector3(1, 0, 1)));
    // Undone, the top corners are back, the apex is not in use but stays in the box.
    frustum->UndoRemove();
    ASSERT_TRUE(frustum->IntersectPlanesProj2XOZ({up(0.5f), up(2.5f)}, *outline, true));
    EXPECT_EQ(outline->LstVertex.Count(), 8);
    EXPECT_EQ(frustum->GetAABB().Maxs().y, 2);

    List<Vector3> points = {{0, 0, 0}};
    ConvexPolytope::AddDifferentV(points, {0.002f, 0, 0});
    ConvexPolytope::AddDifferentV(points, {0.0009f, 0, 0});
    EXPECT_EQ(points.Count(), 2) << "points closer than a millimetre are one";
}

} // namespace
