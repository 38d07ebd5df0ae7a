/*
 * Puts ground indicators into a scene seen from above and checks them mostly by counting coloured
 * pixels. A request goes to RUDavadoUtil::GetAim, which hands out a stopped indicator or makes a
 * new one below the object that RUDavadoRoot::UEAimMan holds. The tests turn it, run frames and
 * compare the covered area with the shape's formula. An indicator must be stopped before it can be
 * handed out again. Other tests read the material's values, bring the template in late or not at
 * all, or drive the indicator from Lua.
 */
#include "client/RUDavadoUtil.h"
#include "entity/aim/UEAim.h"
#include "entity/aim/UEAimMan.h"
#include "host/object/Level.h"
#include "render/camera/UECamera.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// Looks down on 8 by 8 metres of ground.
class AimTest : public StageTest {
protected:
    // The view shows 64 square metres on kSize * kSize pixels. The 64 comes from the camera's
    // orthographicSize below, so the two have to change together.
    static constexpr float kPixelsPerSquareMetre = kSize * kSize / 64.0f;

    // The orthographic size is half the height of the view, so 4 shows 8 metres. Without
    // perspective a pixel covers the same ground at the edge as in the middle, which is what lets
    // a pixel count stand for an area.
    AimTest() {
        Look({0, 10, 0}, {});
        MainCamera()->GetCameraMainTransform()->EulerAngles({90, 0, 0});
        MainCamera()->Camera()->orthographic = true;
        MainCamera()->Camera()->orthographicSize = 4;
    }

    // Everything but the front is blue: FrontColor keeps its default red, so red pixels measure
    // the growing front and blue ones the ground it has not reached. The shapes reach 3 metres;
    // the ring's hole has a radius of 2 and the rectangle is 2 across. AnimTime stays at its
    // default 0, so nothing is animated until a test sets it.
    static UEAimParam Request(int type) {
        UEAimParam param(type);
        param.AimPathName = "Assets&Resources&Effect&Program&Prefabs&Aim.template";
        param.BackGroundColor = param.FrontBarColor = param.EdgeColor = param.EdgeGraColor = Color::Blue();
        param.FrontLength = 0;
        param.Radius = param.RingOutsideWidth = param.Lenth = 3;
        param.RingInsideWidth = param.Width = 2;
        param.Angle = 120;
        return param;
    }

    /// The material of the indicator whose object was made `index`th.
    static Ref<Material> MaterialOf(int index) {
        // Finds the indicator by its place among the children. A reused indicator keeps its child,
        // so the index still holds after Stop and another GetAim.
        return RUDavadoRoot::UEAimMan()
            ->AimMan->GetTransform()
            ->GetChild(index)
            ->GetComponentInChildren<Renderer>()
            ->SharedMaterial();
    }

    static float AreaOf(const Picture& frame, const Color& color) {
        return static_cast<float>(CountPixels(frame, Shows(color))) / kPixelsPerSquareMetre;
    }
};

TEST_F(AimTest, EachShapeCoversItsGroundWithOneReusedObject) {
    struct Case {
        int type;
        float area;
        Vector3 inside, outside;
    };
    // With the sizes of Request the circle covers 9 pi, the sector 120 / 360 of that, the
    // rectangle 2 * 3 and the ring (9 - 4) pi. The point (2.3, 2.3) is 3.25 from the centre, just
    // past the radius, and (0, 0, 2) is 90 degrees off the sector's axis, past its half angle of
    // 60.
    const Case cases[] = {
        {AIM_TYPE::CIRCULAR, 9 * Math::Pi, {-2.8f, 0, 0}, {2.3f, 0, 2.3f}},
        {AIM_TYPE::SECTOR, 3 * Math::Pi, {2.5f, 0, 0}, {0, 0, 2}},
        {AIM_TYPE::RECTANGLE, 6, {2.8f, 0, 0.8f}, {-0.5f, 0, 0}},
        {AIM_TYPE::RING, 5 * Math::Pi, {0, 0, 2.5f}, {0, 0, 1.8f}},
    };
    for (const Case& shape : cases) {
        const Ref<UEAim> aim = RUDavadoUtil::GetAim(Request(shape.type));
        aim->Direction(Vector3::Right());
        const Picture frame = Draw();
        EXPECT_NEAR(AreaOf(frame, Color::Blue()), shape.area, 0.3f) << shape.type;
        EXPECT_THAT(PixelAt(frame, shape.inside), Shows(Color::Blue())) << shape.type;
        EXPECT_THAT(PixelAt(frame, shape.outside), Shows(Color::Black())) << shape.type;
        aim->Stop();
    }
    EXPECT_EQ(AreaOf(Draw(), Color::Blue()), 0);
    EXPECT_EQ(RUDavadoRoot::UEAimMan()->AimMan->GetTransform()->ChildCount(), 1);
}

TEST_F(AimTest, TheFrontGrowsOverTheAnimationTime) {
    UEAimParam param = Request(AIM_TYPE::CIRCULAR);
    param.AnimTime = 300;
    const Ref<UEAim> aim = RUDavadoUtil::GetAim(param);
    // Nine frames and the one that Draw runs make ten. At 20 ms each that is 200 of 300 ms, so the
    // front has reached two thirds of the radius, 2 metres, and covers 4 pi.
    RunFrames(9);
    EXPECT_NEAR(AreaOf(Draw(), Color::Red()), 4 * Math::Pi, 0.3f);
    EXPECT_FALSE(aim->IsAnimFinished());
    RunFrames(5);
    EXPECT_TRUE(aim->IsAnimFinished());
    EXPECT_NE(RUDavadoUtil::GetAim(param), aim) << "only a stopped indicator is handed out again";

    // Begun again, it grows from the start.
    ASSERT_TRUE(aim->BeginAnim());
    RunFrames();
    EXPECT_FALSE(aim->IsAnimFinished());
}

// Points on both sides of the borders are checked besides the area, which could be right for a
// shape that lies elsewhere. The sector covers 60 / 360 of the circle's 4 pi, the rectangle 1 *
// 3.5 and the ring (3.5 * 3.5 - 1) pi = 11.25 pi. Of the sector's points, (1.36, 0.63) is about 25
// degrees off the axis and (1.23, 0.86) about 35, on either side of the half angle of 30.
TEST_F(AimTest, TheCoveredGroundFollowsRadiusAngleWidthAndLength) {
    struct Case {
        int type;
        float area;
        List<Vector3> inside, outside;
    };
    UEAimParam sizes = Request(AIM_TYPE::NONE);
    sizes.Radius = 2;
    sizes.Angle = 60;
    sizes.Width = 1;
    sizes.Lenth = 3.5f;
    sizes.RingInsideWidth = 1;
    sizes.RingOutsideWidth = 3.5f;
    // Along +x, so "across" is z.
    const Case cases[] = {
        {AIM_TYPE::CIRCULAR, 4 * Math::Pi, {{1.9f, 0, 0}, {-1.3f, 0, 1.3f}}, {{2.1f, 0, 0}, {-1.5f, 0, 1.5f}}},
        {AIM_TYPE::SECTOR, 4 * Math::Pi / 6, {{1.36f, 0, 0.63f}, {1.9f, 0, 0}}, {{1.23f, 0, 0.86f}, {-1, 0, 0}}},
        {AIM_TYPE::RECTANGLE, 3.5f, {{3.3f, 0, 0.4f}, {0.2f, 0, -0.4f}}, {{3.3f, 0, 0.6f}, {3.7f, 0, 0}}},
        {AIM_TYPE::RING, 11.25f * Math::Pi, {{0, 0, 1.2f}, {-3.3f, 0, 0}}, {{0, 0, 0.8f}, {-3.7f, 0, 0}}},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.type);
        UEAimParam param = sizes;
        param.AimType = shape.type;
        const Ref<UEAim> aim = RUDavadoUtil::GetAim(param);
        aim->Direction(Vector3::Right());
        const Picture frame = Draw();
        EXPECT_NEAR(AreaOf(frame, Color::Blue()), shape.area, 0.03f * shape.area + 0.1f);
        for (const Vector3& point : shape.inside)
            EXPECT_THAT(PixelAt(frame, point), Shows(Color::Blue())) << point.ToString();
        for (const Vector3& point : shape.outside)
            EXPECT_THAT(PixelAt(frame, point), Shows(Color::Black())) << point.ToString();
        aim->Stop();
    }
}

TEST_F(AimTest, TheFrontReachesItsShareOfTheRadiusAsTheMillisecondsPass) {
    for (const float animTime : {300.0f, 600.0f}) {
        SCOPED_TRACE(animTime);
        UEAimParam param = Request(AIM_TYPE::CIRCULAR);
        param.AnimTime = animTime;
        const Ref<UEAim> aim = RUDavadoUtil::GetAim(param);
        // A frame is 20 ms, so the shares of a third, two thirds and one take 5, 10 and 15 frames
        // of 300 ms, and 10, 20 and 30 of 600 ms. Rounding keeps a product just below a whole
        // number from losing a frame.
        const auto frames = [&](float share) { return static_cast<int>(std::lround(share * animTime / 20)); };
        int run = 0;
        for (const float share : {1 / 3.0f, 2 / 3.0f}) {
            // Drawing runs one more frame.
            RunFrames(frames(share) - run - 1);
            run = frames(share);
            EXPECT_NEAR(AreaOf(Draw(), Color::Red()), Math::Pi * 9 * share * share, 0.3f) << share;
            EXPECT_FALSE(aim->IsAnimFinished());
        }
        // No frame is left for Draw this time, because the animation has to be finished before the
        // picture is taken.
        RunFrames(frames(1) - run);
        EXPECT_TRUE(aim->IsAnimFinished());
        EXPECT_NEAR(AreaOf(Draw(), Color::Red()), Math::Pi * 9, 0.3f);
        aim->Stop();
    }
}

TEST_F(AimTest, TheMaterialIsTheIndicatorsOwnAndGetsTheShapesKeywordSizesAndAngle) {
    UEAimParam rectangle = Request(AIM_TYPE::RECTANGLE);
    rectangle.Angle = 30;
    rectangle.AnimTime = 60;
    const Ref<UEAim> first = RUDavadoUtil::GetAim(rectangle);
    const Ref<UEAim> second = RUDavadoUtil::GetAim(Request(AIM_TYPE::CIRCULAR));
    ASSERT_NE(MaterialOf(0), MaterialOf(1));
    // The rectangle is 2 wide and 3 long: the material gets the width as it is and twice the
    // length, 6.
    EXPECT_EQ(std::pair(MaterialOf(0)->GetFloat("_MeshXLen"), MaterialOf(0)->GetFloat("_MeshZLen")),
              std::pair(2.f, 6.f));
    EXPECT_NE(MaterialOf(0)->GetFloat("_Angle"), 30) << "only a sector takes the angle";
    first->Direction(Vector3::Right());
    first->Direction(Vector3::Zero());
    EXPECT_THAT(first->Direction(), IsNear(Vector3::Right(), 1e-6f)) << "a zero direction is ignored";
    RunFrames(5);
    ASSERT_TRUE(first->IsAnimFinished());
    first->Stop();

    // Reused as a ring of no width: the grown front starts again, and nothing is divided by zero.
    UEAimParam ring = Request(AIM_TYPE::RING);
    ring.RingOutsideWidth = 0;
    // The second indicator is still in use, so the first is the one to be handed out.
    ASSERT_EQ(RUDavadoUtil::GetAim(ring), first);
    EXPECT_EQ(MaterialOf(0)->GetFloat("_Factor"), 0);
    EXPECT_EQ(MaterialOf(0)->GetFloat("_RingMinWidth"), 0);
    EXPECT_EQ(MaterialOf(0)->Keywords(), List<std::string>({"RING"}));
    second->Stop();
}

TEST_F(AimTest, TheMaterialTakesEachColourAndWidthOfTheRequestAndARequestHasItsDefaults) {
    UEAimParam param(AIM_TYPE::CIRCULAR);
    param.AimPathName = Request(AIM_TYPE::CIRCULAR).AimPathName;
    // The five colours differ from one another, as do the four numbers below, so two properties
    // swapped in the material are noticed.
    param.BackGroundColor = Color(0.1f, 0, 0);
    param.FrontColor = Color(0.2f, 0, 0);
    param.FrontBarColor = Color(0.3f, 0, 0);
    param.EdgeColor = Color(0.4f, 0, 0);
    param.EdgeGraColor = Color(0.5f, 0, 0);
    param.FrontLength = 0.25f;
    param.FrontSpeed = 3;
    param.EdgeWidth = 0.02f;
    param.EdgeGraWidth = 0.03f;
    RUDavadoUtil::GetAim(param);
    const Ref<Material> material = MaterialOf(0);
    const std::pair<const char*, Color> colours[] = {{"_BackColor", param.BackGroundColor},
                                                     {"_FrontColor", param.FrontColor},
                                                     {"_FrontBarColor", param.FrontBarColor},
                                                     {"_ContourColor", param.EdgeColor},
                                                     {"_ContourGraColor", param.EdgeGraColor}};
    for (const auto& [name, colour] : colours)
        EXPECT_EQ(material->GetColor(name), colour) << name;
    const std::pair<const char*, float> floats[] = {
        {"_FrontLength", 0.25f}, {"_FrontSpeed", 3}, {"_ContourWidth", 0.02f}, {"_ContourGraWidth", 0.03f}};
    for (const auto& [name, value] : floats)
        EXPECT_EQ(material->GetFloat(name), value) << name;

    const UEAimParam fresh(AIM_TYPE::RING);
    const Color yellow(1, 235 / 255.0f, 4 / 255.0f);
    EXPECT_TRUE(fresh.BackGroundColor == yellow && fresh.FrontBarColor == yellow);
    EXPECT_TRUE(fresh.FrontColor == Color::Red() && fresh.EdgeColor == Color::Red() &&
                fresh.EdgeGraColor == Color::Red());
    EXPECT_EQ(std::tuple(fresh.FrontLength, fresh.FrontSpeed, fresh.EdgeGraWidth, fresh.EdgeWidth),
              std::tuple(0.1f, 1.0f, 0.001f, 0.001f));
    EXPECT_EQ(std::tuple(fresh.Radius, fresh.Angle, fresh.RingInsideWidth, fresh.RingOutsideWidth, fresh.Lenth,
                         fresh.Width, fresh.AnimTime),
              std::tuple(1.0f, 0.0f, 0.001f, 0.5f, 1.0f, 1.0f, 0.0f));
}

// Builds the indicators directly instead of through GetAim, so the test decides when LoadAim runs.
// The position, the started animation and the stop all come first and have to be remembered until
// then.
TEST_F(AimTest, WhatIsAskedBeforeTheTemplateArrivesIsAppliedWhenItDoes) {
    UEAimParam param = Request(AIM_TYPE::CIRCULAR);
    param.AnimTime = 100;
    const auto early = New<UEAim>(param);
    early->Position({2, 0, 2});
    ASSERT_TRUE(early->BeginAnim());
    EXPECT_EQ(early->AnimState, AIM_ANIMATION_STATE::BEFORE_ANIM);
    early->LoadAim();
    EXPECT_EQ(early->AnimState, AIM_ANIMATION_STATE::ANIMING);
    EXPECT_THAT(early->Position(), IsAt(2, 0, 2));

    const auto stopped = New<UEAim>(param);
    stopped->Stop();
    stopped->LoadAim();
    ASSERT_EQ(RUDavadoRoot::UEAimMan()->AimMan->GetTransform()->ChildCount(), 2);
    EXPECT_FALSE(RUDavadoRoot::UEAimMan()->AimMan->GetTransform()->GetChild(1)->OwnObject().ActiveSelf());
    early->Release();
    stopped->Release();
    ASSERT_TRUE(early->BeginAnim());
    EXPECT_EQ(early->AnimState, AIM_ANIMATION_STATE::BEFORE_ANIM) << "released, it waits for its template again";
}

// The path of a new request does not matter to an indicator that already has an object. A path
// without a template proves it: the ring is drawn with the old object and no load error is logged.
TEST_F(AimTest, AStoppedIndicatorIsReusedWithTheObjectItLoaded) {
    const Ref<UEAim> circle = RUDavadoUtil::GetAim(Request(AIM_TYPE::CIRCULAR));
    const Handle<Transform> holder = RUDavadoRoot::UEAimMan()->AimMan->GetTransform();
    ASSERT_EQ(holder->ChildCount(), 1);
    const Handle<Transform> loaded = holder->GetChild(0);
    circle->Stop();
    UEAimParam other = Request(AIM_TYPE::RING);
    other.AimPathName = "Assets&Resources&Effect&Program&Prefabs&Missing.template";
    const Ref<UEAim> ring = RUDavadoUtil::GetAim(other);
    EXPECT_EQ(ring, circle);
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->GetChild(0), loaded);
    EXPECT_NEAR(AreaOf(Draw(), Color::Blue()), 5 * Math::Pi, 0.3f) << "the old template, as a ring";
    EXPECT_FALSE(log.Contains("UEAim LoadAim"));

    // Indicators outlive a change of scene.
    Level::Enter("Elsewhere", {}, LevelLoadMode::Single);
    RunFrames();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->ChildCount(), 1);
}

TEST_F(AimTest, AnIndicatorThatCannotBeShownSaysWhy) {
    AddContent("Effect/Bare.template", R"({"name": "Bare"})");
    // Stops the indicator at once, so that the next call can reuse it, and returns the text that
    // the log lines of this request end with. The 4 in it is the value of AIM_TYPE::RING.
    const auto show = [](const std::string& path) {
        UEAimParam param = Request(AIM_TYPE::RING);
        param.AimPathName = "Assets&Resources&Effect&" + path;
        RUDavadoUtil::GetAim(param)->Stop();
        return " aimtype: 4 AimPathName: " + param.AimPathName;
    };
    // Messages, not errors.
    using enum Host::LogLevel;
    const std::string missing = show("Missing.template");
    EXPECT_EQ(log.Count(Message, "UEAim OnLoadAimPrefab error null == obj!" + missing), 1);
    EXPECT_EQ(log.Count(Message, "UEAim LoadAim error load AimPathName is false!" + missing), 1);
    EXPECT_EQ(log.Count(Message, "UEAim get MeshRenderer error mr is null!" + show("Bare.template")), 1);
}

// A failed load must not stick: the next request with a good path gets the same indicator and
// loads its object. Neither request sets AnimTime, which is why BeginAnim answers false.
TEST_F(AimTest, AnIndicatorWithoutAnObjectLoadsAgainWhenItIsReused) {
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(
        local param = RUDavado.UEAimParam.New(RUDavado.AIM_TYPE.CIRCULAR)
        local failed = RUDavado.RUDavadoUtil.GetAim(param)
        failed.Position = Host.Vector3(-2, 0, -2)
        failed.Direction = Host.Vector3(1, 0, 0)
        failed:Stop()
        param.AimPathName = "Assets&Resources&Effect&Program&Prefabs&Aim.template"
        local aim = RUDavado.RUDavadoUtil.GetAim(param)
        assert(aim == failed and not aim:BeginAnim())
        -- A reused indicator starts afresh, also where it stands and where it faces.
        assert(aim.AnimState == RUDavado.AIM_ANIMATION_STATE.NONE and aim.Position == Host.Vector3(0, 0, 0))
        assert(aim.Direction == Host.Vector3(0, 0, 1))
        aim.Position = Host.Vector3(2, 0, 2)
    )"));
    EXPECT_TRUE(log.Contains("UEAim LoadAim error AimPathName is null! aimtype: 1"));
    // The default radius is 1 and (2.5, 2) is half a metre from the centre. Red is 255 in both the
    // default background and the default front, and 0 on the empty black ground, so this channel
    // tells whether the circle is there.
    EXPECT_EQ(PixelAt(Draw(), {2.5f, 0, 2}).r, 255);
}

TEST_F(AimTest, AScriptShowsHidesGrowsAndReleasesAnIndicator) {
    ScriptFixture lua;
    lua.Set("param", Request(AIM_TYPE::CIRCULAR));
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        aim = R.RUDavadoUtil.GetAim(param)
        assert(aim.AnimState == R.AIM_ANIMATION_STATE.NONE and aim.Param.Radius == 3)
        aim:ShowObject(false)
        local unloaded = R.UEAim.New(param)
        unloaded.Position = Host.Vector3(1, 0, 2)
        assert(unloaded.Param.Radius == 3 and unloaded.Position == Host.Vector3(1, 0, 2) and not unloaded:BeginAnim())
    )"));
    EXPECT_EQ(AreaOf(Draw(), Color::Blue()), 0);
    ASSERT_TRUE(lua.Run(R"(
        local R = RUDavado
        aim:ShowObject(true)
        local grown = aim.Param
        grown.AnimTime, grown.Radius = 100, 2
        aim.Param = grown
        aim:Reset()
        assert(aim:BeginAnim() and aim.AnimState == R.AIM_ANIMATION_STATE.ANIMING and not aim:IsAnimFinished())
    )"));
    // Eight frames are 160 ms, past the 100 ms of the animation. The full front has the new radius
    // of 2 and so covers 4 pi.
    RunFrames(8);
    EXPECT_TRUE(lua.Run("assert(aim:IsAnimFinished())"));
    EXPECT_NEAR(AreaOf(Draw(), Color::Red()), 4 * Math::Pi, 0.3f);
    ASSERT_TRUE(lua.Run("aim:Stop(); aim:Release()"));
    RunFrames();
    EXPECT_EQ(RUDavadoRoot::UEAimMan()->AimMan->GetTransform()->ChildCount(), 0);
}

} // namespace
