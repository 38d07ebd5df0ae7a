#include "MapTest.h"
#include "collision/brush/BrushTraceInfo.h"
#include "collision/brush/CDBrush.h"
#include "collision/brush/ConvexData.h"
#include "collision/brush/QBrush.h"
#include "collision/brush/UECDBrushMan.h"
#include "collision/brush/UECollisionTree.h"
#include "collision/brush/UEConvexSaveTool.h"
#include "collision/brush/UETerrDataCollideWall.h"
#include "collision/hull/ConvexPolytope.h"
#include "collision/hull/GiftWrap.h"
#include "core/UEGameObjectUtil.h"
#include "files/UETextFile.h"
#include "host/render/Mesh.h"
#include "render/debug/UEDebugMeshRender.h"
#include "support/CountAllocations.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/ScriptFixture.h"
#include <algorithm>
#include <cstring>
#include <functional>

using namespace Testing;

namespace {

using Brushes = MapTest;
constexpr auto kHullForm = COLLIDE_DATA_FLAG::LOAD_CHF;
constexpr auto kBrushForm = COLLIDE_DATA_FLAG::LOAD_CBD;

/// The `i`th query of a test that checks traces against every brush: a player-sized box swept from `start` by
/// `delta`, with one of three filters, and a ray for every other one.
Ref<BrushTraceInfo> SweptBox(const Vector3& start, const Vector3& delta, int i) {
    const auto info = New<BrushTraceInfo>();
    info->Init(start, delta, {0.4f, 0.9f, 0.4f}, 4 << i % 3, i % 2);
    return info;
}

/// What testing every one of `brushes` with a fresh `query` finds nearest, or null for a miss.
Ref<BrushTraceInfo> NearestOfAll(const List<Ref<CDBrush>>& brushes, const std::function<Ref<BrushTraceInfo>()>& query) {
    Ref<BrushTraceInfo> nearest;
    for (const Ref<CDBrush>& brush : brushes) {
        if (const auto info = query(); brush->Trace(*info) && (!nearest || info->Fraction < nearest->Fraction))
            nearest = info;
    }
    return nearest;
}

/// The record of a brush whose only side is the top of its box, a cube of half size 1.
Bytes SlabRecord(float centerX) {
    return Packed(centerX, 0.f, 0.f, 1.f, 1.f, 1.f, 2, 1, 0.f, 1.f, 0.f, 1.f, 0);
}

/// An object of `Kind`, made with `args`, holding a box of half size 1 at `center`.
template <class Kind, class... Args>
Ref<Kind> BoxOf(uint32_t id, const Vector3& center, Args... args) {
    const auto collide = New<Kind>(args...);
    collide->ID = id;
    collide->AddConvexHullData(BoxCollide(id, center, Vector3::One())->GetConvexData(0));
    collide->Transform();
    return collide;
}

Bytes operator+(Bytes first, const Bytes& second) {
    first.AddRange(second);
    return first;
}

TEST_F(Brushes, RaysAndBoxesDifferInsideAndOnTheSurface) {
    const Ref<CDBrush> cube = BoxCollide(1, {}, Vector3::One())->LstBrush[0];
    const struct {
        const char* name;
        bool ray;
        Vector3 start, delta;
        bool hit, startSolid, allSolid;
        float fraction;
    } cases[] = {
        {"ray from outside", true, {-3, 0, 0}, {4, 0, 0}, true, false, false, 0.5f},
        {"ray that falls short", true, {-3, 0, 0}, {1.9f, 0, 0}, false, false, false, 1},
        {"ray from inside", true, {}, {4, 0, 0}, false, true, false, 0},
        {"ray from the surface", true, {-1, 0, 0}, {1, 0, 0}, false, true, true, 0},
        {"ray along the surface", true, {-1, 0, 0}, {0, 0, 0.5f}, false, true, true, 0},
        {"box from outside", false, {-3.5f, 0, 0}, {4, 0, 0}, true, false, false, 0.5f},
        {"box that touches and pushes", false, {-1.5f, 0, 0}, {1, 0, 0}, true, false, false, 0},
        {"box that glides along", false, {-1.5f, 0, 0}, {0, 0, 1}, false, false, false, 1},
        {"box that stays inside", false, {}, {0.1f, 0, 0}, true, true, true, 0},
        {"ray passing a hair above an edge", true, {-3, 0.990002f, 0}, {4, 0.02f, 0}, false, false, false, 1},
        {"box that glides closer by less than the epsilon",
         false,
         {-1.500008f, 0, 0},
         {0.000006f, 0, 1},
         false,
         false,
         false,
         1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BrushTraceInfo info;
        info.Init(test.start, test.delta, Vector3::One() * 0.5f, 0, test.ray);
        EXPECT_EQ(cube->Trace(info), test.hit);
        EXPECT_EQ(info.StartSolid, test.startSolid);
        EXPECT_EQ(info.AllSolid, test.allSolid);
        EXPECT_NEAR(info.Fraction, test.fraction, 1e-4f);
        EXPECT_EQ(info.HasClipPlane(), test.hit && !test.startSolid);
    }

    // A ray that stops 0.1 or more before a face is given up at that face, before it names a plane.
    BrushTraceInfo stopsShort;
    stopsShort.Init({-3, 0, 0}, {1.9f, 0, 0}, {}, 0, true);
    EXPECT_FALSE(cube->Trace(stopsShort));
    EXPECT_EQ(stopsShort.ClipPlaneIdx, -1);

    // Each brush's side test starts with no plane: a ray from inside names none, also after a hit.
    BrushTraceInfo again;
    again.Init({-3, 0, 0}, {4, 0, 0}, {}, 0, true);
    ASSERT_TRUE(cube->Trace(again));
    ASSERT_NE(again.ClipPlaneIdx, -1);
    again.Start = {};
    EXPECT_FALSE(cube->Trace(again));
    EXPECT_EQ(again.ClipPlaneIdx, -1);

    // A record only gains solidity from brush to brush: a box that stays inside a large brush is all solid, also
    // after it leaves the small one.
    const Ref<CDBrush> large = BoxCollide(2, {}, Vector3::One() * 10)->LstBrush[0];
    BrushTraceInfo inside;
    inside.Init({}, {3, 0, 0}, Vector3::One() * 0.5f, 0, false);
    ASSERT_TRUE(large->Trace(inside));
    ASSERT_TRUE(inside.AllSolid);
    EXPECT_TRUE(cube->Trace(inside));
    EXPECT_TRUE(inside.StartSolid && inside.AllSolid);
}

TEST_F(Brushes, ATraceRecordIsPreparedForItsKindOfQuery) {
    BrushTraceInfo info;
    float x = 9, y = 9, z = 9;
    info.GetPorjectPos({1, 2, 3}, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3()) << "no clip plane yet";
    info.ClipPlaneNormal(x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3()) << "nor its normal";

    // A box keeps an epsilon the caller chose and widens its bound by it; a ray takes the default and is bare.
    info.Epsilon = 0.5f;
    info.Init({1, 2, 3}, {2, -2, 0}, Vector3::One(), 0, false);
    EXPECT_EQ(info.Epsilon, 0.5f);
    EXPECT_THAT(info.Bound.Mins(), IsAt(-0.5f, -1.5f, 1.5f));
    EXPECT_THAT(info.Bound.Maxs(), IsAt(4.5f, 3.5f, 4.5f));
    info.Init({1, 2, 3}, {2, -2, 0}, Vector3::One(), 0, true);
    EXPECT_EQ(info.Epsilon, BrushTraceInfo::kDefaultEpsilon);
    EXPECT_EQ(info.Extents, Vector3());
    EXPECT_EQ(std::tuple(info.Bound.Mins().x, info.Bound.Mins().y, info.Bound.Maxs().x, info.Bound.Maxs().y),
              std::tuple(1.f, 0.f, 3.f, 2.f));

    // A hit leaves the brush's flags in the record until the next query.
    const Ref<CDBrush> slab = New<CDBrush>();
    ASSERT_TRUE(slab->Load(FileOver(SlabRecord(0))));
    info.Init({0, 5, 0}, {0, -9, 0}, {}, 0, true);
    ASSERT_TRUE(slab->Trace(info));
    EXPECT_EQ(info.HitFlags, 2u);
    info.Init({0, 5, 0}, {0, -9, 0}, {}, 0, true);
    EXPECT_EQ(info.HitFlags, 0u);
    EXPECT_FALSE(info.HitObject || info.HasClipPlane());
    // So do the solid flags of a box that stayed inside.
    info.Init({0, 0.5f, 0}, {0.1f, 0, 0}, Vector3::One() * 0.01f, 0, false);
    ASSERT_TRUE(slab->Trace(info));
    ASSERT_TRUE(info.StartSolid && info.AllSolid);
    info.Init({0, 0.5f, 0}, {0.1f, 0, 0}, Vector3::One() * 0.01f, 0, false);
    EXPECT_FALSE(info.StartSolid || info.AllSolid);
    // The form with a brush list keeps the list, and is prepared as any other.
    AABBBrushTraceInfo listed;
    listed.Init({1, 2, 3}, {1, 0, 0}, Vector3::One(), {slab}, 4, false);
    EXPECT_EQ(listed.LstBrush, List<Ref<CDBrush>>{slab});
    EXPECT_EQ(std::tuple(listed.ChkFlags, listed.IsPoint, listed.Extents), std::tuple(4u, false, Vector3::One()));

    // The node test: no more than both ends beyond one face of the box, widened by the epsilon.
    const AABB box(-Vector3::One(), Vector3::One());
    const struct {
        const char* name;
        Vector3 start, end;
        bool may;
    } nodes[] = {
        {"beside the box, past no single face", {-10, 0, 0}, {0, 10, 0}, true},
        {"ending within the epsilon below", {0, 0, -3}, {0, 0, -1.000005f}, true},
        {"ending within the epsilon to the low x", {-3, 0, 0}, {-1.000005f, 0, 0}, true},
        {"wholly below", {0, 0, -3}, {0, 0, -1.1f}, false},
        {"wholly above", {0, 0, 3}, {0, 0, 1.1f}, false},
    };
    for (const auto& node : nodes) {
        info.Init(node.start, node.end - node.start, {}, 0, true);
        EXPECT_EQ(BrushTraceInfo::RayAABBCollision(info, box), node.may) << node.name;
    }
}

TEST_F(Brushes, ABrushRecordKeepsItsSidesBevelsAndFlagsThroughCopiesAndResets) {
    // A box of half size 1 with flags 2, cut along x only, and a bevel at half height whose flag is stored as 5.
    const auto record = [](int bevel, float bevelD = 0.5f) {
        return Packed(0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 2u, 3, 1.f, 0.f, 0.f, 1.f, 0, -1.f, 0.f, 0.f, 1.f, 0, 0.f, 1.f, 0.f,
                      bevelD, bevel);
    };
    CDBrush brush;
    ASSERT_TRUE(brush.Load(FileOver(record(5))));
    EXPECT_EQ(brush.BoundAABB.Mins(), -Vector3::One());
    EXPECT_EQ(brush.Flags, 2u);
    ASSERT_EQ(brush.LstSides.Count(), 3);
    EXPECT_EQ(brush.GetSide(1)->Plane->Normal(), Vector3(-1, 0, 0));
    EXPECT_TRUE(brush.GetSide(2)->Bevel && !brush.GetSide(0)->Bevel);
    EXPECT_FALSE(brush.GetSide(-1) || brush.GetSide(3));
    // A ray passes through the bevel as if it were not there.
    BrushTraceInfo ray;
    ray.Init({-3, 0.8f, 0}, {6, 0, 0}, {}, 0, true);
    EXPECT_TRUE(brush.Trace(ray));
    EXPECT_NEAR(ray.Fraction, 1 / 3.f, 1e-4f);
    EXPECT_EQ(WrittenBy([&](const auto& file) { brush.Save(file); }), record(1));

    // Read again, the brush takes its sides back from the pool with the planes they held: nothing is made.
    const auto again = FileOver(record(5));
    const int64_t before = Allocations();
    ASSERT_TRUE(brush.Load(again));
    EXPECT_EQ(Allocations(), before);

    CDBrush copy(brush);
    EXPECT_EQ(WrittenBy([&](const auto& file) { copy.Save(file); }), record(1));
    EXPECT_NE(copy.GetSide(0)->Plane, brush.GetSide(0)->Plane);

    // What the brush holds, the other way: the point test over its planes, its box widened by the margin.
    const struct {
        const char* name;
        Vector3 point;
        float offset;
        uint32_t flags;
        bool inside;
    } cases[] = {
        {"the centre", {}, 0, 0, true},
        {"the centre of a brush that movement skips", {}, 0, ConvexData::CHFLAG_SKIP_MOVETRACE, false},
        {"on a face", {1, 0, 0}, 0, 0, true},
        {"a hair before a face", {1.0001f, 0, 0}, 0, 0, false},
        {"just the margin before a face", {1.5f, 0, 0}, 0.5f, 0, true},
        {"within a shrinking margin", {0.8f, 0, 0}, -0.5f, 0, false},
        {"before the bevel", {0, 0.8f, 0}, 0, 0, true},
        {"above the box, within the margin", {0, 1.2f, 0}, 0.5f, 0, true},
        {"above the box, beyond the margin", {0, 1.6f, 0}, 0.5f, 0, false},
    };
    for (const auto& test : cases) {
        brush.Flags = test.flags;
        EXPECT_EQ(brush.PointInBrush(test.point, test.offset), test.inside) << test.name;
    }
    EXPECT_FALSE(CDBrush::PointInBrush({}, 1, {}));

    const int pooled = CDBrush::CachedSideCount();
    copy.Reset();
    EXPECT_EQ(CDBrush::CachedSideCount(), pooled + 3);
    EXPECT_TRUE(copy.LstSides.empty());
    EXPECT_EQ(copy.Flags, 0u);
    EXPECT_EQ(copy.BoundAABB.Mins(), AABB().Mins());
    EXPECT_EQ(copy.BoundAABB.Maxs(), AABB().Maxs());
    CDSide side(New<HalfSpace>(Vector3::Zero(), Vector3::Right(), Vector3::Forward()), true);
    side.Reset();
    EXPECT_FALSE(side.Bevel);
    EXPECT_EQ(side.Plane->Normal(), Vector3::Up());
    // A side that is not finite leaves the brush empty.
    EXPECT_FALSE(brush.Load(FileOver(record(0, NAN))));
    EXPECT_TRUE(brush.LstSides.empty());
}

TEST_F(Brushes, BevelsComeInOrderAndNeverCutTheHull) {
    const auto wedge = New<ConvexData>();
    ASSERT_TRUE(wedge->Import({{0, 0, 0}, {6, 0, 5}, {5, 0, 6}}, 1));
    // Its upright edges are about 60 degrees sharp: their faces' normals lie about 120 degrees apart.
    const auto prism = New<ConvexData>();
    ASSERT_TRUE(prism->Import({{0, 0, 0}, {4, 0, 1}, {1, 0, 4}}, 1));
    // Bevels of sharp edges only, or also of slanted edges against the axes: the loose ones, or all that touch.
    enum Slanted { kNone, kLoose, kClose };
    const auto sides = [](const Ref<ConvexData>& hull, Slanted slanted) {
        QBrush builder;
        EXPECT_TRUE(builder.AddBrushBevels(hull));
        EXPECT_TRUE(slanted != kLoose || builder.AddObseluteAngleBevel());
        if (slanted == kClose)
            builder.AddEdgeBevels();
        for (int i = 0; i < builder.GetSideNum(); ++i) {
            EXPECT_TRUE(i >= 6 || builder.GetSide(i)->Normal()[i / 2] == (i % 2 ? 1 : -1));
            for (int v = 0; v < hull->GetVertexNum(); ++v)
                EXPECT_LT(builder.GetSide(i)->Dist2Plane(hull->GetVertex(v)), slanted == kLoose ? 1e-3f : 2e-4f);
        }
        return builder.GetSideNum();
    };
    const Ref<ConvexData> cube = BoxCollide(1, {}, Vector3::One())->GetConvexData(0);
    const Ref<ConvexData> turned = BoxCollide(1, {}, Vector3::One(), {0, 45, 0})->GetConvexData(0);
    const Ref<ConvexData> tilted = BoxCollide(1, {}, Vector3::One() * 3, {20, 30, 40})->GetConvexData(0);
    EXPECT_EQ(sides(cube, kNone), 6);
    EXPECT_EQ(sides(turned, kNone), 10);
    EXPECT_EQ(sides(wedge, kNone), 5 + 4 + 1) << "the faces, four axial bevels and one at the sharp edge";
    EXPECT_EQ(sides(prism, kNone), 5 + 4 + 3) << "the faces, four axial bevels and one at each upright edge";
    EXPECT_GT(sides(tilted, kLoose), 12);
    // Edges that lie along an axis or in a plane of two need no more than the axial bevels.
    EXPECT_EQ(sides(cube, kClose), 6);
    EXPECT_EQ(sides(turned, kClose), 10);
    EXPECT_GT(sides(tilted, kClose), 12);
    EXPECT_FALSE(QBrush().AddBrushBevels(New<ConvexData>()));
    // The loose bevels leave alone the edges shorter than half a metre, and those within a hair of an axis: a long
    // prism barely turned off the y axis keeps the bevel of its short slanted edge only.
    const Ref<ConvexData> small = BoxCollide(1, {}, Vector3::One() * 0.2f, {20, 30, 40})->GetConvexData(0);
    const auto prismAlongY = New<ConvexData>();
    ASSERT_TRUE(prismAlongY->Import({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 100));
    prismAlongY->Transform(Matrix4x4::TRS({}, Quaternion::Euler({0, 0, 0.1f}), Vector3::One()));
    EXPECT_EQ(sides(small, kLoose), 12);
    EXPECT_EQ(sides(prismAlongY, kLoose), 13);
}

TEST_F(Brushes, ABoxSweptPastASlantedEdgeMeetsTheBrushWhereItMeetsTheHull) {
    // A bar lying diagonally on the floor along (1, 0, -1), turned on its length so that two of its faces meet in an
    // edge 1 from its middle along (1, 0, 1).
    const Ref<CDBrush> bar = BoxCollide(1, {}, {4, std::sqrt(0.5f), std::sqrt(0.5f)}, {45, 45, 0})->LstBrush[0];
    const Vector3 across = Vector3(1, 0, 1).Normalized();
    const Vector3 along = Vector3(1, 0, -1).Normalized();
    // A cube of half size 0.5 reaches 0.707 along `across`: it meets the edge 1.707 from the middle. The two faces'
    // planes, pushed out by the cube, meet 0.5 further out, in the air beside the edge.
    // The same bar turned otherwise, so that its long edges lean less than 30 degrees from the x axis. The last two
    // rows' answers are where the cube first meets the hull, found exactly by the axes that separate convex solids.
    const Ref<CDBrush> leaning = BoxCollide(1, {}, {4, std::sqrt(0.5f), std::sqrt(0.5f)}, {20, 15, 10})->LstBrush[0];
    const struct {
        const char* name;
        const Ref<CDBrush>& brush;
        Vector3 start, delta;
        bool hit;
        float fraction;
    } cases[] = {
        {"towards the edge", bar, across * 3, across * -3, true, (3 - 1 - std::sqrt(0.5f)) / 3},
        {"along the bar, clear of the edge", bar, across * 1.9f, along, false, 1},
        {"along the bar, just touching the edge", bar, across * 1.7f, along, true, 0},
        {"past a leaning edge, clear of it", leaning, {0.67f, 0.31f, 2.04f}, {-0.4f, 0.67f, -0.62f}, false, 1},
        {"onto a face beside a leaning edge", leaning, {-2, 0.82f, 1.94f}, {0.7f, -0.7f, -0.16f}, true, 0.421259f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BrushTraceInfo info;
        info.Init(test.start, test.delta, Vector3::One() * 0.5f, 0, false);
        EXPECT_EQ(test.brush->Trace(info), test.hit);
        EXPECT_NEAR(info.Fraction, test.fraction, 1e-4f);
    }
}

TEST_F(Brushes, OnlyExactlyAxialFacesTakeTheBoxBevelsPlaces) {
    const auto hull = New<ConvexData>();
    hull->AddVertex({0, 0, 0});
    hull->AddVertex({1, 1, 1});
    CovFace nearlyAxial;
    nearlyAxial.Normal({0.9999999f, 0.0004f, 0});
    nearlyAxial.Dist(1);
    hull->AddFace(nearlyAxial);
    QBrush builder;
    ASSERT_TRUE(builder.AddBrushBevels(hull));
    ASSERT_EQ(builder.GetSideNum(), 7);
    EXPECT_TRUE(builder.IsBevel(1));
    EXPECT_FLOAT_EQ(builder.GetSide(1)->Dist(), 1 + AABB::Epsilon);
    EXPECT_EQ(builder.GetSide(6)->Normal().x, 0.9999999f) << "the face goes after the six axial places";

    // Bevels fill the planes up to the 200th, and not one more.
    const auto crowded = [&](int faces) {
        const auto many = New<ConvexData>();
        many->AddVertex({0, 0, 0});
        many->AddVertex({1, 1, 1});
        for (int i = 0; i < faces; ++i)
            many->AddFace(nearlyAxial);
        QBrush full;
        return full.AddBrushBevels(many) ? full.GetSideNum() : -1;
    };
    EXPECT_EQ(crowded(QBrush::MAX_FACE_IN_HULL - 6), QBrush::MAX_FACE_IN_HULL);
    EXPECT_EQ(crowded(QBrush::MAX_FACE_IN_HULL - 5), -1);

    // With 200 planes there is no room left for a box bevel, and so there is no brush.
    for (int i = 1; i < QBrush::MAX_FACE_IN_HULL; ++i)
        hull->AddFace(nearlyAxial);
    const LogCapture log;
    EXPECT_FALSE(builder.AddBrushBevels(hull));
    EXPECT_TRUE(log.Contains("add convex brush bevel error: side >= 200!"));
}

TEST_F(Brushes, TheBuilderHandsOverExactlyItsPlanesAndForgetsTheHull) {
    const Ref<ConvexData> turned = BoxCollide(1, {}, Vector3::One(), {0, 45, 0})->GetConvexData(0);
    QBrush builder;
    ASSERT_TRUE(builder.AddBrushBevels(turned));
    // A brush that held more sides than these, bevels among them.
    const Ref<CDBrush> brush = BoxCollide(2, {}, Vector3::One() * 3, {20, 30, 40})->LstBrush[0];
    ASSERT_GT(brush->LstSides.Count(), builder.GetSideNum());
    builder.Export(brush);
    ASSERT_EQ(brush->LstSides.Count(), builder.GetSideNum());
    int bevels = 0;
    for (int i = 0; i < builder.GetSideNum(); ++i) {
        EXPECT_EQ(brush->GetSide(i)->Bevel, builder.IsBevel(i)) << i;
        EXPECT_EQ(brush->GetSide(i)->Plane->Normal(), builder.GetSide(i)->Normal()) << i;
        bevels += builder.IsBevel(i);
    }
    EXPECT_EQ(bevels, 4) << "the box bevels along x and z";
    EXPECT_FALSE(builder.IsBevel(-1) || builder.IsBevel(builder.GetSideNum()));
    EXPECT_FALSE(builder.GetSide(-1) || builder.GetSide(builder.GetSideNum()));
    builder.Reset();
    EXPECT_EQ(builder.GetSideNum(), 0);
    EXPECT_FALSE(builder.CHData);
}

TEST_F(Brushes, ACollisionObjectSavesWhatItHoldsAndIgnoresWhatItLacks) {
    // Written: the id, then the owner's three fields, then the count of records.
    constexpr int kCountAt = 4 + 1 + 4 + 4;
    const auto countIn = [](const Bytes& bytes) {
        int32_t count;
        std::memcpy(&count, bytes.data() + kCountAt, sizeof count);
        return count;
    };
    const auto hulls = BoxCollide(9, {}, Vector3::One());
    hulls->AddConvexHullData(New<ConvexData>());
    ASSERT_EQ(hulls->GetConvexHullDataNum(), 2);
    EXPECT_EQ(countIn(WrittenBy([&](const auto& file) { hulls->Save(file); })), 1)
        << "a hull without faces is left out";

    const TempFolder folder;
    const auto text = New<UETextFile>();
    ASSERT_TRUE(text->Open(folder.Path("dump.txt"), OPEN_MODE::OPEN_WRITE_CREATE));
    ASSERT_TRUE(hulls->SaveCHFToText(text));
    text->Close();
    EXPECT_THAT(ReadFile(folder.Path("dump.txt")),
                testing::HasSubstr("ID:9\nIsDynamic:False\nObjectID:0\nEntityID:0\ncount:1\n"));

    // In brush form, a brush without sides is read and kept, but not written; reading again replaces every brush.
    const Bytes sideless = Packed(0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 0, 0);
    const Bytes file = Packed(2, 1, 5, uint8_t{0}, 0, 0, 2) + SlabRecord(0) + sideless;
    const auto read = New<UECollide>();
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(UEConvexSaveTool::LoadCollide(file, *read));
        EXPECT_EQ(read->GetCDBrushNum(), 2);
    }
    EXPECT_EQ(countIn(WrittenBy([&](const auto& out) { read->Save(out); })), 1);

    // Out of the range: nothing, and nothing removed.
    EXPECT_EQ(std::tuple(hulls->GetVetexNum(-1), hulls->GetFaceNum(-1), hulls->GetVetexNum(2), hulls->GetFaceNum(2)),
              std::tuple(0, 0, 0, 0));
    EXPECT_FALSE(hulls->GetConvexData(-1) || hulls->GetConvexData(2));
    hulls->RemoveConvexHullData(2);
    hulls->RemoveConvexHullData(-1);
    EXPECT_EQ(hulls->GetConvexHullDataNum(), 2);

    // The object's unloading keeps its id; the plain terrain data's clears it.
    hulls->UnLoad();
    EXPECT_EQ(hulls->ID, 9u);
    hulls->UETerrData::UnLoad();
    EXPECT_EQ(hulls->ID, 0u);
    EXPECT_TRUE(UETerrData::CreateTerrData(TERRAINDATA_TYPE::CONVEX_HULL));
    EXPECT_FALSE(UETerrData::CreateTerrData(TERRAINDATA_TYPE::COLLIDE_WALL));
    EXPECT_FALSE(UETerrData::CreateTerrData(TERRAINDATA_TYPE::DYN_CONVEX_DATA));

    // A file cut short is logged and fails.
    const LogCapture log;
    EXPECT_FALSE(UEConvexSaveTool::LoadCollide(Packed(2, 0, 1), *read));
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(Brushes, AHullsDrawingStaysUnderItsParentWhenGivenNone) {
    const auto collide = BoxCollide(9, {}, Vector3::One());
    collide->DebugRender(true);
    const Ref<UEDebugMeshRender>& drawing = collide->GetConvexData(0)->DebugDrawing();
    ASSERT_TRUE(drawing && drawing->MeshObj());
    const Handle<SceneObject> parent = UEGameObjectUtil::NewGameObject("parent");
    collide->SetDebugParent(parent->GetTransform());
    EXPECT_EQ(drawing->MeshObj()->GetTransform()->Parent(), parent->GetTransform());
    collide->SetDebugParent({});
    EXPECT_EQ(drawing->MeshObj()->GetTransform()->Parent(), parent->GetTransform());
    collide->DebugRender(false);
    UEGameObjectUtil::Destroy(parent);
}

TEST_F(Brushes, ATreeNodeSplitsOnlyWithSixteenBrushesAndSixteenPointOneAlongX) {
    const struct {
        int brushes;
        float widthX, heightY;
        bool splits;
    } cases[] = {{15, 100, 1, false}, {16, 16.2f, 1, true}, {16, 16, 1, false}, {40, 16, 1000, false}};
    for (const auto& c : cases) {
        List<Ref<CDBrush>> brushes;
        for (int i = 0; i < c.brushes; ++i) {
            brushes.Add(New<CDBrush>());
            brushes.back()->BoundAABB = AABB({0, 0, 0}, {c.widthX, c.heightY, 1});
        }
        const UECollisionTree tree(brushes);
        EXPECT_EQ(!tree.Root()->IsLeaf(), c.splits) << c.brushes << " brushes, " << c.widthX << " wide";
    }
}

TEST_F(Brushes, ATreeKeepsTheFirstOfEqualHitsAndForgetsWhatItReleased) {
    const Ref<CDBrush> first = BoxCollide(1, {}, Vector3::One())->LstBrush[0];
    const Ref<CDBrush> twin = BoxCollide(2, {}, Vector3::One())->LstBrush[0];
    const Ref<CDBrush> aside = BoxCollide(3, {10, 0, 0}, Vector3::One())->LstBrush[0];
    UECollisionTree tree(List<Ref<CDBrush>>{first, twin});
    const auto hitFrom = [&](const Vector3& start) {
        BrushTraceInfo info;
        info.Init(start, {0, -10, 0}, {}, 0, true);
        return tree.BrushTrace(info) ? info.HitObject : nullptr;
    };
    EXPECT_EQ(hitFrom({0, 5, 0}), first);
    tree.Release();
    tree.AddCDBrush({aside});
    EXPECT_EQ(hitFrom({0, 5, 0}), nullptr);
    EXPECT_EQ(hitFrom({10, 5, 0}), aside);
}

TEST_F(Brushes, ABrushReachingJustOverASplitIsFoundOnTheFarSide) {
    // Forty small boxes along x from -45 to 45 make the root split at x = 0; a long slab reaches 0.3 past it.
    List<Ref<CDBrush>> all;
    for (uint32_t id = 0; id < 40; ++id)
        all.AddRange(BoxCollide(id, {-44.5f + id * (89.0f / 39), 0.5f, 10}, Vector3::One() * 0.5f)->LstBrush);
    const Ref<CDBrush> slab = BoxCollide(99, {-4.85f, 0.5f, 0}, {5.15f, 0.5f, 1})->LstBrush[0];
    all.Add(slab);
    const UECollisionTree tree(all);
    ASSERT_FALSE(tree.Root()->IsLeaf());
    ASSERT_NEAR(tree.Root()->AABB.Center().x, 0, 0.01f);
    for (const float x : {0.15f, 0.25f, -0.1f}) {
        BrushTraceInfo down;
        down.Init({x, 5, 0}, {0, -10, 0}, {}, 0, true);
        ASSERT_TRUE(tree.BrushTrace(down)) << x;
        EXPECT_EQ(down.HitObject, slab) << x;
    }
}

TEST_F(Brushes, TheTreeAndTheGridAnswerAsIfEveryBrushWereTested) {
    List<Ref<CDBrush>> all;
    UECDBrushMan grid;
    grid.Init(20, 9, 9);
    for (uint32_t id = 0; id < 400; ++id) {
        const auto collide = BoxCollide(id, RandomPoint({70, 10, 70}), RandomPoint({1, 1, 1}) + Vector3::One() * 2,
                                        RandomPoint({180, 180, 180}), id % 32);
        all.AddRange(collide->LstBrush);
        grid.AddCollide(collide);
    }
    grid.UpdateCenter({});
    UECollisionTree tree(List<Ref<CDBrush>>(all.begin(), all.begin() + 300));
    ASSERT_FALSE(tree.Root()->IsLeaf());
    tree.AddCDBrush(List<Ref<CDBrush>>(all.begin() + 300, all.end()));

    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
        const Vector3 start = RandomPoint({70, 10, 70});
        const Vector3 delta = RandomPoint({30, 8, 30});
        const auto query = [&] { return SweptBox(start, delta, i); };
        const Ref<BrushTraceInfo> nearest = NearestOfAll(all, query);
        const bool inside =
            std::ranges::any_of(all, [&](const Ref<CDBrush>& brush) { return brush->PointInBrush(start, -0.3f); });
        ASSERT_EQ(tree.PointInBrush(start, -0.3f), inside);
        const auto byTree = query(), byGrid = query();
        ASSERT_EQ(tree.BrushTrace(*byTree), static_cast<bool>(nearest));
        ASSERT_EQ(grid.TraceCDBrush(*byGrid), static_cast<bool>(nearest));
        if (!nearest || nearest->Fraction == 0)
            continue;
        ++hits;
        for (const auto& found : {byTree, byGrid}) {
            ASSERT_EQ(found->Fraction, nearest->Fraction);
            ASSERT_TRUE(found->ClipPlane == nearest->ClipPlane && found->HitObject == nearest->HitObject);
            ASSERT_EQ(found->ClipPlaneIdx, nearest->ClipPlaneIdx);
            ASSERT_EQ(found->HitFlags, nearest->HitFlags);
        }
    }
    EXPECT_GT(hits, 100);

    tree.RemoveCDBrush(all);
    EXPECT_FALSE(tree.PointInBrush(all[0]->BoundAABB.Center(), 0));
}

TEST_F(Brushes, TheTreeOfAWideFlatMapAnswersAsIfEveryBrushWereTested) {
    // It is cut into columns before it is cut into layers, so that its leaves are about as thick as they are wide and
    // as its brushes, and only the slots of the lower halves along y are filled.
    List<Ref<CDBrush>> all;
    for (uint32_t id = 0; id < 3000; ++id) {
        all.AddRange(BoxCollide(id, RandomPoint({150, 4, 150}), RandomPoint({1, 1, 1}) + Vector3::One() * 1.5f,
                                RandomPoint({180, 180, 180}), id % 32)
                         ->LstBrush);
    }
    UECollisionTree tree(all);
    // How many times wider than thick the flattest leaf is.
    const std::function<float(const UECollisioinTreeNode&)> flattest = [&](const UECollisioinTreeNode& node) {
        const Vector3 size = node.AABB.Extents();
        float most = node.IsLeaf() ? std::max(size.x, size.z) / size.y : 0;
        for (const auto& child : node.Children)
            most = child ? std::max(most, flattest(*child)) : most;
        return most;
    };
    const auto& root = tree.Root()->Children;
    ASSERT_TRUE(root[1] && root[4] && root[5] && !root[2] && !root[3] && !root[6] && !root[7]);
    ASSERT_LE(flattest(*tree.Root()), 2.0f);

    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 start = RandomPoint({150, 5, 150});
        const Vector3 delta = RandomPoint({3, 3, 3});
        const auto query = [&] { return SweptBox(start, delta, i); };
        const Ref<BrushTraceInfo> nearest = NearestOfAll(all, query);
        const auto found = query();
        ASSERT_EQ(tree.BrushTrace(*found), static_cast<bool>(nearest)) << i;
        if (!nearest)
            continue;
        ++hits;
        ASSERT_EQ(found->Fraction, nearest->Fraction);
        // A ray keeps having started inside any brush that it tested, hit or not.
        ASSERT_TRUE(i % 2 || found->StartSolid == nearest->StartSolid);
        if (nearest->Fraction > 0)
            ASSERT_TRUE(found->ClipPlane == nearest->ClipPlane && found->HitObject == nearest->HitObject);
    }
    EXPECT_GT(hits, 200);
}

TEST_F(Brushes, AHeapOfHugeBrushesStillGivesATree) {
    for (uint32_t id = 0; id < 20; ++id)
        store->AddTerrData(BoxCollide(id, {}, {1e5f, 1, 1e5f}));
    brushes->ResetCollisionMap();
    EXPECT_NEAR(DistanceToBrush({500, 5, 500}, {0, -10, 0}), 4, 0.001f);
}

TEST_F(Brushes, TheMapsRaysMeetOnlyModelShellsAmongTheShellsAndKeepANearerHit) {
    // Along x: a plain object among the models' shells, then a shell, then a piece of the map.
    Place({BoxOf<UECollide>(1, {10, 0, 0}, TERRAINDATA_TYPE::DYN_CONVEX_DATA), BoxOf<UEDynCollideData>(2, {20, 0, 0}),
           BoxOf<UECollide>(3, {30, 0, 0})});
    UERayTrace trace;
    ASSERT_TRUE(brushes->RayTrace({}, {100, 0, 0}, trace));
    EXPECT_THAT(trace.HitPos(), IsAt(19, 0, 0));
    EXPECT_EQ(trace.HitNormal(), Vector3(-1, 0, 0));
    EXPECT_FALSE(trace.StartSolid());

    // A hit no nearer than the one held is still a hit, and changes nothing.
    trace.traceRt->hitPos = {0, 7, 0};
    trace.traceRt->hitNormal = {0, 0, 1};
    for (const float held : {trace.HitDist(), 15.f}) {
        trace.traceRt->hitDist = held;
        EXPECT_TRUE(brushes->RayTrace({}, {100, 0, 0}, trace));
        EXPECT_EQ(trace.HitPos(), Vector3(0, 7, 0));
        EXPECT_EQ(trace.HitNormal(), Vector3(0, 0, 1));
    }

    // From inside the shell the ray meets only the map's piece, which it did not start in.
    trace.Reset();
    trace.traceRt->StartSolid = true;
    ASSERT_TRUE(brushes->RayTrace({20, 0, 0}, {100, 0, 0}, trace));
    EXPECT_THAT(trace.HitPos(), IsAt(29, 0, 0));
    EXPECT_FALSE(trace.StartSolid());
}

TEST_F(Brushes, TheGridSeesOnlyItsWindowAndFollowsTheCentre) {
    EXPECT_EQ(UECDBrushMan::GetKey(-1, 2), 0x0002FFFFu);
    UECDBrushMan grid;
    grid.Init(10, 3, 3);
    const auto far = BoxCollide(2, {55, 0, 0}, Vector3::One());
    grid.AddCollide(BoxCollide(1, {5, 0, 0}, Vector3::One()));
    grid.AddCollide(far);
    const auto firstHitX = [&](float centerX) {
        grid.UpdateCenter({centerX, 0, 0});
        Vector3 hit, normal;
        float fraction;
        return grid.RayTrace({}, {100, 0, 0}, hit, fraction, normal) ? std::round(hit.x) : -1;
    };
    EXPECT_EQ(firstHitX(0), 4);
    Vector3 at, facing;
    float part = 0;
    ASSERT_TRUE(grid.RayTrace({}, {100, 0, 0}, at, part, facing));
    EXPECT_NEAR(part, 0.04f, 1e-5f);
    EXPECT_EQ(facing, Vector3(-1, 0, 0));
    EXPECT_EQ(firstHitX(50), 54);
    EXPECT_EQ(firstHitX(0), 4);
    // Made ready again, the grid forgets the colliders still queued, and the brushes that it held outside its window.
    grid.AddCollide(BoxCollide(7, {-5, 0, 0}, Vector3::One()));
    grid.Init(10, 3, 3);
    grid.UpdateCenter({});
    Vector3 behind;
    EXPECT_FALSE(grid.RayTrace({}, {-100, 0, 0}, behind, part, facing)) << "a queued collider is dropped";

    grid.Init(10, 3, 3);
    grid.AddCollide(BoxCollide(1, {5, 0, 0}, Vector3::One()));
    EXPECT_EQ(firstHitX(0), 4);
    EXPECT_EQ(firstHitX(50), -1);
    grid.Init(10, 3, 3);
    grid.AddCollide(BoxCollide(1, {5, 0, 0}, Vector3::One()));
    grid.AddCollide(far);
    EXPECT_EQ(firstHitX(0), 4);
    grid.RemoveCollide(far);
    EXPECT_EQ(firstHitX(50), -1);

    // Cell 0 reaches a whole cell to either side; an even window has its extra cell below the centre.
    int16_t x, z;
    for (const auto& [at, cell] : {std::pair(-5.0f, 0), std::pair(5.0f, 0), std::pair(-15.0f, -1)}) {
        grid.GetCellPos({at, 0, at}, x, z);
        EXPECT_EQ(std::pair(int{x}, int{z}), std::pair(cell, cell)) << at;
    }
    for (const auto& [cells, first, last] : {std::tuple(3, -1, 1), std::tuple(4, -2, 1)}) {
        grid.Init(10, cells, cells);
        bool added = false;
        ASSERT_TRUE(grid.UpdateCell({}, added) && added);
        for (int i = first - 1; i <= last + 1; ++i) {
            const bool inside = i >= first && i <= last;
            const Ref<UECDBrushCell> cell = grid.GetCell(UECDBrushMan::GetKey(i, i));
            EXPECT_EQ(cell && cell->Used, inside) << cells << " cells, cell " << i;
        }
    }

    // A queued collider leaves the queue only; one with a brush missing is filed and taken out without it.
    const auto gap = BoxCollide(3, {5, 0, 0}, Vector3::One());
    gap->LstBrush.Add(nullptr);
    grid.AddCollide(gap);
    EXPECT_TRUE(grid.RemoveCollide(gap));
    EXPECT_EQ(firstHitX(0), -1);
    grid.AddCollide(gap);
    EXPECT_EQ(firstHitX(0), 4);
    EXPECT_TRUE(grid.RemoveCollide(gap));
    EXPECT_EQ(firstHitX(0), -1);

    // A cell's box shrinks back when a collider leaves it; a brush that rays skip is not met, and a miss leaves the
    // answers as they were.
    const auto near = BoxCollide(4, {2, 0, 0}, Vector3::One());
    const auto wide = BoxCollide(5, {6, 0, 0}, Vector3::One() * 2);
    grid.AddCollide(near);
    grid.AddCollide(wide);
    EXPECT_EQ(firstHitX(0), 1);
    const Ref<UECDBrushCell> cell = grid.GetCell(grid.GetKey(Vector3(2, 0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_THAT(cell->AABB.Mins(), IsAt(1, -2, -2));
    grid.RemoveCollide(wide);
    EXPECT_THAT(cell->AABB.Maxs(), IsAt(3, 1, 1));
    near->LstBrush[0]->Flags = ConvexData::CHFLAG_SKIP_RAYTRACE;
    Vector3 hit(7, 7, 7), normal(7, 7, 7);
    float fraction = 7;
    EXPECT_FALSE(grid.RayTrace({}, {100, 0, 0}, hit, fraction, normal));
    EXPECT_EQ(std::tuple(hit, fraction, normal), std::tuple(Vector3(7, 7, 7), 7.0f, Vector3(7, 7, 7)));

    // A full window that moves on hands a cell over to the new place with its brushes outside and its box empty.
    grid.Init(10, 1, 1);
    grid.AddCollide(BoxCollide(6, {5, 0, 0}, Vector3::One()));
    EXPECT_EQ(firstHitX(0), 4);
    EXPECT_EQ(firstHitX(50), -1);
    const Ref<UECDBrushCell> moved = grid.GetCell(UECDBrushMan::GetKey(5, 0));
    ASSERT_TRUE(moved && moved->LstCDBrush.empty());
    EXPECT_GT(moved->AABB.Mins().x, moved->AABB.Maxs().x) << "an empty box";
    EXPECT_EQ(firstHitX(0), 4);

    // Rows run along z and columns along x; a centre in the cell the grid starts from changes nothing.
    grid.Init(10, 1, 5);
    bool added = false;
    ASSERT_TRUE(grid.UpdateCell({}, added) && added);
    EXPECT_TRUE(grid.GetCell(UECDBrushMan::GetKey(2, 0)) && grid.GetCell(UECDBrushMan::GetKey(-2, 0)));
    EXPECT_FALSE(grid.GetCell(UECDBrushMan::GetKey(0, -1)) || grid.GetCell(UECDBrushMan::GetKey(0, -2)));
    grid.Init(1, 1, 1);
    ASSERT_TRUE(grid.UpdateCell({-9999, 0, -9999}, added));
    EXPECT_FALSE(added);
    EXPECT_FALSE(grid.GetCell(UECDBrushMan::GetKey(-9999, -9999)));
}

TEST_F(Brushes, AColliderInEitherFormBlocksWhereItIsMovedAndStopsWhenRemoved) {
    const TempFolder folder;
    for (const auto form : {kHullForm, kBrushForm}) {
        const auto authored = BoxCollide(9, {}, {1, 1, 3});
        authored->DataFlag = form;
        const auto collider = New<UECollide>();
        ASSERT_TRUE(UEConvexSaveTool::SaveCollide(*authored, folder.Path("first")));
        ASSERT_TRUE(UEConvexSaveTool::LoadCollide(folder.Path("first"), *collider));
        ASSERT_TRUE(UEConvexSaveTool::SaveCollide(*collider, folder.Path("second")));
        EXPECT_EQ(ReadFile(folder.Path("second")), ReadFile(folder.Path("first")));

        collider->Transform(Matrix4x4::TRS({20, 0, 0}, Quaternion::Euler({0, 90, 0}), Vector3::One() * 2));
        EXPECT_THAT(collider->GetBound().Mins(), IsAt(14, -2, -2));
        Place({collider});
        EXPECT_NEAR(DistanceToBrush({}, {30, 0, 0}), 14, 0.001f);
        collider->Info->IsDynamic = true;
        brushes->ResetCollisionMap();
        EXPECT_EQ(DistanceToBrush({}, {30, 0, 0}), -1);
        collider->Info->IsDynamic = false;
        brushes->ResetCollisionMap();
        store->RemoveTerrData(TERRAINDATA_TYPE::CONVEX_HULL, 9);
        EXPECT_EQ(DistanceToBrush({}, {30, 0, 0}), -1) << "even before the tree is rebuilt";
    }
}

TEST_F(Brushes, MapFilesAreReadFromBytesWithNothingLeftOverFromTheLastMap) {
    const Bytes dynamicMap = Packed(2, 1, 5, 77, uint8_t{1}, 8, -3, 1) + SlabRecord(0);
    ASSERT_TRUE(store->LoadConvexData(FileOver(dynamicMap)));
    const auto read = As<UECollide>(store->GetTerrData(77, TERRAINDATA_TYPE::CONVEX_HULL));
    EXPECT_EQ(read->Info->EntityID, -3);
    EXPECT_EQ(read->GetCDBrush(0)->Flags, 2u);
    EXPECT_EQ(ConvexFile({read}, static_cast<COLLIDE_DATA_FLAG>(5)), dynamicMap);
    store->AddTerrData(New<UEDynCollideData>());
    store->UnLoad();

    ASSERT_TRUE(store->LoadConvexData(FileOver(Packed(1, 2, 1, 5, 1) + SlabRecord(0) + Packed(6, 1) + SlabRecord(10))));
    brushes->ResetCollisionMap();
    EXPECT_NEAR(DistanceToBrush({0, 5, 0}, {0, -9, 0}), 4, 0.001f);
    EXPECT_NEAR(DistanceToBrush({10, 5, 0}, {0, -9, 0}), 4, 0.001f);
    store->UnLoad();

    EXPECT_TRUE(store->LoadConvexData(FileOver(Packed(2, -1, 0))));
    EXPECT_FALSE(store->LoadConvexData(FileOver(Packed(1, 1, 1, 5, 1) + SlabRecord(INFINITY))));
    EXPECT_FALSE(store->LoadConvexData(FileOver(Packed(1, 1, 0, 6, 1, 0, 1, NAN, 0.f, 0.f, 0))));
    EXPECT_FALSE(store->LoadConvexData(FileOver(Packed(1, 1, 1, 7, 2) + SlabRecord(0))));
    EXPECT_FALSE(UEConvexSaveTool::LoadCollide(Packed(2, 0, 1), *read));
}

TEST_F(Brushes, ABoxTurnedInsideOutIsDamagedAndNoCollidersPlaceUndoesTheTree) {
    // The fuzzer's case: a collider whose one brush has a box of half size -1.8e38 across y. Moved, as a scene's
    // colliders are, its bounds reached the tree's order of nearness as NaN, which was cast to an integer.
    const Bytes insideOut = Packed(0, 1, 8, 1, 1.1e-44f, 9.1e-41f, 3.6e-43f, 0.f, -1.8e38f, 2.4e-38f, 0, 0);
    ASSERT_EQ(insideOut.Count(), 48);
    const auto collider = New<UECollide>();
    EXPECT_FALSE(UEConvexSaveTool::LoadCollide(insideOut, *collider));
    EXPECT_TRUE(collider->LstBrush.empty());
    // Along any one axis, and the log says why, as it does for a file cut short.
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 halfSize = Vector3::One();
        halfSize[axis] = -1;
        const LogCapture log;
        EXPECT_FALSE(store->LoadConvexData(
            FileOver(Packed(0, 1, 1, 9, 1, 0.f, 0.f, 0.f, halfSize.x, halfSize.y, halfSize.z, 0, 0))))
            << axis;
        EXPECT_TRUE(log.Contains("The box of a collision brush is turned inside out.")) << log.Errors();
        store->UnLoad();
    }
    collider->Transform(Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler({10, 20, 30}), Vector3::One()));
    Place({collider});
    EXPECT_EQ(DistanceToBrush({1, 5, 3}, {0, -9, 0}), -1);

    // A brush beyond the empty box's reach gives its collider its own bounds.
    ASSERT_TRUE(store->LoadConvexData(FileOver(Packed(0, 1, 1, 4, 1, 3e38f, 0.f, 0.f, 1e37f, 1.f, 1.f, 0, 0))));
    const auto far = As<UECollide>(store->GetTerrData(4, TERRAINDATA_TYPE::CONVEX_HULL));
    EXPECT_EQ(far->GetBound().Mins(), Vector3(3e38f - 1e37f, -1, -1)) << far->GetBound().Mins().ToString();
    EXPECT_EQ(far->GetBound().Maxs(), Vector3(3e38f + 1e37f, 1, 1)) << far->GetBound().Maxs().ToString();
    store->UnLoad();

    // Sound numbers too may be moved past the range of floats; the brushes beside them are still found.
    const Ref<UECollide> huge = BoxCollide(2, {}, Vector3::One());
    huge->Transform(Matrix4x4::TRS({}, Quaternion::Euler({10, 20, 30}), Vector3::One() * 3e38f));
    Place({huge});
    Place({BoxCollide(3, {10, 0, 0}, Vector3::One())});
    EXPECT_NEAR(DistanceToBrush({10, 5, 0}, {0, -9, 0}), 4, 0.001f);
}

TEST_F(Brushes, LoadingAndLeavingMapsGrowsNothing) {
    List<Ref<UECollide>> collides;
    for (uint32_t id = 0; id < 40; ++id)
        collides.Add(BoxCollide(id, {id * 4.0f, 0, 0}, Vector3::One(), {0, 30, 0}));
    const Bytes files[] = {ConvexFile(collides, kHullForm), ConvexFile(collides, kBrushForm)};
    int64_t objectsWhenWarm = 0;
    for (int visit = 0; visit < 12; ++visit) {
        LoadGround(Hills, 2);
        ASSERT_TRUE(store->LoadConvexData(FileOver(files[visit % 2])));
        brushes->ResetCollisionMap();
        EXPECT_NEAR(DistanceToBrush({80, 5, 0}, {0, -9, 0}), 4, 0.001f);
        terrain->UnLoad();
        brushes->UnLoad();
        store->UnLoad();
        if (visit == 1)
            objectsWhenWarm = Object::LiveObjectCount();
    }
    EXPECT_EQ(Object::LiveObjectCount(), objectsWhenWarm);
}

TEST_F(Brushes, APointCloudBecomesAColliderThatHoldsItsPoints) {
    List<Vector3> points;
    for (int i = 0; i < 60; ++i)
        points.Add(Vector3::Scale(random.InsideUnitSphere(), {30, 10, 20}));
    GiftWrap wrap(points);
    wrap.ComputeConvexHull();
    const auto polytope = New<ConvexPolytope>();
    ASSERT_TRUE(polytope->Init(wrap));
    polytope->Goto(14);
    const auto collide = New<UECollide>();
    collide->AddConvexHullData(New<ConvexData>());
    polytope->ExportCHData(*collide->GetConvexData(0));

    ASSERT_TRUE(store->LoadConvexData(FileOver(ConvexFile({collide}))));
    brushes->ResetCollisionMap();
    for (const Vector3& point : points) {
        ASSERT_TRUE(brushes->PointInBrush(point, 0.02f));
        ASSERT_GT(DistanceToBrush(point.Normalized() * 200, point.Normalized() * -200), 0);
    }
}

TEST_F(Brushes, AWallRecordIsReadBoundedAndWrittenBack) {
    const Bytes record = Packed(4, 0, 10.f, 0.f, 0.f, 2.f, 4.f, 2.f, 3.f, 2, 0.f, 0.f, 0.f, 5.f, 1.f, 0.f);
    UETerrDataCollideWall wall;
    EXPECT_FALSE(wall.Load(FileOver(record), 3));
    ASSERT_TRUE(wall.Load(FileOver(record), 2));
    EXPECT_EQ(wall.GetAABB(), Bounds::FromMinMax({}, {5, 4, 0}));
    EXPECT_EQ(WrittenBy([&](const auto& file) { wall.Save(file); }), record);
    EXPECT_EQ(wall.CreateMeshList().at(0)->LocalBounds(), Bounds::FromMinMax({}, {5, 4, 0.5f}));
    wall.CollideShape = COLLIDE_SHAPE::COLLIDE_BOX;
    wall.Height(6);
    EXPECT_EQ(wall.GetAABB(), Bounds::FromMinMax({8, -3, -1}, {12, 3, 1}));
    wall.SetScaleValue({4, 8, 2});
    EXPECT_EQ(wall.GetAABB(), Bounds::FromMinMax({8, -4, -1}, {12, 4, 1})) << "length, height and width";
    wall.CollideShape = COLLIDE_SHAPE::COLLIDE_CLINDER;
    wall.Radius(2);
    EXPECT_EQ(wall.GetAABB(), Bounds::FromMinMax({8, -4, -2}, {12, 4, 2}));

    // A corner faces as the last triangle round it: the bottom one at the end down, the top one at the start up. Each
    // pair of points gets a mesh.
    EXPECT_FALSE(wall.UpdatePointLst(wall.LstPoints()));
    EXPECT_TRUE(wall.UpdatePointLst({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}));
    const List<Ref<Mesh>> meshes = wall.CreateMeshList();
    ASSERT_EQ(meshes.Count(), 2);
    EXPECT_THAT(meshes[0]->Normals()[0], IsAt(0, -1, 0));
    EXPECT_THAT(meshes[0]->Normals()[2], IsAt(0, 1, 0));
}

TEST_F(Brushes, ScriptsChangeRecordsInPlace) {
    const auto box = BoxCollide(1, {5, 0, 0}, Vector3::One(), {}, 2);
    Place({box});
    ScriptFixture lua;
    lua.Set("box", box);
    EXPECT_TRUE(lua.Run(R"(
        local V = Host.Vector3
        local info = RUDavado.BrushTraceInfo.New()
        info:Init(V(0, 0, 0), V(8, 0, 0), V(0, 0, 0), 0, true)
        assert(RUDavado.UECollision.AABBCollideWithBrush(info) and not RUDavado.UECollision.AABBCollideWithBrush(nil))
        assert(info:ClipPlaneNormal() == -1 and info.HitFlags == 2 and info.HitObject == box.LstBrush[0])

        local brushes = box.LstBrush
        box.Info.ObjectID = 12
        box:Transform(Host.Matrix4x4.Translate(V(0, 3, 0)))
        assert(box:GetBound():IsPointIn(V(5, 3, 0)) and box:GetFaceNum(0) == 6 and box:GetCDBrush(1) == nil)
        box:UnLoad()
        assert(brushes.Count == 0)
        assert(RUDavado.UEDynCollideData.New().TDatType == RUDavado.TERRAINDATA_TYPE.DYN_CONVEX_DATA)

        local pick = RUDavado.UERayTrace.New()
        local ids = pick.traceRt.hitobjectID
        pick:SetRayInfoF(1, 2, 3, 0, 0, 2)
        for i = 1, 61 do pick:SetTraceRTInfo(2^40 + i, 4, i) end
        assert(pick.ray.direction.z == 1 and ids[59] == 2^40 + 60 and #ids == 60 and pick.HitDist > 3e38)
        assert(pick.traceRt.hitobjectDist[0] == 1, "the hit past the last place is not noted")
        assert(pick.traceRt.hitobjectType[59] == 4)
        pick.traceRt.hitDist, pick.traceRt.hitNormal = 5, V(1, 0, 0)
        pick.traceRt.hitEntity, pick.traceRt.StartSolid, pick.traceDist = 2, true, 40
        pick.traceRt.hituv = Host.Vector2(0.25, 0.5)
        pick:Reset()
        assert(ids[59] == 0 and pick.ray.origin.y == 2 and TRACE_PURPOSE.PURPOSE_MOVE == 1)
        assert(pick.traceRt.hitobjectDist[0] == 0 and pick.traceRt.hitobjectType[59] == 0)
        assert(pick.traceRt.hituv.x == 0.25, "a reset keeps the texture coordinate")
        assert(pick.HitDist > 3e38 and pick.traceRt.hitNormal.y == 1, "a reset result is as far as can be, facing up")
        assert(pick.traceRt.hitEntity == 0 and not pick.StartSolid and pick.traceDist == 40)
        pick:SetTraceRTInfo(7, 1, 2)
        assert(ids[0] == 7, "a reset result notes hits from its first place")
        pick.ray = Host.Ray(V(4, 5, 6), V(0, 3, 0))
        assert(pick.ray.origin.x == 4 and pick.ray.direction.y == 1 and pick.ray.direction.z == 0)
    )"));
    EXPECT_EQ(box->Info->ObjectID, 12u);
}

} // namespace
