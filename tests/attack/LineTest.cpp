/*
 * Exercises the line components behind bolts, rings and chains by reading back the points, widths,
 * colours and flags of the LineRenderer on the same object. Bolts and rings redraw themselves
 * while frames run, whereas a chain advances when a test calls UpdateInfo, usually once after
 * RunFrames. The effect classes wrap these components: they come from the pool, may be begun
 * before their template has arrived, and are given back for the next user. Unless a test sets a
 * stepped clock, fifty frames make a second, so frame counts below stand for times.
 */
#include "AttackTest.h"

#include "attack/chain/ChainEffects.h"
#include "attack/chain/GrowingChains.h"
#include "attack/chain/JaggedLines.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Shader.h"
#include "support/RenderTest.h"

using namespace RUDavado;
using namespace Testing;

using LineTest = AttackTest;

// The loads share one path and give their effect back before the next load, so one pooled effect
// serves them in turn. Each case begins with a start width of its own, 1 to 5, so a width left
// behind by an earlier user would fail the comparison.
TEST_F(LineTest, ABoltIsBoundedWhateverItsValuesAndShowsEachUsersWidths) {
    const std::string bolt = "Assets&Resources&Effect&Bolt.template";
    AddContent("Effect/Bolt.template", R"({"name": "Bolt", "components": [{"class": "UELightningChainByMidPoint"}]})");
    struct Case {
        float step;
        float displacement;
        int positions;
    };
    {
        // An update before any begin is dropped, and so is the last begin of an entity destroyed and loaded again.
        const auto effect = Effects()->LoadEffect<UELightningEffect>(UEEntityParam(bolt));
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
        // The width of 7 is a marker that no case below uses. Finding it on the line after two
        // frames would mean that the early update had been stored and applied later.
        effect->UpdateLightning({7, 7, 1, 0, 0, {1, 0, 0}, {9, 0, 0}});
        RunFrames(2);
        EXPECT_NE(effect->GetKelvoComponent<LineRenderer>()->startWidth, 7);
        effect->BeginLightning({8, 8, 1, 0, 0, {1, 0, 0}, {9, 0, 0}});
        // The effect is taken through its second load by hand instead of through the pool, so the
        // very object that still had the begin of width 8 pending is the one that loads again.
        effect->OnDestroy();
        effect->PathName(bolt);
        ASSERT_TRUE(effect->Load());
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
        RunFrames(2);
        EXPECT_NE(effect->GetKelvoComponent<LineRenderer>()->startWidth, 8);
        UEEffectPool::GiveBack(effect);
        // Without its template's scene object the load has failed.
        EXPECT_FALSE(New<UELightningEffect>()->OnLoadRes(bolt));
    }
    float width = 0;
    // The displacement is halved until it falls below the step, and each halving doubles the
    // segments: 15, 7.5, 3.75, 1.875, 0.94 is four halvings, so 16 segments and 17 points. A
    // displacement of 0.5 is below the step from the start and leaves the two ends. The tiny step
    // would ask for far more halvings and stops at 256 points, while a zero step or an infinite
    // displacement falls back to a straight line.
    for (const Case& tried : {Case{1, 15, 17}, {1, 0.5f, 2}, {1e-30f, 1e30f, 256}, {0, 15, 2}, {1, INFINITY, 2}}) {
        const auto effect = Effects()->LoadEffect<UELightningEffect>(UEEntityParam(bolt));
        effect->SetEffectVisible(true);
        // The begin comes before the template has been awaited, so for a fresh load the values
        // have to survive until the line exists. The two frames after loading give the bolt time
        // to draw.
        effect->BeginLightning({++width, 1, tried.step, tried.displacement, 0, {1, 0, 0}, {9, 0, 0}});
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
        RunFrames(2);
        const auto line = effect->GetKelvoComponent<LineRenderer>();
        ASSERT_EQ(line->PositionCount(), tried.positions);
        EXPECT_THAT(line->positions.back(), IsAt(9, 0, 0));
        // It only ever bends upwards, and across to either side.
        for (const Vector3& point : line->positions)
            EXPECT_GE(point.y, 0) << tried.displacement;
        if (tried.positions == 17) {
            const auto behind =
                std::ranges::count_if(line->positions, [](const Vector3& point) { return point.z < 0; });
            EXPECT_GT(behind, 0);
            EXPECT_LT(behind, 16);
        }
        EXPECT_EQ(line->startWidth, width);
        UEEffectPool::GiveBack(effect);
    }
    EXPECT_EQ(Effects()->GetTotalCount(), 1);
    // The path is already held by lightning effects, and asking for it as another effect class
    // yields nothing instead of an object of the wrong type.
    EXPECT_FALSE(Effects()->LoadEffect<UEIronChainEffect>(UEEntityParam(bolt)));
}

TEST_F(LineTest, ARingIsClosedAndHasAtMost256Points) {
    const auto ring = SceneObject::Create("Ring")->AddComponent<UELightningChainCircle>();
    // Four segments put a corner at each quarter turn of a circle of radius 5, and the fifth point
    // repeats the first to close the ring. No displacement keeps the corners exact. Asked for 1000
    // segments it stops at 256, which with the closing point makes 257 positions.
    ring->Segment = 4;
    ring->Displacement = 0;
    RunFrames();
    const auto line = ring->GetComponent<LineRenderer>();
    EXPECT_THAT(line->positions,
                testing::ElementsAre(IsAt(0, 0, 5), IsAt(-5, 0, 0), IsAt(0, 0, -5), IsAt(5, 0, 0), IsAt(0, 0, 5)));
    ring->Segment = 1000;
    RunFrames();
    EXPECT_EQ(line->PositionCount(), 257);
}

TEST_F(LineTest, ABoltDrawsItsObjectsLineWhiteInTheWorldWithoutShadowsAndARingKeepsItsSpace) {
    for (const bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "ring" : "bolt");
        const Handle<SceneObject> object = SceneObject::Create("Line");
        const auto line = object->AddComponent<LineRenderer>();
        // Every value set here differs from the one expected after the first frame, so a component
        // that left the object's existing line untouched would fail. World space is the exception
        // for a ring, which keeps the false set here.
        line->startColor = line->endColor = Color::Red();
        line->useWorldSpace = false;
        line->startWidth = line->endWidth = 9;
        if (ring)
            object->AddComponent<UELightningChainCircle>();
        else
            object->AddComponent<UELightningChainByMidPoint>();
        RunFrames();
        EXPECT_TRUE(line->startColor == Color::White() && line->endColor == Color::White());
        EXPECT_FALSE(line->castShadows || line->receiveShadows);
        EXPECT_EQ(line->useWorldSpace, !ring);
        EXPECT_TRUE(line->startWidth == 0.2f && line->endWidth == 0.2f);
    }
}

TEST_F(LineTest, ABoltTakesANewShapeEachSegmentTimeAndGoesOutOnceItsMaxTimeHasPassedSinceItWasShown) {
    const Handle<SceneObject> object = SceneObject::Create("Bolt");
    const auto bolt = object->AddComponent<UELightningChainByMidPoint>();
    RunFrames();
    // A begin takes the record's segment time, and clears a time that would have put it out already.
    bolt->MaxTime = 0.05f;
    // With the time of 0.05 s still in force the bolt would be out after about three frames, and
    // the fifty frames below would count no shapes. The segment time of 0.1 s is five frames of
    // 0.02 s, hence about ten shapes in the second that is counted.
    bolt->Begin({0.2f, 0.2f, 1, 15, 0.1f, {0, 0, 0}, {0, 0, 4}});
    const auto line = object->GetComponent<LineRenderer>();
    int shapes = 0;
    List<Vector3> last = line->positions;
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames();
        shapes += line->positions != last;
        last = line->positions;
    }
    // A second: ten shapes, give or take the frame in which the clock passes its time.
    EXPECT_GE(shapes, 8);
    EXPECT_LE(shapes, 11);

    bolt->MaxTime = 0.5f;
    List<Vector3> before = line->positions;
    // The loop leaves as soon as the object is inactive, and by then `before` holds the points
    // from just ahead of the last frame, which is what makes the final redraw visible.
    for (int frame = 0; frame < 8 && object->ActiveSelf(); ++frame) {
        before = line->positions;
        RunFrames();
    }
    ASSERT_FALSE(object->ActiveSelf()) << "its time counts from its start, long past";
    EXPECT_NE(line->positions, before) << "the frame that puts it out draws it once more";
    object->SetActive(true);
    // Counted from being shown again, 0.3 s is still under the 0.5 s allowed, and the further 0.35
    // s brings it to 0.65 s.
    RunSeconds(0.3);
    EXPECT_TRUE(object->ActiveSelf()) << "shown again, it counts afresh";
    RunSeconds(0.35);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(LineTest, ABoltIsRedrawnOnTheFrameThatReachesItsSegmentTime) {
    // Frames of an eighth of a second sum to the segment time exactly.
    Time::UseSteppedClock(0.125);
    const Handle<SceneObject> object = SceneObject::Create("Bolt");
    const auto bolt = object->AddComponent<UELightningChainByMidPoint>();
    RunFrames();
    bolt->Begin({0.2f, 0.2f, 1, 15, 0.25f, {0, 0, 0}, {0, 0, 4}});
    const auto line = object->GetComponent<LineRenderer>();
    List<Vector3> last = line->positions;
    std::string shapes;
    // Two frames of 0.125 s make exactly 0.25 s, so each second frame redraws. A comparison that
    // required the time to be exceeded would redraw on the third frame and give another pattern.
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames();
        shapes += line->positions != last ? 'x' : '-';
        last = line->positions;
    }
    EXPECT_EQ(shapes, "-x-x-x");
}

TEST_F(LineTest, ABoltWithoutATargetReachesAheadOfItsObjectAndBendsToBothSides) {
    const Handle<SceneObject> object = SceneObject::Create("Ahead");
    const auto bolt = object->AddComponent<UELightningChainByMidPoint>();
    bolt->NoTarget = true;
    // Moving the object between the rounds shows that both ends follow it: the line starts at the
    // object and ends 5 m ahead along z. The comparison with x counts the points on one side of
    // that straight line.
    for (const float x : {1.0f, 4.0f}) {
        object->GetTransform()->Position({x, 0, 0});
        RunFrames();
        const auto line = object->GetComponent<LineRenderer>();
        ASSERT_EQ(line->PositionCount(), 17);
        EXPECT_THAT(line->positions.front(), IsAt(x, 0, 0));
        EXPECT_THAT(line->positions.back(), IsAt(x, 0, 5));
        const auto left = std::ranges::count_if(line->positions, [&](const Vector3& point) { return point.x < x; });
        EXPECT_GT(left, 0);
        EXPECT_LT(left, 16);
    }
}

TEST_F(LineTest, ADetailedBoltBendsOnlyAlongTheAxesOfItsDisplacement) {
    const Handle<SceneObject> object = SceneObject::Create("Detail");
    const auto bolt = object->AddComponent<UELightningChainByMidPointDetail>();
    bolt->EndPos = {0, 0, 8};
    // Only x carries a displacement: 4, 2, 1, 0.5 is three halvings, so 8 segments and 9 points.
    // With nothing to move them along z, the midpoints have to come out in order from start to
    // end.
    bolt->Displacement = {4, 0, 0};
    RunFrames();
    const auto line = object->GetComponent<LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 9) << "three halvings bring 4 below the step of 1";
    EXPECT_TRUE(std::ranges::is_sorted(line->positions, {}, &Vector3::z)) << "from the start to the end";
    float widest = 0;
    for (const Vector3& point : line->positions) {
        EXPECT_EQ(point.y, 0);
        widest = std::max(widest, std::abs(point.x));
    }
    EXPECT_GT(widest, 0);
}

TEST_F(LineTest, AWavyChainRunsFromItsStartColourToItsEndColourRedrawsAtOnceAndFlows) {
    const Handle<SceneObject> object = SceneObject::Create("Wave");
    const auto chain = object->AddComponent<UELightningChain>();
    chain->c1 = Color::Red();
    chain->c2 = Color::Blue();
    // The fields are start width, end width, step length, move time, start and end. Fully grown, 4
    // m in steps of 0.5 m gives nine spaced points and the end itself, ten in all.
    const UEChainParam param{0.1f, 0.1f, 0.5f, 0.4f, {0, 0, 0}, {0, 0, 4}};
    chain->Begin(param);
    const auto line = object->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->startColor == Color::Red() && line->endColor == Color::Blue());
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_THAT(line->positions.back(), IsAt(0, 0, 0)) << "both ends at the start";
    RunFrames();
    chain->UpdateInfo(param);
    ASSERT_EQ(line->PositionCount(), 2) << "the first update draws at once";
    EXPECT_GT(line->positions.back().z, 0);

    // Grown, it is drawn again and again between the same ends, and its wave moves along it.
    for (int frame = 0; frame < 25; ++frame) {
        RunFrames();
        chain->UpdateInfo(param);
    }
    ASSERT_EQ(line->PositionCount(), 10);
    const List<Vector3> grown = line->positions;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames();
        chain->UpdateInfo(param);
    }
    EXPECT_THAT(line->positions.back(), IsAt(0, 0, 4));
    EXPECT_NE(line->positions, grown);
}

TEST_F(LineTest, AWavyChainsPointsAreEvenlySpacedAndRideItsFlowingWave) {
    const auto chain = SceneObject::Create("Wave")->AddComponent<UELightningChain>();
    const UEChainParam param{0.1f, 0.1f, 0.5f, 0, {0, 0, 0}, {4, 0, 0}};
    chain->Begin(param);
    // Two updates are needed because with a move time of 0 the first one merely ends the travel,
    // and the second draws the chain at full length.
    for (int update = 0; update < 2; ++update) {
        RunFrames();
        chain->UpdateInfo(param);
    }
    const double now = Time::GameSeconds();
    const auto line = chain->GetComponent<LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 10);
    // Nine points four ninths apart, each raised and brought near by the same wave, then the end itself.
    for (int i = 0; i < 9; ++i) {
        const float along = 4.0f / 9 * static_cast<float>(i);
        // This is amplitude 0.1, frequency 15 along the chain and flow 35 over time. The clock is
        // read in the same frame as the last update; a frame later the phase would have moved by
        // 35 * 0.02 = 0.7 and no point would match.
        const auto wave = static_cast<float>(0.1 * std::sin(along * 15 + 35 * now));
        EXPECT_THAT(line->positions[i], IsNear(Vector3(along, wave, wave), 1e-4f)) << i;
    }
    EXPECT_THAT(line->positions.back(), IsAt(4, 0, 0));
}

TEST_F(LineTest, AnIronChainStartsAtItsStartAndTakesEachUpdatesWidths) {
    const auto chain = SceneObject::Create("Chain")->AddComponent<UEIronChain>();
    chain->Begin({1, 1, 1, 100, {1, 0, 0}, {9, 0, 0}});
    const auto line = chain->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    EXPECT_THAT(line->positions, testing::ElementsAre(IsAt(1, 0, 0), IsAt(1, 0, 0)));
    chain->UpdateInfo({2, 3, 1, 100, {1, 0, 0}, {9, 0, 0}});
    EXPECT_EQ(line->startWidth, 2);
    EXPECT_EQ(line->endWidth, 3);

    // Without a move time the first update ends the travel and draws nothing; the next draws the whole chain.
    const UEChainParam atOnce{1, 1, 1, 0, {1, 0, 0}, {9, 0, 0}};
    chain->Begin(atOnce);
    RunFrames();
    chain->UpdateInfo(atOnce);
    EXPECT_THAT(line->positions, testing::ElementsAre(IsAt(1, 0, 0), IsAt(1, 0, 0)));
    RunFrames();
    chain->UpdateInfo(atOnce);
    EXPECT_THAT(line->positions.back(), IsAt(9, 0, 0));
    // Begun again, it travels again from the start: half way after half its time.
    const UEChainParam slow{1, 1, 1, 2, {1, 0, 0}, {9, 0, 0}};
    chain->Begin(slow);
    // Fifty frames are one second of the two, so the head has covered 4 of the 8 metres from x = 1
    // and stands at x = 5.
    for (int frame = 0; frame < 50; ++frame) {
        RunFrames();
        chain->UpdateInfo(slow);
    }
    EXPECT_THAT(line->positions.back(), IsNear(Vector3(5, 0, 0), 1e-3f));
    // Given back, the chain vanishes until it is begun again.
    chain->Reset();
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(LineTest, AnIronChainsTravelEndsOnTheUpdateThatReachesItsMoveTime) {
    // Frames of an eighth of a second sum to the move time exactly.
    Time::UseSteppedClock(0.125);
    const auto chain = SceneObject::Create("Chain")->AddComponent<UEIronChain>();
    const UEChainParam param{1, 1, 1, 0.25f, {0, 0, 0}, {8, 0, 0}};
    chain->Begin(param);
    const auto line = chain->GetComponent<LineRenderer>();
    List<float> heads;
    // After one frame the head is at 0.125 / 0.25 of 8 m, which is 4. The second update reaches
    // the move time and leaves the points as they were, and the third draws to 8.
    for (int update = 0; update < 3; ++update) {
        RunFrames();
        chain->UpdateInfo(param);
        heads.Add(line->positions.back().x);
    }
    EXPECT_THAT(heads, testing::ElementsAre(4, 4, 8)) << "half way, then nothing drawn, then the whole chain";

    // Begun without a move time and given one by a later update, the head travels the whole length in a second.
    chain->Begin({1, 1, 1, 0, {0, 0, 0}, {8, 0, 0}});
    RunFrames();
    // The travel of one second is settled at the begin, so the later move time of 10 has no say:
    // an eighth of a second covers an eighth of 8 m.
    chain->UpdateInfo({1, 1, 1, 10, {0, 0, 0}, {8, 0, 0}});
    EXPECT_THAT(line->positions.back(), IsAt(1, 0, 0));
}

TEST_F(LineTest, AnIronChainRepeatsItsTextureOncePerWholeLinkAndAWavyChainHasAtMost256Points) {
    const auto chain = SceneObject::Create("Chain")->AddComponent<UEIronChain>();
    chain->Begin({1, 1, 1, 0, {}, {}});
    const auto line = chain->GetComponent<LineRenderer>();
    const auto material = New<Material>(Shader::Find(Shader::kUnlit));
    line->SharedMaterial(material);
    // The repeat count is the number of whole links plus one: 10 m gives 11, 9.99 m gives 10, and
    // half a link still gives 1.
    for (const auto& [length, repeats] : {std::pair(10.0f, 11), {9.99f, 10}, {0.5f, 1}}) {
        const UEChainParam param{1, 1, 1, 0, {}, {length, 0, 0}};
        chain->Begin(param);
        for (int update = 0; update < 2; ++update) {
            RunFrames();
            chain->UpdateInfo(param);
        }
        EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(static_cast<float>(repeats), 1)) << length;
    }

    const auto wave = SceneObject::Create("Wave")->AddComponent<UELightningChain>();
    EXPECT_TRUE(wave->amplitude == 0.1f && wave->frequency == 15 && wave->flow == 35) << "the templates' defaults";
    // Ten metres in steps of 0.5 m make 21 spaced points and the end. A thousand metres would need
    // 1001 and are held to 256 spaced points, plus the end.
    for (const auto& [length, step, positions] : {std::tuple(10.0f, 0.5f, 22), {1000.0f, 1.0f, 257}}) {
        const UEChainParam param{0.1f, 0.1f, step, 0, {}, {length, 0, 0}};
        wave->Begin(param);
        for (int update = 0; update < 5; ++update) {
            RunFrames();
            wave->UpdateInfo(param);
        }
        EXPECT_EQ(wave->GetComponent<LineRenderer>()->PositionCount(), positions) << length;
    }
}

TEST_F(LineTest, AChainDrawsItsObjectsLineInTheWorld) {
    const Handle<SceneObject> object = SceneObject::Create("Chain");
    object->GetTransform()->Position({0, 5, 0});
    const auto line = object->AddComponent<LineRenderer>();
    // The object stands 5 m up and its line begins in local space. Left that way, world
    // coordinates written into it would be drawn 5 m too high.
    line->useWorldSpace = false;
    const auto chain = object->AddComponent<UEIronChain>();
    chain->Begin({1, 1, 1, 0, {1, 0, 0}, {9, 0, 0}});
    EXPECT_EQ(object->GetComponent<LineRenderer>(), line);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_FALSE(line->castShadows || line->receiveShadows);
}

TEST_F(LineTest, AWavyLineEffectBeginsOnArrivalOrAtOnceAndForgetsItsChainOnceReleased) {
    AddContent("Effect/Wave.template", R"({"name": "Wave", "components": [{"class": "UELightningChain"}]})");
    const UEEntityParam request("Assets&Resources&Effect&Wave.template");
    // An empty handle comes back both when the effect has no chain and when the chain has no line
    // yet, which lets the last check tell that nothing was begun.
    const auto line = [](const Ref<UEOriginLightningEffect>& effect) {
        const Handle<UELightningChain> chain = effect->GetKelvoComponent<UELightningChain>();
        return chain ? chain->GetComponent<LineRenderer>() : Handle<LineRenderer>();
    };
    // Begun before its template arrives, it starts when it does.
    const auto first = Effects()->LoadEffect<UEOriginLightningEffect>(request);
    ASSERT_TRUE(first);
    first->BeginOriginLightningChain({0.1f, 0.1f, 0.5f, 0, {0, 0, 0}, {0, 0, 4}});
    ASSERT_TRUE(RunUntil([&] { return first->IsLoaded(); }));
    ASSERT_TRUE(line(first));
    EXPECT_THAT(line(first)->positions.back(), IsAt(0, 0, 0));

    // Reused, a loaded one starts at once.
    ASSERT_TRUE(UEEffectPool::GiveBack(first));
    const auto again = Effects()->LoadEffect<UEOriginLightningEffect>(request);
    ASSERT_EQ(again, first);
    // The line is read without running a frame, so a begin that waited for the next one would
    // still show the old start.
    again->BeginOriginLightningChain({0.1f, 0.1f, 0.5f, 0, {2, 0, 0}, {2, 0, 4}});
    EXPECT_THAT(line(again)->positions.back(), IsAt(2, 0, 0));

    // Released, it forgets the chain: made again from the same template, it has nothing to draw.
    Effects()->ReleaseInfo();
    const auto next = Effects()->LoadEffect<UEOriginLightningEffect>(request);
    ASSERT_EQ(next, first) << "the same entity, from the class pool";
    ASSERT_TRUE(RunUntil([&] { return next->IsLoaded(); }));
    RunFrames();
    EXPECT_FALSE(line(next));
}

TEST_F(LineTest, AReusedBoltIsDrawnWithItsNewUsersWidths) {
    AddContent("Effect/Flat.template", R"({"name": "Flat", "components": [
        {"class": "LineRenderer", "materials": ["White.mat"]}, {"class": "UELightningChainByMidPoint"}]})");
    const TestScreen screen;
    AddHeroCamera();
    // The rows drawn in the middle column, where the camera sees two metres in 64 pixels.
    const auto thickness = [] {
        const Picture picture = TestScreen::Draw();
        int rows = 0;
        for (int row = 0; row < picture.height; ++row)
            rows += Shows(Color::White()).Matches(picture.At(32, row));
        return rows;
    };
    Ref<UELightningEffect> first;
    for (const float width : {0.5f, 0.125f}) {
        const auto effect =
            Effects()->LoadEffect<UELightningEffect>(UEEntityParam("Assets&Resources&Effect&Flat.template"));
        ASSERT_TRUE(effect);
        if (!first)
            first = effect;
        EXPECT_EQ(effect, first);
        effect->SetEffectVisible(true);
        effect->BeginLightning({width, width, 1, 0, 0, {-2, 1, 0}, {2, 1, 0}});
        ASSERT_TRUE(RunUntil([&] { return effect->IsLoaded(); }));
        RunFrames(2);
        EXPECT_NEAR(thickness(), width * 32, 1) << width;
        UEEffectPool::GiveBack(effect);
        EXPECT_EQ(thickness(), 0);
    }
}
