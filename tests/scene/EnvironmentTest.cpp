/*
 * Drives the scene's fog, tint, light, sky and rain, and checks what reaches the screen or the
 * global shader values. SetUp enters a level with white ambient light and a blue sky, places the
 * wall, and gives the scripts the short names scene, sky, C and V. WallAfter runs a script, lets
 * time pass and reads the middle pixel, so the wall shows light, tint and fog combined; SkyPixel
 * reads a spot beside the wall. Where exact steps matter, a test calls Update itself.
 * Environment::current is shared by the scene and the tests, which also write to it directly.
 */
#include "SceneTest.h"

#include "host/render/Camera.h"
#include "host/render/Environment.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Shader.h"
#include "render/AssetLease.h"
#include "render/camera/UECamera.h"
#include "scene/environment/ColorFade.h"
#include "scene/environment/UEFogInfo.h"
#include "scene/environment/UELightMan.h"
#include "scene/environment/UESky.h"
#include "support/ScriptFixture.h"

using namespace RUDavado;
using namespace Testing;
using testing::IsEmpty;

namespace {

/// A white wall five metres ahead, under a blue sky.
class EnvironmentTest : public SceneTest {
protected:
    void SetUp() override {
        // Horizon and zenith have the same colour in each of the two materials, so a single pixel
        // tells which sky is shown, wherever it is read.
        AddContent("Effect/Day.mat",
                   R"({"shader": "Host/Sky", "properties": {"_HorizonColor": "#0000FF", "_ZenithColor": "#0000FF"}})");
        AddContent("Effect/Dusk.mat",
                   R"({"shader": "Host/Sky", "properties": {"_HorizonColor": "#FF0000", "_ZenithColor": "#FF0000"}})");
        ASSERT_TRUE(Enter(TestMap("Vale", 0, "", R"({"name": "Air", "components": [{"class": "LevelEnvironment",
            "environment": {"ambientLight": [1, 1, 1, 1], "sky": "Assets/Resources/Effect/Day.mat"}}]})")));
        Look({0, 0, -5}, {});
        wall = Place(Mesh::Quad(), Paint(Color::White(), "Davado/Scene"));
        ASSERT_TRUE(lua.Run("scene, C, V = RUDavado.RUDavadoRoot.Scene, Host.Color, Host.Vector3 sky = scene.Sky"));
    }

    // An empty script just lets more time pass. A script that fails marks the test as failed, but
    // the pixel is still read and returned.
    Color32 WallAfter(const char* script, double seconds) {
        EXPECT_TRUE(lua.Run(script));
        RunSeconds(seconds);
        return Draw().At(kMiddle, kMiddle);
    }

    static Color32 SkyPixel() { return Draw().At(4, kMiddle + 4); }

    Handle<MeshRenderer> wall;
    ScriptFixture lua;
};

TEST_F(EnvironmentTest, FogFadesInAndBackToTheLevelsOwn) {
    // A reference to the live state, so each check below reads the values of that moment.
    const Environment& air = Environment::current;
    // Fog out of clear air comes in from a white one between 100 and 200 metres.
    EXPECT_THAT(WallAfter("sky:SetFog(true, C(0, 1, 0), 0, 1, 1, 0.2)", 0.04), Shows(Color::White()));
    // Start goes from 100 to 0 and end from 200 to 1. If both move at the same rate, a fifth of
    // the way gives 80 / 160.2, still about a half; a fade from other distances would miss it.
    EXPECT_NEAR(air.fogStart / air.fogEnd, 0.5f, 0.01f);
    EXPECT_LT(air.sky->GetFloat("_fogFactor"), 0.5f) << "the sky's share of the fog starts from none";
    // The fade of 0.2 s is over, and the wall at 5 m lies beyond the fog's end at 1 m, so nothing
    // of its white is left.
    EXPECT_THAT(WallAfter("", 0.3), Shows(Color::Green()));
    EXPECT_THAT(SkyPixel(), Shows(Color::Green()));

    // Fog that lifts slides its start out to its end, in linear fog.
    Environment::current.fogMode = FogMode::Exponential;
    EXPECT_THAT(WallAfter("sky:ResetFog(0.2)", 0.04), Shows(Color::Green()));
    // The mode was set to exponential just before the reset. Start and end have no effect in that
    // mode, so the slide could not be seen without going back to linear.
    EXPECT_EQ(air.fogMode, FogMode::Linear);
    EXPECT_LT(air.sky->GetFloat("_fogFactor"), 0.5f) << "each fade starts the sky's share from none";
    // The start slides from 0 towards the end at 1; 0.04 s of the 0.2 s is a fifth of the way,
    // about 0.2. The wall is still beyond the end, and therefore green.
    EXPECT_GT(air.fogStart, 0.1f);
    EXPECT_THAT(WallAfter("", 0.3), Shows(Color::White()));
    EXPECT_THAT(SkyPixel(), Shows(Color::Blue()));

    // Without fog the sky takes none, whatever its factor, and the fog keeps its colour and distances.
    Environment::current.fog = true;
    // These are copies; compared through the reference, the values would be checked against
    // themselves.
    const auto fogBefore = std::tuple(air.fogColor, air.fogStart, air.fogEnd);
    EXPECT_TRUE(lua.Run("sky:SetFog(false, C(0, 1, 0), 0, 1, 1, 0)"));
    EXPECT_EQ(air.sky->GetFloat("_fogFactor"), 0);
    EXPECT_FALSE(air.fog);
    EXPECT_EQ(std::tuple(air.fogColor, air.fogStart, air.fogEnd), fogBefore);

    // A reset gives back the level's own start and end.
    Environment::current.fog = true;
    Environment::current.fogStart = 3;
    Environment::current.fogEnd = 9;
    air.sky->SetFloat("_fogFactor", 0.5f);
    // Init takes what it finds in the environment and the sky material as the level's own, so the
    // values have to be written before it. The reset must then give back 3, 9 and 0.5, not the
    // values from before.
    scene->Sky()->Init();
    EXPECT_TRUE(lua.Run("sky:SetFog(true, C(0, 1, 0), 0, 1, 1, 0) sky:ResetFog(0)"));
    EXPECT_EQ(std::pair(air.fogStart, air.fogEnd), std::pair(3.f, 9.f));
    EXPECT_EQ(air.sky->GetFloat("_fogFactor"), 0.5f);

    // Fog that lifts starts from the fog in force, and takes the sky's share down to none, whatever factor it is
    // given.
    EXPECT_TRUE(lua.Run("sky:SetFog(false, C(0, 1, 0), 0, 1, 1, 0.2)"));
    RunFrames();
    EXPECT_NEAR(air.fogStart, 3, 1e-4f);
    RunSeconds(0.3);
    EXPECT_EQ(air.sky->GetFloat("_fogFactor"), 0);
    EXPECT_FALSE(air.fog);
}

TEST_F(EnvironmentTest, FogThatLiftsGoesOffTheStepAfterItsTimeIsUsedUp) {
    Environment::current.fog = true;
    // This fog is not the scene's, and no frame runs here, so the three calls to Update are its
    // only steps.
    UEFogInfo fog;
    fog.SetFog(false, Color::Red(), 0, 1, 0, 1);
    fog.Update(0.5f);
    // Two steps of 0.5 s make exactly the 1 s of the fade, without rounding, so it is certain
    // which step uses up the time.
    fog.Update(0.5f);
    EXPECT_TRUE(Environment::current.fog) << "the step that uses up the time still shows the fog";
    fog.Update(0.5f);
    EXPECT_FALSE(Environment::current.fog);
}

TEST_F(EnvironmentTest, AnEnvironmentTurnsTheFogUnderWayAndOnlyItsRegionStepsIt) {
    EXPECT_THAT(WallAfter("sky:SetFog(true, C(0, 1, 0), 0, 1, 1, 1)", 0.04), Shows(Color::White()));
    // The change is made for region 7, but region 8 asks for the resume, so the 2 s it brings are
    // not spent and the wall stays white.
    EXPECT_THAT(WallAfter("sky:ChangeEnvironment('', C(1, 0, 0), 0, 1, 0, 7) sky:ResumeEnvironment(2, 8, false)", 0),
                Shows(Color::White()));
    // Now region 7 asks, and its 2 s are more than the whole fade of 1 s: the fog arrives in one
    // step, in the red given by the change and not the green it set out with.
    EXPECT_THAT(WallAfter("sky:ResumeEnvironment(2, 7, false)", 0), Shows(Color::Red()));
    // A forced resume steps the fade whatever region asks.
    ASSERT_TRUE(lua.Run("sky:SetFog(true, C(0, 1, 0), 0, 1, 1, 1)"));
    EXPECT_THAT(WallAfter("sky:ChangeEnvironment('', C(0, 0, 1), 0, 1, 0, 7) sky:ResumeEnvironment(2, 9, true)", 0),
                Shows(Color::Blue()));
    EXPECT_TRUE(lua.Run("assert(sky:IsInitOver())"));
}

TEST_F(EnvironmentTest, TheTintStaysAndTheDimmingPasses) {
    // Read at half of the 0.2 s, so the wall is midway between white and red.
    EXPECT_THAT(WallAfter("sky:SetSceneColor(true, C(1, 0, 0), 0.2)", 0.1), Shows({1, 0.5f, 0.5f}));
    EXPECT_THAT(WallAfter("", 0.2), Shows(Color::Red()));
    // A new tint starts from the colour in force; one of no time is there at the next frame.
    EXPECT_THAT(WallAfter("sky:SetSceneColor(true, C(0, 0, 1), 0.2)", 0.1), Shows({0.5f, 0, 0.5f}));
    EXPECT_THAT(WallAfter("sky:SetSceneColor(true, C(1, 0, 0), 0)", 0.02), Shows(Color::Red()));
    // A quarter of 0.4 s is 0.1 s, so the wall is read when the dimming is at its lowest, half the
    // brightness of the red tint.
    EXPECT_THAT(WallAfter("RUDavado.RUDavadoUtil.SetSceneColorFadeInOut(true, 0.4, 0.25)", 0.1), Shows({0.5f, 0, 0}));
    EXPECT_THAT(WallAfter("", 0.4), Shows(Color::Red(), 0));
    // With 0 in place of the quarter the lowest point is at the very start, so the wall is dark
    // without any wait.
    EXPECT_THAT(WallAfter("scene:ChangeSceneColorFadeInOut(true, 0.1, 0)", 0), Shows({0.5f, 0, 0}));
    // The black passed along with false is not used: taking the tint off fades to white, and the
    // keyword goes off once that is done.
    EXPECT_THAT(WallAfter("sky:SetSceneColor(false, C(0, 0, 0), 0.2)", 0.3), Shows(Color::White(), 0));
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("SCENE_COLOR_ON"));
    // A dimming without the scene colour still switches the colour on while it runs.
    EXPECT_THAT(WallAfter("scene:ChangeSceneColorFadeInOut(false, 0.4, 0.25)", 0.1), Shows({0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("SCENE_COLOR_ON"));
}

TEST_F(EnvironmentTest, ADimmingFallsToItsLowestAndRisesFromThere) {
    ColorFade fade(Color::White());
    fade.AddFadeEvent(FadeInfo(2, false, false, FadeType::Intensity));
    const auto brightness = [] { return Shader::Globals()->GetFloat("_XPSceneColor"); };
    // The lowest point is at 0.3 of 2 s, which is 0.6 s, yet it takes seven steps of 0.1 s to show
    // it: the published brightness is one step behind the time passed in.
    for (int step = 0; step < 7; ++step)
        fade.Update(0.1f);
    EXPECT_NEAR(brightness(), 0.5f, 1e-4f) << "the darkest at 0.3 of the time";
    for (int step = 0; step < 7; ++step)
        fade.Update(0.1f);
    // Fourteen steps show the state at 1.3 s. That is half-way through the rise from 0.6 s to 2 s,
    // and so half-way from 0.5 to 1.
    EXPECT_NEAR(brightness(), 0.75f, 1e-4f);
}

TEST_F(EnvironmentTest, LeavingTheMapTakesTheTintAndTheWetGroundAway) {
    EXPECT_THAT(WallAfter("sky:SetSceneColor(true, C(1, 0, 0), 0) sky:SetRainGround(true)", 0.04), Shows(Color::Red()));
    // The dimming lasts 1 s and just 0.1 s of it is run, so it is still under way when Init is
    // called.
    ASSERT_TRUE(lua.Run("scene:ChangeSceneColorFadeInOut(true, 1, 0.25)"));
    RunSeconds(0.1);
    scene->Sky()->Init();
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("RAIN_ON")) << "a sky starts dry";
    // It starts untinted too, and a dimming under way stops.
    RunFrames();
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("SCENE_COLOR_ON"));
    EXPECT_EQ(Shader::Globals()->GetFloat("_XPSceneColor"), 1);
    // Init has cleared the first tint, so a new one is needed to give OnLeave something to take
    // away.
    ASSERT_TRUE(lua.Run("sky:SetSceneColor(true, C(1, 0, 0), 0)"));
    RunFrames();
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("SCENE_COLOR_ON"));
    scene->OnLeave();
    // No frame runs after OnLeave, so the colour must be cleared by the call itself and not by a
    // later update.
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("SCENE_COLOR_ON"));
    EXPECT_EQ(Shader::Globals()->GetColor("_SceneColor"), Color::White());
}

TEST_F(EnvironmentTest, TheLightFadesUnseenBehindThatOfTheInterface) {
    // This material replaces the "Davado/Scene" one from SetUp; the colours read below follow the
    // scene's light.
    wall->SharedMaterial(Paint(Color::White()));
    const char* white = "RUDavado.LuaBindUtil.SetSceneLight(C(1, 1, 1), C(0, 0, 0), 1, V(0, 0, 1))";
    EXPECT_THAT(WallAfter(white, 0), Shows(Color::White()));
    EXPECT_THAT(WallAfter("scene.LightMan:SetDiffuseColor(C(1, 0, 0), C(0, 0, 0), 0.2)", 0.1), Shows({1, 0.5f, 0.5f}));
    const char* green = "RUDavado.LuaBindUtil.SetUIDiffuseParam(C(0, 1, 0), C(0, 0, 0), 1, V(0, 0, 1))";
    // The interface's green covers the scene's light while the red fade, half done by now, goes on
    // behind it.
    EXPECT_THAT(WallAfter(green, 0.2), Shows(Color::Green()));
    // Red at once, without a wait: the fade has finished while it was covered. Had it been held
    // up, the wall would still be partly white.
    EXPECT_THAT(WallAfter("RUDavado.LuaBindUtil.RecoverDiffuseParamFromUI()", 0), Shows(Color::Red()));
    EXPECT_THAT(WallAfter("scene.LightMan:ResetDiffuseColor(0)", 0), Shows(Color::White()));

    // Half a turn puts the sun behind the wall.
    EXPECT_THAT(WallAfter("scene.LightMan:SetRotateSky(true, V(0, 1, 0), 900, V(0, 0, 0), 0)", 0.18),
                Shows(Color::Black()));
    // The light was given the direction z; half a turn about the y axis reverses it.
    EXPECT_THAT(scene->LightMan()->SunDir(), IsAt(0, 0, -1));
}

TEST_F(EnvironmentTest, TheLightManagerFadesFromTheLightInForceAndUnloadsToTheLevelsOwn) {
    const Ref<UELightMan> light = scene->LightMan();
    const auto published = [](const char* name) { return Shader::Globals()->GetVector(name); };
    const Color dim(0.25f, 0.25f, 0.25f, 1);
    light->Init(Color::White(), dim, 2, {1, 0, 0});
    light->SetDiffuseColor(Color::Red(), Color(0.5f, 0.5f, 0.5f, 1), 0);
    // This fade has to set out from the red and the grey put in force just above, not from the
    // white and dim given to Init.
    light->SetDiffuseColor(Color::Blue(), Color::White(), 1);
    light->Update(0.25f);
    // Two steps of 0.25 s show a quarter of the fade, not a half. Red falls from 1 to 0.75, blue
    // rises from 0 to 0.25, and the back colour goes from 0.5 to 0.625.
    light->Update(0.25f);
    EXPECT_NEAR(published("_DiffuseColor").x, 0.75f, 1e-4f) << "a fade starts from the colour in force";
    EXPECT_NEAR(published("_DiffuseColor").z, 0.25f, 1e-4f);
    EXPECT_NEAR(published("_DiffuseBackColor").x, 0.625f, 1e-4f) << "and so does its back colour";
    // The step that uses up the time exactly reaches the target.
    light->Update(0.25f);
    light->Update(0.25f);
    EXPECT_EQ(Shader::Globals()->GetColor("_DiffuseColor"), Color::Blue());
    EXPECT_EQ(Shader::Globals()->GetColor("_DiffuseBackColor"), Color::White());

    // The sun turns only while the sky turns, and only under a sky material.
    light->SetRotateSky(true, Vector3::Up(), 90, {}, 0);
    // One second at 90 degrees a second about the y axis takes the sun from x to -z.
    light->Update(1);
    EXPECT_THAT(light->SunDir(), IsAt(0, 0, -1));
    // The level's material is taken out for one step and put back after it. A turn in that step
    // would have brought the sun on to -x.
    const Ref<Material> sky = std::exchange(Environment::current.sky, {});
    light->Update(1);
    Environment::current.sky = sky;
    EXPECT_THAT(light->SunDir(), IsAt(0, 0, -1)) << "no sky material";
    // The interface's sun replaces the published direction alone; SunDir keeps the level's, which
    // is published again on recovery.
    light->SetUIDiffuseParam(Color::Green(), Color::Black(), 1, {0, 1, 0});
    EXPECT_NEAR(published("_sunDir").y, 1, 1e-4f) << "the interface's own sun";
    light->RecoverDiffuseParamFromUI();
    EXPECT_NEAR(published("_sunDir").z, -1, 1e-4f);
    EXPECT_EQ(Shader::Globals()->GetFloat("_DiffuseFactor"), 2) << "the level's factor, in force again";
    light->SetRotateSky(false, Vector3::Up(), 90, {}, 0);
    // With turning switched off the sun is back where Init put it. The angle reached is not lost,
    // as the end of this test relies on it.
    EXPECT_THAT(light->SunDir(), IsAt(1, 0, 0));

    // Unloading ends the interface's light and the turning, and brings back the level's colours.
    light->SetRotateSky(true, Vector3::Up(), 90, {}, 0);
    light->SetUIDiffuseParam(Color::Green(), Color::Black(), 1, {0, 1, 0});
    light->UnLoad();
    EXPECT_THAT(light->SunDir(), IsAt(1, 0, 0));
    EXPECT_EQ(Shader::Globals()->GetColor("_DiffuseBackColor"), dim);
    // The interface's light was on when UnLoad was called. Had it stayed on, this red would be
    // kept back and the published colour would still be green.
    light->SetDiffuseColor(Color::Red(), Color::Black(), 0);
    EXPECT_NEAR(published("_DiffuseColor").x, 1, 1e-4f);
    EXPECT_NEAR(published("_DiffuseColor").y, 0, 1e-4f);

    // The turn goes on from its angle, a quarter turn so far, about the axis now given, and is published.
    light->SetRotateSky(true, Vector3::Forward(), 90, {}, 0);
    // A quarter turn and then 0.5 s at 90 degrees a second make 135 degrees. About the z axis that
    // gives y a size of sqrt(0.5) and leaves z at 0.
    light->Update(0.5f);
    const Vector3 sun = light->SunDir();
    EXPECT_NEAR(std::abs(sun.y), std::sqrt(0.5f), 1e-3f) << sun.ToString();
    EXPECT_NEAR(sun.z, 0, 1e-3f) << sun.ToString();
    const Matrix4x4 turned = Shader::Globals()->GetMatrix("_rotateMat");
    // The sun given to Init points along x, so the published matrix applied to x must give the
    // same direction as SunDir.
    EXPECT_THAT(turned.MultiplyVector({1, 0, 0}), IsNear(sun, 1e-4f));
}

TEST_F(EnvironmentTest, TheLevelsSkyComesBackHoweverAnOverrideEnds) {
    const Ref<UESky> sky = scene->Sky();
    // Kept so that the waits below can tell by identity, without drawing, when another material
    // has taken the place of the level's own.
    const Ref<Material> own = Environment::current.sky;
    const std::string dusk = "Assets&Resources&Effect&Dusk.mat";
    for (const std::string& neverShown : {dusk, std::string("Assets&Resources&Effect&Missing.mat")}) {
        sky->SetSkyMaterial(true, neverShown);
        sky->SetSkyMaterial(false, "");
        // The override is called off before any frame has run. These frames give its material time
        // to arrive, so that a late answer would show.
        RunFrames(5);
        EXPECT_THAT(SkyPixel(), Shows(Color::Blue()));
    }

    // The second request comes while the first is still loading and is ignored, so it is the red
    // sky of Dusk that arrives.
    ASSERT_TRUE(lua.Run(R"(sky:SetSkyMaterial(true, "Assets&Resources&Effect&Dusk.mat")
                           sky:SetSkyMaterial(true, "Assets&Resources&Effect&Day.mat"))"));
    ASSERT_TRUE(RunUntil([&] { return Environment::current.sky != own; }));
    EXPECT_THAT(SkyPixel(), Shows(Color::Red()));
    // Another override while one is shown is ignored, so that the level's own sky is what comes back.
    ASSERT_TRUE(lua.Run(R"(sky:SetSkyMaterial(true, "Assets&Resources&Effect&Day.mat"))"));
    RunFrames(5);
    EXPECT_THAT(SkyPixel(), Shows(Color::Red()));
    ASSERT_TRUE(lua.Run("sky:UnLoadSkySimple()"));
    EXPECT_THAT(SkyPixel(), Shows(Color::Blue()));

    // Unloading only the data ends an override too.
    RunFrames(5);
    ASSERT_TRUE(lua.Run(R"(sky:SetSkyMaterial(true, "Assets&Resources&Effect&Dusk.mat"))"));
    ASSERT_TRUE(RunUntil([&] { return Environment::current.sky != own; }));
    ASSERT_TRUE(lua.Run("scene:UnLoadSceneSimple(false)"));
    EXPECT_THAT(SkyPixel(), Shows(Color::Blue()));

    // A sky set up again forgets an override still on its way, and takes the next one.
    sky->SetSkyMaterial(true, "Assets&Resources&Effect&Missing.mat");
    sky->Init();
    // Were the request from before Init still pending, this one would be ignored, as the second of
    // two requests was above, and the wait would fail.
    sky->SetSkyMaterial(true, dusk);
    ASSERT_TRUE(RunUntil([&] { return Environment::current.sky != own; }));
    EXPECT_THAT(SkyPixel(), Shows(Color::Red()));
}

TEST_F(EnvironmentTest, OneRainAtATimeFollowsItsParent) {
    // The pitch of 30 differs from the effect's own tilt of 20, so the angles read below show
    // which of them was used.
    const Handle<Transform> walker = Spawn(R"({"position": [1, 2, 3], "rotation": [30, 90, 0]})")->GetTransform();
    const Handle<Transform> runner = Spawn(R"({"position": [4, 2, 3], "rotation": [30, 90, 0]})")->GetTransform();
    for (const std::string name : {"Drizzle", "Storm", "Drizzle"}) {
        AddContent("Effect/" + name + ".template", R"({"rotation": [20, 0, 0]})");
        // True in the third round: both effects exist by then, the hidden one counted too. Drizzle
        // is then asked for again with the other parent, and must follow the runner to x = 4.
        const bool again = Objects::FindComponents<UERain>(true).Count() == 2;
        lua.Set("walker", again ? runner : walker);
        ASSERT_TRUE(lua.Run("sky:SetRaining(true, 'Assets&Resources&Effect&" + name + ".template', walker, false)"));
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(SceneObject::Find(name + "(Clone)")); }));
        RunFrames(2);
        const auto shown = Objects::FindComponents<UERain>();
        ASSERT_EQ(shown.Count(), 1);
        EXPECT_THAT(shown[0]->GetTransform()->Position(), IsAt(again ? 4 : 1, 2, 3));
        EXPECT_THAT(shown[0]->GetTransform()->EulerAngles(), IsNear(Vector3(20, 90, 0), 1e-3f))
            << "its own tilt, and the parent's heading alone";
    }
    // Still two after three requests: the second Drizzle used the object that the first one had
    // left hidden.
    EXPECT_EQ(Objects::FindComponents<UERain>(true).Count(), 2);

    ASSERT_TRUE(lua.Run("sky:SetRainGround(true)"));
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("RAIN_ON"));
    scene->OnLeave();
    RunFrames();
    EXPECT_THAT(Objects::FindComponents<UERain>(true), IsEmpty());
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("RAIN_ON"));
}

TEST_F(EnvironmentTest, RainWithoutAParentOrStoppedBeforeItArrivesShowsNothing) {
    const Handle<Transform> walker = Spawn("{}")->GetTransform();
    lua.Set("walker", walker);
    for (const std::string name : {"Drizzle", "Storm"})
        AddContent("Effect/" + name + ".template", "{}");
    // Without a parent nothing is asked for: the storm asked for after it arrives alone.
    ASSERT_TRUE(lua.Run("sky:SetRaining(true, 'Assets&Resources&Effect&Drizzle.template', nil, false)"));
    ASSERT_TRUE(lua.Run("sky:SetRaining(true, 'Assets&Resources&Effect&Storm.template', walker, false)"));
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(SceneObject::Find("Storm(Clone)")); }));
    EXPECT_EQ(Objects::FindComponents<UERain>(true).Count(), 1);

    // Rain stopped before its effect arrives is not made.
    ASSERT_TRUE(lua.Run("sky:SetRaining(true, 'Assets&Resources&Effect&Drizzle.template', walker, false)"));
    ASSERT_TRUE(lua.Run("sky:SetRaining(false, '', nil, false)"));
    // Nothing is expected to appear, so there is nothing of the rain's to wait for. The probe asks
    // for the same template, and its answer shows that the load has really taken place.
    AssetLease probe;
    bool arrived = false;
    probe.Request("Assets&Resources&Effect&Drizzle.template",
                  [&](const std::string&, const Ref<Object>&) { arrived = true; });
    ASSERT_TRUE(RunUntil([&] { return arrived; }));
    EXPECT_EQ(Objects::FindComponents<UERain>(true).Count(), 1);
    EXPECT_FALSE(SceneObject::Find("Drizzle(Clone)"));

    // One that does not load changes nothing.
    const std::string missing = "Assets&Resources&Effect&Missing.template";
    ASSERT_TRUE(lua.Run("sky:SetRaining(true, '" + missing + "', walker, false)"));
    bool refused = false;
    // A template that cannot be loaded is answered with an empty object, which is what ends the
    // wait here.
    probe.Request(missing, [&](const std::string&, const Ref<Object>& object) { refused = !object; });
    ASSERT_TRUE(RunUntil([&] { return refused; }));
    RunFrames();
    EXPECT_EQ(Objects::FindComponents<UERain>(true).Count(), 1);
    EXPECT_FALSE(log.Contains("empty reference"));
}

TEST_F(EnvironmentTest, LevelsBringTheirLightAndLightMaps) {
    // Twin takes the lightmaps of Baked, itself and its child; Lopsided, with a child more, takes none.
    const auto root =
        Spawn(R"({"rotation": [0, 90, 0], "components": [{"class": "UEDirectionalLight", "DiffuseFactor": 2}],
        "children": [
            {"name": "Baked", "components": [{"class": "MeshRenderer", "lightMapIndex": 5}],
             "children": [{"components": [{"class": "MeshRenderer", "lightMapIndex": 3,
                                           "lightMapScaleOffset": [0.5, 0.5, 0.25, 0]}]}]},
            {"name": "Twin", "components": [{"class": "MeshRenderer"}, {"class": "DuplicateLightmap", "frome": "../Baked"}],
             "children": [{"components": [{"class": "MeshRenderer"}]}]},
            {"name": "Lopsided",
             "components": [{"class": "MeshRenderer"}, {"class": "DuplicateLightmap", "frome": "../Baked"}],
             "children": [{"components": [{"class": "MeshRenderer"}]}, {"name": "Extra"}]}]})");
    RunFrames(2);
    // The root is turned 90 degrees about y, which brings its forward axis from z to x, and that
    // is the direction published for the sun.
    EXPECT_EQ(Shader::Globals()->GetVector("_sunDir"), Vector4(1, 0, 0, 0));
    EXPECT_EQ(Shader::Globals()->GetFloat("_DiffuseFactor"), 2);
    const auto rendererOf = [&](const char* path) {
        return root->GetTransform()->Find(path)->GetComponent<Renderer>();
    };
    const Handle<Transform> twin = root->GetTransform()->Find("Twin");
    EXPECT_EQ(rendererOf("Twin")->lightMapIndex, 5);
    const Handle<Renderer> twinChild = twin->GetChild(0)->GetComponent<Renderer>();
    EXPECT_EQ(twinChild->lightMapIndex, 3);
    EXPECT_EQ(twinChild->lightMapScaleOffset, Vector4(0.5f, 0.5f, 0.25f, 0));
    const Handle<Transform> lopsided = root->GetTransform()->Find("Lopsided");
    // The -1 stands for no lightmap. Lopsided has two children where Baked has one, and this keeps
    // even its own renderer from taking the index 5, not just the child's.
    EXPECT_EQ(rendererOf("Lopsided")->lightMapIndex, -1);
    EXPECT_EQ(lopsided->GetChild(0)->GetComponent<Renderer>()->lightMapIndex, -1);
}

} // namespace
