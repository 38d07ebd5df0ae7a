#include "client/RUDavadoUtil.h"
#include "entity/aim/UEAim.h"
#include "entity/aim/UEAimMan.h"
#include "render/camera/UECamera.h"
#include "support/ScriptFixture.h"
#include "support/StageTest.h"

using namespace RUDavado;
using namespace Testing;

namespace {

/// Looks down on 8 by 8 metres of ground.
class AimTest : public StageTest {
protected:
    static constexpr float kPixelsPerSquareMetre = kSize * kSize / 64.0f;

    AimTest() {
        Look({0, 10, 0}, {});
        MainCamera()->GetCameraMainTransform()->EulerAngles({90, 0, 0});
        MainCamera()->Camera()->orthographic = true;
        MainCamera()->Camera()->orthographicSize = 4;
    }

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
    RunFrames(9);
    EXPECT_NEAR(AreaOf(Draw(), Color::Red()), 4 * Math::Pi, 0.3f);
    EXPECT_FALSE(aim->IsAnimFinished());
    RunFrames(5);
    EXPECT_TRUE(aim->IsAnimFinished());
}

TEST_F(AimTest, AnIndicatorWithoutAnObjectLoadsAgainWhenItIsReused) {
    ScriptFixture lua;
    ASSERT_TRUE(lua.Run(R"(
        local param = RUDavado.UEAimParam.New(RUDavado.AIM_TYPE.CIRCULAR)
        local failed = RUDavado.RUDavadoUtil.GetAim(param)
        failed:Stop()
        param.AimPathName = "Assets&Resources&Effect&Program&Prefabs&Aim.template"
        local aim = RUDavado.RUDavadoUtil.GetAim(param)
        assert(aim == failed and not aim:BeginAnim())
        aim.Position = Host.Vector3(2, 0, 2)
    )"));
    EXPECT_TRUE(log.Contains("UEAim LoadAim error AimPathName is null! aimtype: 1"));
    EXPECT_EQ(PixelAt(Draw(), {2.5f, 0, 2}).r, 255);
}

} // namespace
