/*
 * Checks the geometry behind map areas and paths: which points a region holds, how a tree of areas
 * answers a position query, and how Bezier segments are sampled, timed and edited. Area tests
 * build events through one helper, hand them to a tree and read the answers from a trace set, from
 * a leave callback or from the current audio manager. Path tests set speeds and controls on
 * points, have segments or whole paths sampled, and compare the samples with constant-acceleration
 * formulas worked out by hand. The order matters there, because samples reflect the points as they
 * stood when sampling last ran. Sample objects go back to a static pool when a segment is reset.
 */
#include "audio/sound/UEAudioMan.h"
#include "host/math/Random.h"
#include "render/debug/UEDebugRender.h"
#include "scenedata/areas/AreaTraceInfo.h"
#include "scenedata/areas/UEAreasTree.h"
#include "scenedata/areas/UEScnDataArea.h"
#include "scenedata/bezier/UEBezierSeg.h"
#include "scenedata/bezier/UEScnDataBezier.h"
#include "scenedata/records/UEScnDataRegion.h"
#include "support/EngineTest.h"
#include "support/HostTest.h"
#include "support/LaidBytes.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;

namespace {

TEST(Regions, ShapesAndHeightBandsDecideWhatIsInside) {
    const auto region = New<UEScnDataRegion>();
    region->Radius(5);
    // With only a radius set, the region is bounded vertically too: 5 up is on the limit and
    // counts as inside, 6 is out.
    EXPECT_TRUE(region->IsPointIn({0, 4, 0}) && region->IsPointIn({0, 5, 0}) && !region->IsPointIn({0, 6, 0}));

    region->RegionShape(REGION_SHAPE::SHAPE_RECT);
    region->SetScaleValue({4, 9, 2});
    // The scale gives full widths about the centre, so x runs from -2 to 2 and z from -1 to 1. The
    // lower edges are inside and the upper ones outside, so neighbouring rectangles do not both
    // claim a shared edge. The scale's y of 9 sets no limit, as a point at 50 is still inside.
    EXPECT_TRUE(region->IsPointIn({-2, 50, -1}) && !region->IsPointIn({2, 0, 0}) && !region->IsPointIn({0, 0, 1}));
    // A maximum height is what bounds a rectangle vertically: with 10, a point at 9 is in and one
    // at 11 is out.
    region->MaxHeight(10);
    EXPECT_TRUE(region->IsPointIn({0, 9, 0}) && !region->IsPointIn({0, 11, 0}));

    region->RegionShape(REGION_SHAPE::SHAPE_POLYGON);
    region->MaxHeight(0);
    region->LstPoints({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Of the two upright edges only the one to the right of the point counts, so the left edge is inside.
    EXPECT_TRUE(region->IsPointIn({2, 0, 2}) && region->IsPointIn({2, 0, 4}) && region->IsPointIn({0, 0, 2}));
    EXPECT_FALSE(region->IsPointIn({5, 0, 2}) || region->IsPointIn({-1, 0, 0}));
    // At z = 2 the line to the right of the point runs exactly through the corner (4, 2), where
    // two edges meet. That corner has to count as one crossing; counted twice or not at all, the
    // point would come out as outside.
    region->LstPoints({{0, 0}, {4, 2}, {0, 4}});
    EXPECT_TRUE(region->IsPointIn({1, 0, 2}));
}

// Builds an area whose RegionType and event are made from the same type number, so that code
// reading either one agrees. The height of 10 lets queries slightly above the position count as
// inside.
Ref<UEScnDataArea> Area(int type, const Vector3& position, float radius) {
    const auto area = New<UEScnDataArea>();
    area->RegionType = type;
    area->CurEvent = UEScnAreaEvent::CreateEvent(type);
    area->CurEvent->Position(position);
    area->CurEvent->MaxHeight(10);
    area->CurEvent->Radius(radius);
    return area;
}

using Footsteps = EngineTest;

// The query itself sets the footstep sound on the current audio manager, so the value carries over
// from one query to the next and the order of the positions is part of the test.
TEST_F(Footsteps, AnAreaSetsItsSoundUntilItIsLeft) {
    const auto gravel = Area(AREA_TYPE::TYPE_AUDIO, {}, 5);
    gravel->CurEvent->ActSpecialSoundId = 7;
    const auto tree = New<UEAreasTree>(OnLeaveArea([](const auto&) {}));
    // Two areas are too few to split at a minimum of 16, so both sit in one leaf and each query
    // there sees the gravel, also to report that it was left.
    tree->Build({gravel, Area(AREA_TYPE::TYPE_AUDIO, {6, 0, 0}, 5)}, 16, 16);

    const auto set = New<AreaTraceInfoSet>();
    // Gravel covers x from -5 to 5 and the second area, which is given no sound, 1 to 11. At 3
    // both hold the point and the 7 stays; at 8 only the second does, so leaving the gravel clears
    // the sound to 0; at 0 the gravel sets it again.
    for (const auto& [x, sound] : {std::pair{-1.f, 7}, {3.f, 7}, {8.f, 0}, {0.f, 7}}) {
        set->Reset();
        tree->IsPointIn(*set, {x, 1, 0});
        EXPECT_EQ(UEAudioMan::Current()->SpecialFootStepId, sound) << x;
    }
}

TEST_F(Footsteps, AnOutlineFollowsTheCornersOfShadowAndWaterHalfAMetreUp) {
    for (const int type : {AREA_TYPE::TYPE_SHADOW, AREA_TYPE::TYPE_WATER, AREA_TYPE::TYPE_AUDIO}) {
        const Ref<UEScnDataArea> area = Area(type, {0, 3, 0}, 5);
        area->RegionType = type;
        area->CurEvent->RegionShape(REGION_SHAPE::SHAPE_POLYGON);
        area->CurEvent->LstPoints({{10, 10}, {20, 10}, {20, 20}});
        // A polygon's box comes from its corners and not from the radius: a circle of 5 about x =
        // 0 would start at -5.
        EXPECT_EQ(area->GetAABB().Min().x, 10) << "the box starts at the first corner";
        area->DebugRender(true);
        // This extra reference keeps the outline object alive after the area lets go of it, so
        // that its line can still be looked at below.
        const Ref<UEDebugRender> outline = area->_DebugRender;
        area->DebugRender(true);
        EXPECT_EQ(area->_DebugRender, outline) << "one outline, made once";
        EXPECT_TRUE(outline->LineRender) << "with a line to draw";
        const List<Vector3>& line = area->_DebugRender->PosList;
        if (type == AREA_TYPE::TYPE_AUDIO) {
            EXPECT_TRUE(line.empty());
        } else {
            ASSERT_EQ(line.Count(), 3) << type;
            // A corner's two numbers are x and z, and the height comes from the area: (20, 10) at
            // a position of y = 3 is drawn at (20, 3.5, 10).
            EXPECT_THAT(line[1], IsAt(20, 3.5f, 10)) << type;
        }
        area->DebugRender(false);
        EXPECT_FALSE(area->_DebugRender);
        // The area drops its outline at once, but the line is checked only after frames have run,
        // since removing it may wait for them.
        RunFrames();
        EXPECT_FALSE(outline->LineRender) << "cleared, the line goes";
    }

    // Only water hands on water values.
    AreaTraceInfo info;
    info.CurEvent = UEScnAreaEvent::CreateEvent(AREA_TYPE::TYPE_SHADOW);
    EXPECT_FALSE(info.UsePersonHeight() || info.EffectPath() || info.CoolOnMove() != 0);
    info.CurEvent = UEScnAreaEvent::CreateEvent(AREA_TYPE::TYPE_WATER);
    EXPECT_TRUE(info.UsePersonHeight());
    // The expected 0.3 is what a freshly created water event gives, with nothing set on it here.
    EXPECT_NEAR(info.CoolOnMove(), 0.3f, 1e-6f);
}

// Compares the tree with a plain loop over the same areas. It fixes two rules that splitting must
// not disturb: audio areas are all reported, in list order, while of the other areas the last one
// in the list wins.
TEST(Areas, ASplitTreeAnswersAsAPlainScanDoes) {
    RandomStream random(5);
    const auto somewhere = [&] {
        // Braces evaluate their arguments from left to right, so the draws from the seeded stream
        // fall to x, y and z in a fixed order.
        return Vector3{random.Range(-90.f, 90.f), random.Value(), random.Range(-90.f, 90.f)};
    };
    List<Ref<UEScnDataArea>> areas;
    for (int i = 0; i < 120; ++i)
        areas.Add(Area(i % 3, somewhere(), random.Range(4.f, 20.f)));
    int leaves = 0;
    const auto tree = New<UEAreasTree>(OnLeaveArea([&](const auto&) { ++leaves; }));
    // The area with an infinite radius goes only into the copy given to the tree. The plain scan
    // does not know it, so the answers match only if the tree leaves it out; kept, it would also
    // spoil the bounds that splitting works with.
    List<Ref<UEScnDataArea>> withBadOne = areas;
    withBadOne.Add(Area(0, {}, Math::Infinity));
    tree->Build(withBadOne, 16, 16);

    const auto set = New<AreaTraceInfoSet>();
    for (int query = 0; query < 300; ++query) {
        const Vector3 position = somewhere();
        List<Ref<UEScnAreaEvent>> sounds;
        Ref<UEScnDataArea> last;
        // List order decides here: sounds pile up, and a later shadow or water area replaces an
        // earlier one.
        for (const auto& area : areas) {
            if (area->IsPointIn(position))
                area->RegionType == AREA_TYPE::TYPE_AUDIO ? sounds.Add(area->CurEvent) : void(last = area);
        }
        // Clears the previous query's hits, so that only this position's areas are compared.
        set->Reset();
        tree->IsPointIn(*set, position);
        // Compares the events themselves by reference, in order, so an area reported twice from
        // two leaves would fail as well.
        ASSERT_TRUE(std::ranges::equal(set->Audios, sounds, {}, &AreaTraceInfo::CurEvent));
        ASSERT_EQ(set->ShadowOrWater.IsIn, last != nullptr);
        const bool isWater = last && last->RegionType == AREA_TYPE::TYPE_WATER;
        // The water height is the winning event's own y. It is 0 when a shadow area wins over
        // water, not only when nothing is hit.
        ASSERT_EQ(set->ShadowOrWater.WaterHeight, isWater ? last->CurEvent->Position().y : 0);
    }
    // Shows that the tree did split. A single leaf would report nearly all 120 areas for each of
    // the 300 queries, close to 36000, while fewer than 20 a query stays under 6000.
    EXPECT_THAT(leaves, testing::AllOf(testing::Gt(0), testing::Lt(300 * 20)));

    tree->Release();
    // Emptied before the query, so that IsIn cannot be left over from the loop and a hit could
    // come only from the released tree.
    set->Reset();
    tree->IsPointIn(*set, areas[0]->CurEvent->Position());
    EXPECT_FALSE(set->ShadowOrWater.IsIn);
}

TEST(Areas, ANodeSplitsFromSixteenAreasAndSixteenMetresAcross) {
    struct Case {
        const char* what;
        int areas;
        // The distance between neighbouring centres, in metres. Four columns at 16 have centres at
        // -24, -8, 8 and 24, so with a radius of 0.5 the root is 49 metres wide and no area
        // straddles the middle.
        float spacing;
        // How many areas the one query reports as left, which equals the number of areas in the
        // leaf it reaches.
        int leavings;
        // Scales the spread along x only. At 0 the columns fall together, leaving a strip 1 metre
        // wide and 49 long, too narrow to split although it is long enough along z.
        float across = 1;
        float x = 0;
    };
    // A grid of small areas, 10 metres high. A query high over the first reports leaving every area of the leaf that
    // it visits, which is as high as the root.
    const Case cases[] = {
        {"sixteen areas over 50 metres split into quarters of four", 16, 16, 4},
        {"fifteen areas stay in one leaf", 15, 16, 15},
        {"sixteen areas 14 metres across stay in one leaf", 16, 4.33f, 16},
        {"sixteen areas in a line along z stay in one leaf", 16, 16, 16, 0, 10},
    };
    for (const Case& row : cases) {
        List<Ref<UEScnDataArea>> areas;
        for (int i = 0; i < row.areas; ++i) {
            // The remainder picks the column and the whole division the row, so 15 areas lack just
            // the last corner and keep the same lower bounds as 16.
            const Vector3 center{row.x + row.across * row.spacing * (i % 4 - 1.5f), 0, row.spacing * (i / 4 - 1.5f)};
            areas.Add(Area(AREA_TYPE::TYPE_SHADOW, center, 0.5f));
        }
        int leavings = 0;
        const auto tree = New<UEAreasTree>(OnLeaveArea([&](const auto&) { ++leavings; }));
        tree->Build(areas, UEAreasTree::kMinAreasToSplit, UEAreasTree::kMinNodeSize);
        EXPECT_NEAR(tree->AABB().Min().z, -1.5f * row.spacing - 0.5f, 1e-4f) << row.what;
        const auto set = New<AreaTraceInfoSet>();
        tree->IsPointIn(*set, areas[0]->CurEvent->Position() + Vector3(0, 9, 0));
        EXPECT_EQ(leavings, row.leavings) << row.what;
    }
}

// A reset collects the nodes of a subtree in a list while stripping them. Each child is added
// before its parent, and each node must come out with no areas, children or bounds, ready to be
// used again.
TEST(Areas, AResetSubtreeGoesBackChildrenFirstInSlotOrder) {
    const auto root = New<UEAreasTreeNode>();
    for (Ref<UEAreasTreeNode>& child : root->Children) {
        child = New<UEAreasTreeNode>();
        child->AABB = Bounds({1, 2, 3}, {4, 4, 4});
        child->LstAreas.Add(Area(AREA_TYPE::TYPE_SHADOW, {}, 1));
    }
    // The array is copied because the reset clears the root's child slots; without the copy there
    // would be nothing to compare the order with.
    const std::array quarters = root->Children;
    root->AABB = Bounds({5, 0, 5}, {10, 10, 10});
    List<Ref<UEAreasTreeNode>> list;
    root->Reset(list);
    ASSERT_EQ(list.Count(), 5);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(list[slot], quarters[slot]) << slot;
    EXPECT_EQ(list[4], root);
    for (const auto& node : list) {
        EXPECT_TRUE(node->LstAreas.empty() && node->IsLeaf());
        EXPECT_EQ(node->AABB.center, Vector3());
        EXPECT_EQ(node->AABB.extents, Vector3());
        EXPECT_TRUE(std::ranges::none_of(node->Children, [](const auto& child) { return bool(child); }));
    }
}

TEST(Paths, AreEditedSampledAndWalkedFromScripts) {
    ScriptFixture lua;
    // The first path ends as a straight 12 metres from x = 0, once the middle point is removed. A
    // check radius of 2 still gives steps of 5, hence samples at 0, 5, 10 and 12; at speed 3 they
    // are timed 10 / 3 and 4. With speeds 0 and 6 the acceleration is 36 / 24 = 1.5, so after 2
    // seconds x is 0.5 * 1.5 * 4 = 3, and a time past the end stays at 12. The segment must keep
    // working after its path is collected.
    EXPECT_TRUE(lua.Run(R"(
        local V = Host.Vector3
        NearTolerance = 1e-3
        local path = RUDavado.UEScnDataBezier.New()
        path:AddPoint(V(6, 0, 5), 0)
        path:AddPoint(V(12, 0, 0), 0)
        path:InsertPoint(V(0, 0, 0), 0)
        assert(path:GetSegNum() == 2 and path:GetSegment(1).HeadIdx == 1 and path:GetSegment(2) == nil)
        assert(path:RemovePoint(1) and not path:RemovePoint(2))

        path.PathMoveCheckRadius = 2
        path:GeneratePathMoveSamples()
        assert(path.LstPathMoveSamples.Count == 4 and path.LstPathMoveAABBs.Count == 3)
        near(path.LstPathMoveSamples[2].Pos.x, 10)
        near(path.LstPathMoveSamples[2].Time, 10 / 3)
        near(path.LstPathMoveSamples[3].Time, 4)

        local segment = path:GetSegment(0)
        path:GetPoint(0).Speed, path:GetPoint(1).Speed = 0, 6
        segment:UpdateSegment()
        near(segment:GetRuntimePos(2).x, 3)
        near(segment:GetRuntimePos(99).x, 12)
        segment.HeadCtrl = V(0, 0, 8)
        local first, second = path:GetPoint(0), path:GetPoint(1)
        path = nil
        collectgarbage()
        segment:UpdateSegment()
        assert(segment.LstSamples.Count > 2 and segment.Length > 13)
        -- Even speeds time the samples by the distance walked; two speeds of 0 take the longest time there is.
        first.Speed, second.Speed = 3, 3
        segment:UpdateSegment()
        local inner = segment.LstSamples[1]
        near(inner.Time, V.Distance(segment.LstSamples[0].Pos, inner.Pos) / 3)
        first.Speed, second.Speed = 0, 0
        segment:UpdateSegment()
        assert(segment.SegTime > 3e38 and segment.SegTime < math.huge, segment.SegTime)

        -- However short or long, a bend is cut into five to fifty steps, along the cubic of its controls.
        for _, reach in ipairs({1, 5, 200}) do
            local bend = RUDavado.UEScnDataBezier.New()
            bend:AddPoint(V(0, 0, 0), 0)
            bend:AddPoint(V(reach, 0, 0), 1)
            local part = bend:GetSegment(0)
            part.HeadCtrl, part.TailCtrl = V(0, 0, reach), V(reach, 0, reach)
            part:UpdateSegment()
            -- 5 reaches 8.54 steps along its chord and its controls' turn, rounded to 9.
            assert(part.LstSamples.Count == ({[1] = 5, [5] = 9, [200] = 50})[reach], part.LstSamples.Count)
            local middle = part:Bezier(0.5, true)
            near(middle.x, 0.5 * reach) near(middle.z, 0.75 * reach)
        end
    )"));

    // A curve is closed from four points on, and a parade curve stays in the client.
    const auto curve = New<UEScnDataBezier>();
    // The first and last points already coincide here, so it is the number of points alone that
    // keeps this curve open until the insert.
    for (const Vector3& point : {Vector3(), Vector3(1, 0, 0), Vector3()})
        curve->AddPoint(point, 0);
    EXPECT_FALSE(curve->IsClosedCurve());
    curve->InsertPoint({0, 0, 1}, 1);
    EXPECT_TRUE(curve->IsClosedCurve());
    EXPECT_TRUE(curve->IsSkipInClient());
    curve->ParadeCurve = true;
    EXPECT_FALSE(curve->IsSkipInClient());
}

/// A segment from a head to a tail with the given controls, over points of the given speeds.
Ref<UEBezierSeg> Segment(const Vector3& head, const Vector3& tail, const Vector3& headCtrl, const Vector3& tailCtrl,
                         float headSpeed = 3, float tailSpeed = 3) {
    List<Ref<UEBezierPoint>> points{New<UEBezierPoint>(), New<UEBezierPoint>()};
    points[0]->Pos = head;
    points[0]->Speed = headSpeed;
    points[1]->Pos = tail;
    points[1]->Speed = tailSpeed;
    const auto segment = New<UEBezierSeg>();
    // Init samples the segment straight away, so positions and speeds have to be on the points
    // before it; changes made later need an UpdateSegment.
    segment->Init(points, 0, 1, headCtrl, tailCtrl);
    return segment;
}

TEST(Paths, NeighboursInsertsCopiesAndResetsKeepTheirRules) {
    const auto path = New<UEScnDataBezier>();
    for (const Vector3& point : {Vector3(), Vector3(10, 0, 0), Vector3(20, 0, 0)})
        path->AddPoint(point, 0);
    path->PathMoveCurve = true;
    EXPECT_FALSE(path->IsSkipInClient()) << "a path for moving along stays in the client";

    // Only segments inside the path have neighbours, however the indices were written.
    const Ref<UEBezierSeg> first = path->GetSegment(0);
    const Ref<UEBezierSeg> second = path->GetSegment(1);
    // The indices now form a ring, 0 to 1 and 1 to 0. The first segment must still have none
    // before it, so neighbours go by place in the path and not by matching indices.
    second->TailIdx = 0;
    EXPECT_FALSE(path->GetPreSeg(first));
    second->TailIdx = 2;
    first->HeadIdx = 2;
    EXPECT_FALSE(path->GetNextSeg(second));
    first->TailIdx = 7;
    path->CheckBezier();
    // The check rewrites indices from each segment's place, i to i + 1, which also repairs the 7
    // that lies past the three points.
    EXPECT_EQ(std::pair(first->HeadIdx, first->TailIdx), std::pair(0, 1));
    EXPECT_EQ(std::pair(second->HeadIdx, second->TailIdx), std::pair(1, 2));

    // The segment before an inserted point bends to it.
    path->InsertPoint({15, 0, 5}, 2);
    EXPECT_THAT(path->GetSegment(1)->TailCtrl, IsAt(15, 0, 5));

    // A copy takes the sampling flag, and each segment's stored length.
    path->HighAccuracySample = true;
    // The true length is 10, so a 99 in the copy shows that the length was copied and not measured
    // anew.
    path->GetSegment(0)->Length = 99;
    const auto copy = New<UEScnDataBezier>();
    copy->CloneData(path);
    EXPECT_TRUE(copy->HighAccuracySample);
    EXPECT_EQ(copy->GetSegment(0)->Length, 99);
    path->Reset();
    EXPECT_EQ(path->PathMoveCheckRadius, 0);

    // Removing a middle point, the segment after it takes the head of the one before it, whatever that was.
    const auto odd = New<UEScnDataBezier>();
    for (const Vector3& point : {Vector3(), Vector3(10, 0, 0), Vector3(20, 0, 0)})
        odd->AddPoint(point, 0);
    // The segments now read 2 to 1 and 1 to 2. Removing point 1 leaves one segment: its tail drops
    // from 2 to 1 because the points after the gap move down, while the head of 2 is taken over
    // unadjusted.
    odd->GetSegment(0)->HeadIdx = 2;
    ASSERT_TRUE(odd->RemovePoint(1));
    ASSERT_EQ(odd->GetSegNum(), 1);
    EXPECT_EQ(std::pair(odd->GetSegment(0)->HeadIdx, odd->GetSegment(0)->TailIdx), std::pair(2, 1));
}

TEST(Paths, MoveSamplesFallEveryStepAndSpeedUpAlongTheWay) {
    const auto path = New<UEScnDataBezier>();
    path->AddPoint({}, 0)->Speed = 1;
    path->AddPoint({10, 0, 0}, 1)->Speed = 3;
    path->PathMoveCheckRadius = 5;
    path->GeneratePathMoveSamples();
    ASSERT_EQ(path->LstPathMoveSamples.Count(), 3) << "a sample on the end is the end's";
    // From 1 to 3 m/s over 10 metres the acceleration is (9 - 1) / 20 = 0.4, so 5 metres on the
    // speed is the root of 5, about 2.24.
    EXPECT_NEAR(path->LstPathMoveSamples[1]->Speed, std::sqrt(1 + 2 * 0.4f * 5), 1e-4f);
    // The rest of the step runs on to the end's speed: 10 metres from 1 to 3 m/s take 5 seconds.
    EXPECT_NEAR(path->LstPathMoveSamples[2]->Time, 5, 1e-4f);
    EXPECT_NEAR(path->LstPathMoveSamples[2]->Speed, 3, 1e-4f);
}

TEST(Paths, EachStretchBetweenMoveSamplesHasABoxAroundWhatItWalks) {
    // Straight from the origin to (10, 0, 0), then to (10, 0, 10): samples every 6 metres, and one at the end.
    const auto path = New<UEScnDataBezier>();
    for (const Vector3& point : {Vector3(), Vector3(10, 0, 0), Vector3(10, 0, 10)})
        path->AddPoint(point, 0);
    path->PathMoveCheckRadius = 6;
    // The second run shows that sampling replaces the earlier samples and boxes instead of adding
    // to them.
    for (int run = 0; run < 2; ++run) {
        path->GeneratePathMoveSamples();
        // The path is 20 metres long, so the samples lie at 0, 6, 12, 18 and 20 metres along it.
        ASSERT_EQ(path->LstPathMoveSamples.Count(), 5);
        ASSERT_EQ(path->LstPathMoveAABBs.Count(), 4) << "one box a stretch, also when sampled again";
    }
    // The second stretch turns the corner at (10, 0, 0), which its box takes in.
    const AABB& corner = path->LstPathMoveAABBs[1];
    EXPECT_THAT(corner.Mins(), IsAt(6, 0, 0));
    EXPECT_THAT(corner.Maxs(), IsAt(10, 0, 2));
    EXPECT_THAT(corner.Center(), IsAt(8, 0, 1));
    EXPECT_THAT(corner.Extents(), IsAt(2, 0, 1));

    // A path that turns back: the stretch from x = 6 round the end at x = 10 to x = 8 reaches out to that end.
    const auto back = New<UEScnDataBezier>();
    for (const Vector3& point : {Vector3(), Vector3(10, 0, 0), Vector3(6, 0, 0)})
        back->AddPoint(point, 0);
    back->PathMoveCheckRadius = 6;
    back->GeneratePathMoveSamples();
    ASSERT_EQ(back->LstPathMoveAABBs.Count(), 3);
    // The third sample is 12 metres along: 10 out and 2 back, which puts it at x = 8.
    EXPECT_THAT(back->LstPathMoveSamples[2]->Pos, IsAt(8, 0, 0));
    EXPECT_THAT(back->LstPathMoveAABBs[1].Maxs(), IsAt(10, 0, 0));

    // Points moved since the segments were sampled are sampled again first.
    path->GetPoint(2)->Pos = {10, 0, 20};
    path->GeneratePathMoveSamples();
    // The path is now 10 + 20 = 30 metres, and the step at 30 falls on the end, giving 0, 6, 12,
    // 18, 24 and 30.
    EXPECT_EQ(path->LstPathMoveSamples.Count(), 6);

    // Written, a segment is sampled again and so takes its new length.
    const Ref<UEBezierSeg> last = path->GetSegment(1);
    path->GetPoint(2)->Pos = {10, 0, 30};
    // The bytes are not looked at; the write is made for its effect on the segment, whose length
    // was 20 until now.
    LaidBytes::WrittenBy([&](const auto& out) { EXPECT_TRUE(path->SaveClient(out)); });
    EXPECT_NEAR(last->Length, 30, 1e-4f);
}

TEST(Paths, ASegmentKeepsTheSamplesWhereItTurns) {
    struct Case {
        const char* what;
        Vector3 headCtrl, tailCtrl;
        // Counts the samples kept, head and tail included. Steps that go on in a straight line are
        // dropped, so a straight segment keeps 2 out of its 10 steps.
        int samples;
    };
    // From the origin to (10, 0, 0). The step count is the chord times one and the sine of the angle between
    // the controls, seen from the map's origin; perpendicular controls double it.
    const Case cases[] = {
        {"controls on the chord", {3, 0, 0}, {6, 0, 0}, 2},
        {"controls on the line beyond the ends, where the curve turns back", {-5, 0, 0}, {15, 0, 0}, 2},
        {"perpendicular controls: 10 x 2 steps", {0, 0, 5}, {10, 0, 0}, 20},
    };
    for (const Case& row : cases) {
        const Ref<UEBezierSeg> segment = Segment({}, {10, 0, 0}, row.headCtrl, row.tailCtrl);
        EXPECT_EQ(segment->LstSamples.Count(), row.samples) << row.what;
        // The flag is still set after sampling, and a reset clears it, so it cannot be read as a
        // sign that samples are missing.
        EXPECT_TRUE(segment->NeedUpdate) << row.what;
    }
    EXPECT_NEAR(Segment({}, {10, 0, 0}, {3, 0, 0}, {6, 0, 0})->Length, 10, 1e-4f);

    // A segment whose points and controls all lie on one spot stops at its first step, with no tail sample.
    const Ref<UEBezierSeg> spot = Segment({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(spot->LstSamples.Count(), 1);

    // A tail index past the points leaves the segment as it was.
    const Ref<UEBezierSeg> bend = Segment({}, {10, 0, 0}, {0, 0, 5}, {10, 0, 0});
    const float length = bend->Length;
    // Only two points exist, so the update has to give up before it clears the old samples or the
    // length.
    bend->TailIdx = 5;
    bend->UpdateSegment();
    EXPECT_EQ(bend->LstSamples.Count(), 20);
    EXPECT_EQ(bend->Length, length);
}

TEST(Paths, SamplesAreTimedUnderConstantAcceleration) {
    const Ref<UEBezierSeg> bend = Segment({}, {10, 0, 0}, {0, 0, 5}, {10, 0, 0}, 1, 3);
    const List<Ref<UEBezierSample>>& samples = bend->LstSamples;
    ASSERT_GT(samples.Count(), 3);
    const float length = bend->Length;
    EXPECT_NEAR(bend->SegTime, length / 2, 1e-4f);
    // The acceleration is (3 * 3 - 1 * 1) / (2 * length), which is 4 / length, and the time is the
    // length over the mean speed of 2.
    EXPECT_NEAR(bend->Acceleration, 4 / length, 1e-5f);
    float walked = 0;
    // The last sample is left out, since it takes the tail's speed and the segment's time exactly
    // and is compared without a tolerance below.
    for (int i = 1; i + 1 < samples.Count(); ++i) {
        walked += Vector3::Distance(samples[i - 1]->Pos, samples[i]->Pos);
        // The speed follows from the distance walked: the root of 1 at the head, and of 1 + 8 = 9
        // at the full length, which is the tail's 3. The time is the gain in speed divided by the
        // acceleration.
        const float speed = std::sqrt(1 + 8 * walked / length);
        EXPECT_NEAR(samples[i]->Speed, speed, 1e-4f) << i;
        EXPECT_NEAR(samples[i]->Time, (speed - 1) * length / 4, 1e-4f) << i;
    }
    EXPECT_EQ(samples.back()->Speed, 3);
    EXPECT_EQ(samples.back()->Time, bend->SegTime);

    // Out and back along one line to where it began: no length, no time, and the largest acceleration.
    const Ref<UEBezierSeg> there = Segment({}, {}, {1, 0, 0}, {2, 0, 0});
    EXPECT_EQ(std::pair(there->LstSamples.Count(), there->SegTime), std::pair(2, 0.f));
    EXPECT_EQ(there->Acceleration, Math::MaxFloat);

    // At a sample's very time the step that ends there gives the direction; past the end, the tail point's.
    const Vector3 into = (samples[2]->Pos - samples[1]->Pos).Normalized();
    EXPECT_THAT(bend->GetRuntimeDir(samples[2]->Time), IsAt(into.x, into.y, into.z));
    EXPECT_THAT(bend->GetRuntimePos(samples[2]->Time), IsAt(samples[2]->Pos.x, samples[2]->Pos.y, samples[2]->Pos.z));
    // Set after sampling and without an update, so the direction past the end is read from the
    // tail point at the call. The head gets another direction so that a mix-up would show.
    bend->GetTailPoint()->Dir = {0, 1, 0};
    bend->GetHeadPoint()->Dir = {1, 0, 0};
    EXPECT_THAT(bend->GetRuntimeDir(bend->SegTime + 1), IsAt(0, 1, 0));

    // A reset gives every sample back to the pool and leaves the points alone.
    const int pooled = UEScnData::CachedLstPathMoveSamples.Count();
    // Taken before the reset because samples refers to the segment's own list, which the reset
    // empties.
    const int count = samples.Count();
    const Ref<UEBezierPoint> head = bend->GetHeadPoint();
    bend->Reset();
    EXPECT_EQ(UEScnData::CachedLstPathMoveSamples.Count(), pooled + count);
    EXPECT_TRUE(bend->LstSamples.empty());
    EXPECT_FALSE(bend->NeedUpdate);
    EXPECT_THAT(head->Pos, IsAt(0, 0, 0));
}

TEST(Paths, ASegmentWithoutItsPointsAnswersZerosAndAResetSampleHoldsNothing) {
    // Made without Init, this segment has no points, and each getter has to answer with zeros or
    // null instead of reaching for one.
    const auto loose = New<UEBezierSeg>();
    EXPECT_EQ(loose->Bezier(0.5f, true), Vector3());
    EXPECT_FALSE(loose->GetHeadPoint() || loose->GetTailPoint());
    EXPECT_EQ(std::tuple(loose->GetHeadPos(), loose->GetTailPos(), loose->GetHeadSpeed(), loose->GetTailSpeed()),
              std::tuple(Vector3(), Vector3(), 0.f, 0.f));
    EXPECT_EQ(std::pair(loose->GetRuntimePos(1), loose->GetRuntimeDir(1)), std::pair(Vector3(), Vector3()));

    const auto sample = New<UEBezierSample>();
    sample->Pos = {1, 2, 3};
    sample->Speed = 4;
    sample->Time = 5;
    // Samples are pooled and used again, so a reset has to wipe old values before the next segment
    // takes one.
    sample->Reset();
    EXPECT_EQ(std::tuple(sample->Pos, sample->Speed, sample->Time), std::tuple(Vector3(), 0.f, 0.f));
}

TEST(Paths, TheDirectionTurnsFromTheHeadsToTheTailsAndGrowsWithIt) {
    const Ref<UEBezierSeg> segment = Segment({}, {10, 0, 0}, {3, 0, 0}, {6, 0, 0});
    segment->GetHeadPoint()->Dir = {1, 0, 0};
    segment->GetTailPoint()->Dir = {0, 0, 3};
    // A quarter of the way, the direction has turned 22.5 of the 90 degrees between the two, and
    // its length has grown from 1 towards 3 to 1.5.
    const float cos = std::cos(22.5f * Math::DegToRad) * 1.5f;
    const float sin = std::sin(22.5f * Math::DegToRad) * 1.5f;
    EXPECT_THAT(segment->Vector(0.25f, true), IsAt(cos, 0, sin));
    EXPECT_THAT(segment->Vector(-0.5f, true), IsAt(1, 0, 0));
    EXPECT_THAT(segment->Vector(1.5f, true), IsAt(0, 0, 3));
    // Backward, the tail's direction comes first, and the result is turned around.
    const float backCos = std::cos(22.5f * Math::DegToRad) * 2.5f;
    const float backSin = std::sin(22.5f * Math::DegToRad) * 2.5f;
    EXPECT_THAT(segment->Vector(0.25f, false), IsAt(-backSin, 0, -backCos));
    // Past the end, the head's direction comes back as it is stored, not turned around as it is in
    // between.
    EXPECT_THAT(segment->Vector(1.5f, false), IsAt(1, 0, 0));
    // Directions a few degrees apart are still turned between.
    segment->GetTailPoint()->Dir = {1, 0, 0.1f};
    // The angle is about 5.7 degrees, so halfway is half of that, with the mean of the lengths 1
    // and the root of 1.01.
    const float half = std::atan(0.1f) / 2;
    const float mean = (1 + std::sqrt(1.01f)) / 2;
    EXPECT_THAT(segment->Vector(0.5f, true), IsAt(std::cos(half) * mean, 0, std::sin(half) * mean));
    // Put back for the copy below, which is expected to carry this direction.
    segment->GetTailPoint()->Dir = {0, 0, 3};

    const auto copy = New<UEBezierPoint>();
    segment->GetTailPoint()->MoveActFlag = SPECIAL_MOVE::SPECIAL_PM_FLY_GLIDE;
    segment->GetTailPoint()->Speed = 7;
    copy->CloneData(segment->GetTailPoint());
    EXPECT_EQ(copy->MoveActFlag, SPECIAL_MOVE::SPECIAL_PM_FLY_GLIDE);
    EXPECT_EQ(copy->Speed, 7);
    EXPECT_THAT(copy->Dir, IsAt(0, 0, 3));
}

} // namespace
