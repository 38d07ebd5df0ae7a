/*
 * Draws small scenes and compares pixels, to pin down how cameras fill the screen, share it,
 * convert points, run filters and call listeners. A test builds objects with helpers, calls Draw
 * for a frame and reads the picture, or reads a render texture where a camera draws into one.
 * Expected colours are worked out by hand, or come from a second camera or run that reaches the
 * same state by another way. The screen, the ambient settings and the CamerasDrawn handlers are
 * shared by the whole program, so the tests that loop over scenes clear up after each scene.
 */
#include "host/object/FrameLoop.h"
#include "host/render/CommandBuffer.h"
#include "host/render/Environment.h"
#include "host/render/Graphics.h"
#include "host/render/Light.h"
#include "host/render/Projector.h"
#include "host/render/RenderHooks.h"
#include "host/render/RenderTexture.h"
#include "host/render/Texture.h"
#include "host/system/Screen.h"
#include "support/RenderTest.h"

#include <bit>

using namespace Host;
using namespace Testing;

namespace {

using Cameras = RenderTest;

// Hands the camera's picture to `action`, which is expected to fill the destination. `action` has
// to be set before the next frame: calling an empty std::function throws.
struct Filter : Component, ImageFilter {
    std::function<void(const Ref<RenderTexture>&, const Ref<RenderTexture>&)> action;
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        action(source, destination);
    }
};

// Runs `action` when a camera is about to draw the object that this sits on. Two cameras that both
// see the object both call it, so cases that want one call keep the others away with layers.
struct Listener : Component, WillRenderListener {
    std::function<void(Camera&)> action;
    void OnWillRender(Camera& camera) override { action(camera); }
};

Ref<Material> FullScreenMaterial(const std::string& expression) {
    // `expression` is pasted in as the whole right side of `outColor`, so it has to be a GLSL
    // vec4; it can read `_MainTex` and `vUv`. A mistake in it shows when the shader is built, not
    // when the C++ compiles.
    return New<Material>(Shader::FromText(R"(shader "Test"
        texture _MainTex = white
        common {
            #include "FullScreen.glsl"
        }
        pass {
            vertex { void main() { FullScreenVertex(); } }
            fragment { void main() { outColor = )" +
                                              expression + "; } } }",
                                          "Test.shader"));
}

/// Where no camera covers the screen and clears all of it first, each frame starts from black with a fresh depth:
/// what was on the screen before the frame never shows, however the cameras come and change within it.
TEST_F(Cameras, EachFrameStartsFromBlackWhereTheCamerasDoNotClearTheWholeScreen) {
    // No check below expects magenta, so a pixel left over from before the frame cannot pass for a
    // right one.
    const Color stale = Color::Magenta();
    // Blended half over what is there; what the screen held before shows through where the frame left it.
    const Color overBlack(0, 0, 0.5f);
    // Pixels count from the bottom left: a camera over the top half is blue at row 62 and black at
    // row 2.
    struct Check {
        int x, y;
        Color shown;
    };
    struct Row {
        const char* what;
        // Makes the scene. Where `late` is true, a change within the frame that is looked at has its turn.
        std::function<void(const bool& late)> make;
        std::vector<Check> checks;
        // The screen's width in the frame before.
        int widthBefore = 64;
        // Whether the checks are of what a listener read of the screen, rather than of the frame's end.
        bool ofWhatWasRead = false;
    };
    const auto blueCamera = [](const Rect& viewport = {0, 0, 1, 1}) {
        const auto camera = AddCamera();
        camera->viewport = viewport;
        camera->backgroundColor = Color::Blue();
        return camera;
    };
    const auto greenSquare = [] { AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {}, 0.5f); };
    // Mixes half blue into whatever the screen holds: black becomes (0, 0, 0.5) and white (0.5,
    // 0.5, 1). The handler runs after this lambda has returned, so it holds the material by value,
    // and it stays registered until the loop clears CamerasDrawn.
    const auto veil = [] {
        const auto material = MakeMaterial(Color::White().WithAlpha(0.5f), "Host/Overlay");
        Graphics::CamerasDrawn += [material] {
            Graphics::Blit(New<Texture>(Picture(1, 1, {0, 0, 255})), nullptr, material);
        };
    };
    // The red quad brings the listener into a camera's view, and is itself what the middle pixel
    // shows when the camera goes on drawing.
    const auto listening = [](std::function<void(Camera&)> action) {
        const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {}, 0.2f);
        shape->GetSceneObject()->AddComponent<Listener>()->action = std::move(action);
    };
    // A camera over all with a listener in its view that, in the frame that is looked at, does `change` to it.
    const auto toldInView = [&](std::function<void(Camera & viewer, const Ref<Camera>& camera)> change) {
        // `blueCamera`, `listening` and `change` are copied, as the row outlives this call and
        // `change` is a parameter. `late` alone is taken by reference further in, since it turns
        // true after the scene is made.
        return [blueCamera, listening, change](const bool& late) {
            const Ref<Camera> camera = blueCamera();
            listening([&late, camera, change](Camera& viewer) {
                if (late)
                    change(viewer, camera);
            });
        };
    };
    // A camera into a texture, before the others, with a listener in its view that acts in the frame that is looked at.
    const auto beforeTheScreen = [](std::function<void()> action) {
        // Depth -1 puts it ahead of the cameras for the screen, and layer 3 is the one layer in
        // its mask, so its listener acts while no camera has yet drawn to the screen.
        const auto camera = AddCamera();
        camera->depth = -1;
        camera->targetTexture = New<RenderTexture>(16, 16, 16);
        camera->cullingMask = 1 << 3;
        const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {}, 0.2f);
        shape->GetSceneObject()->Layer(3);
        shape->GetSceneObject()->AddComponent<Listener>()->action = [action](Camera&) { action(); };
    };
    Picture read;
    const std::vector<Row> rows{
        {"no camera", [](const bool&) {}, {{0, 0, Color::Black()}, {32, 32, Color::Black()}, {63, 63, Color::Black()}}},
        {"no camera, a veil over the screen", [&](const bool&) { veil(); }, {{0, 0, overBlack}, {63, 63, overBlack}}},
        {"a camera over the left half",
         [&](const bool&) {
             blueCamera({0, 0, 0.5f, 1});
         },
         {{10, 32, Color::Blue()}, {31, 63, Color::Blue()}, {32, 0, Color::Black()}, {63, 63, Color::Black()}}},
        {"a camera short of the right edge by a column",
         [&](const bool&) {
             // 0.99 * 64 is 63.36, which comes to 63 columns: 0 to 62 are drawn and 63 is left
             // over. A test of coverage with too much slack would take this for the whole screen.
             blueCamera({0, 0, 0.99f, 1});
         },
         {{62, 32, Color::Blue()}, {63, 32, Color::Black()}, {63, 0, Color::Black()}}},
        {"a camera beyond every edge",
         [&](const bool&) {
             // In pixels this runs from -32 to 96 both ways. It covers the screen although its
             // rectangle is not equal to the screen's.
             blueCamera({-0.5f, -0.5f, 2, 2});
         },
         {{0, 0, Color::Blue()}, {63, 63, Color::Blue()}}},
        {"a camera that clears depth only",
         [&](const bool&) {
             blueCamera()->clearMode = ClearMode::Depth;
             greenSquare();
         },
         {{32, 32, Color::Green()}, {2, 2, Color::Black()}, {63, 63, Color::Black()}}},
        {"a camera that clears nothing",
         [&](const bool&) {
             blueCamera()->clearMode = ClearMode::Nothing;
             greenSquare();
         },
         {{32, 32, Color::Green()}, {2, 2, Color::Black()}}},
        {"a camera over all, then one over a corner that clears",
         [&](const bool&) {
             blueCamera();
             const auto corner = AddCamera();
             corner->depth = 1;
             corner->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
             corner->backgroundColor = Color::Red();
         },
         {{10, 10, Color::Blue()}, {50, 50, Color::Red()}, {10, 50, Color::Blue()}}},
        {"a camera over the top half, then one over all that clears depth only",
         [&](const bool&) {
             // The camera that comes first covers half, and the one that covers all clears no
             // colour, so neither makes the whole screen fresh. The lower half has to be black
             // from the frame's start.
             blueCamera({0, 0.5f, 1, 0.5f});
             const auto over = AddCamera();
             over->depth = 1;
             over->clearMode = ClearMode::Depth;
             greenSquare();
         },
         {{2, 62, Color::Blue()}, {2, 2, Color::Black()}, {32, 32, Color::Green()}}},
        {"a camera into a texture, laid half over the screen after the cameras",
         [&](const bool&) {
             // With its target set, this camera leaves the screen alone. The blit then lays half
             // of the blue texture over black, which gives (0, 0, 0.5); over stale magenta some
             // red would show.
             const auto camera = blueCamera();
             camera->targetTexture = New<RenderTexture>(16, 16, 16);
             const auto material = MakeMaterial(Color::White().WithAlpha(0.5f), "Host/Overlay");
             Graphics::CamerasDrawn +=
                 [material, texture = camera->targetTexture] { Graphics::Blit(texture, nullptr, material); };
         },
         {{0, 0, overBlack}, {32, 32, overBlack}, {63, 63, overBlack}}},
        {"a camera over all into buffers of its own, without filters",
         [&](const bool&) {
             blueCamera()->SetTargetBuffers(New<RenderTexture>(64, 64),
                                            New<RenderTexture>(64, 64, 24, TextureFormat::Depth));
         },
         {{0, 0, Color::Black()}, {32, 32, Color::Black()}}},
        {"a camera over all under a veil",
         [&](const bool&) {
             blueCamera()->backgroundColor = Color::White();
             veil();
         },
         {{0, 0, Color(0.5f, 0.5f, 1)}, {63, 63, Color(0.5f, 0.5f, 1)}}},
        {"a camera over the left half, antialiased",
         [&](const bool&) {
             blueCamera({0, 0, 0.5f, 1});
             Graphics::AntiAliasing(4);
         },
         {{10, 32, Color::Blue()}, {50, 32, Color::Black()}}},
        {"a camera over all, switched off by a listener in view of one before it",
         [&](const bool&) {
             // When the frame begins, `over` is set to clear the whole screen, and it is switched
             // off before its turn comes. Black has to appear all the same, so a plan made at the
             // start of the frame cannot be relied on.
             const auto over = blueCamera();
             const auto before = AddCamera();
             before->depth = -1;
             before->targetTexture = New<RenderTexture>(16, 16, 16);
             before->cullingMask = 1 << 3;
             over->cullingMask = 1;
             const auto shape = AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {}, 0.2f);
             shape->GetSceneObject()->Layer(3);
             shape->GetSceneObject()->AddComponent<Listener>()->action = [over](Camera&) { over->Enabled(false); };
         },
         {{0, 0, Color::Black()}, {32, 32, Color::Black()}}},
        {"a camera over all, destroyed by a listener in its view",
         toldInView([](Camera&, const Ref<Camera>& camera) { Objects::DestroyNow(camera->GetSceneObject()); }),
         {{0, 0, Color::Black()}, {32, 32, Color::Black()}}},
        {"a camera over all, told by a listener in its view to clear depth only",
         toldInView([](Camera& viewer, const Ref<Camera>&) { viewer.clearMode = ClearMode::Depth; }),
         {{0, 0, Color::Black()}, {32, 32, Color::Red()}}},
        {"a camera over all, narrowed by a listener in its view",
         toldInView([](Camera& viewer, const Ref<Camera>&) {
             // The change comes when the camera has begun its turn. Columns 32 to 63 no longer
             // belong to it and must be black, not stale.
             viewer.viewport = {0, 0, 0.5f, 1};
         }),
         {{2, 2, Color::Blue()}, {60, 2, Color::Black()}}},
        {"a camera short of the right edge, after a narrower screen that it covered",
         [&](const bool&) {
             // The first frame is 50 columns wide, where 0.99 comes to 49.5 and the camera counts
             // as covering all. At 64 a column is left bare, so coverage has to be worked out
             // again when the size changes.
             blueCamera({0, 0, 0.99f, 1});
         },
         {{62, 32, Color::Blue()}, {63, 32, Color::Black()}},
         50},
        {"the screen read by a listener before any camera draws to it",
         [&](const bool& late) {
             // The read has to find the black start: at this moment no camera has drawn to the
             // screen, and without that start the pixels would still be magenta.
             beforeTheScreen([&] {
                 if (late)
                     read = Graphics::CaptureScreen();
             });
             blueCamera();
         },
         {{0, 0, Color::Black()}, {32, 32, Color::Black()}, {63, 63, Color::Black()}},
         64,
         true},
        {"the screen blitted over by a listener before a camera over the left half",
         [&](const bool&) {
             // The blit fills the screen before the first screen camera has its turn. The black
             // start must come before the blit, as a later one would wipe the green off the right
             // half.
             beforeTheScreen([] { Graphics::Blit(New<Texture>(Picture(1, 1, {0, 255, 0})), nullptr); });
             AddCamera()->viewport = {0, 0, 0.5f, 1};
         },
         {{10, 32, Color::Black()}, {50, 32, Color::Green()}, {63, 63, Color::Green()}}},
        {"the screen cleared by a listener before a camera over the left half",
         [&](const bool&) {
             beforeTheScreen([] { Graphics::Clear(nullptr, Color::Yellow()); });
             blueCamera({0, 0, 0.5f, 1});
         },
         {{10, 32, Color::Blue()}, {50, 32, Color::Yellow()}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Scenes hold a reference to this flag. It is false for the first frame, which is drawn at
        // the earlier size, and is turned on just before the frame that is checked.
        bool late = false;
        Screen::SetNativeSize(row.widthBefore, 64);
        row.make(late);
        Draw();
        // What the screen holds when the frame begins, as a game may leave it.
        Screen::SetNativeSize(64, 64);
        Graphics::Clear(nullptr, stale);
        late = true;
        const Picture drawn = Draw();
        const Picture& picture = row.ofWhatWasRead ? read : drawn;
        for (const Check& check : row.checks)
            EXPECT_THAT(picture.At(check.x, check.y), Shows(check.shown)) << check.x << ", " << check.y;
        for (const Handle<SceneObject>& root : SceneObject::Roots())
            Objects::DestroyNow(root);
        // Handlers and the sample count do not belong to a scene object, so destroying the roots
        // leaves them in place and the next row would inherit them.
        Graphics::CamerasDrawn.Clear();
        Graphics::AntiAliasing(1);
    }
    EXPECT_EQ(log.Errors(), "");
}

/// What each draw knows of the view it draws for follows each change of what that is made of, also where the
/// camera and what it draws stand still, and differs between two cameras of one frame.
TEST_F(Cameras, WhatDrawsKnowOfTheirViewFollowsEveryChangeOfIt) {
    // Each of eight quads in a row shows one part of the view: the ambient light, the fog's colour (halved while the
    // fog is off), the sun's colour, the way towards it, the first point light's colour (black where there is none),
    // the target's size, the camera's place, and the game's time.
    const auto shader = Shader::FromText(R"(shader "View probe"
        float _Pick = 0
        pass {
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() {
                int pick = int(_Pick + 0.5);
                vec3 color = vec3(fract(uTime.x));
                if (pick == 0) color = uAmbientLight.rgb;
                else if (pick == 1) color = uFogColor.rgb * (uFog.w > 0.0 ? 1.0 : 0.5);
                else if (pick == 2) color = uLightColor.rgb;
                else if (pick == 3) color = uToLight.xyz * 0.5 + 0.5;
                else if (pick == 4) color = uToLight.w > 0.0 ? uPointLightColors[0].rgb : vec3(0.0);
                else if (pick == 5) color = vec3(uTargetSize.zw / 128.0, 0.0);
                else if (pick == 6) color = (uCameraPosition.xyz + vec3(0.0, 0.0, 10.0)) * 0.1 + 0.5;
                outColor = vec4(color, 1.0);
            } }
        })",
                                         "ViewProbe.shader");
    // The last part shows the time, which has no fixed value, so `judge` stops one short and the
    // loop compares it between frames.
    constexpr int kParts = 8;
    std::vector<Vector3> places;
    for (int part = 0; part < kParts; ++part) {
        const auto material = New<Material>(shader);
        material->SetFloat("_Pick", static_cast<float>(part));
        places.push_back({-0.875f + 0.25f * static_cast<float>(part), 0, 0});
        AddShape(Mesh::Quad(), material, places.back(), 0.2f);
    }
    const auto camera = AddCamera();
    // Empty until a step fills them. `expected` also counts on `sun` testing false once its object
    // is destroyed.
    Handle<Light> sun, lamp;
    // What each part should show in `viewer`'s picture, worked out from what the view is made of.
    const auto expected = [&](const Camera& viewer, int part) -> Color {
        const Environment& environment = Environment::current;
        switch (part) {
        case 0: return environment.ambientLight;
        case 1: return environment.fogColor * (environment.fog ? 1.0f : 0.5f);
        case 2: return sun ? sun->color * sun->intensity : Color::Black();
        case 3: {
            // A light points along its forward axis, so the way towards it is the reverse.
            // Straight up is the value with no sun, shown as (0.5, 1, 0.5).
            const Vector3 toLight = sun ? -sun->GetTransform()->Forward() : Vector3(0, 1, 0);
            return {toLight.x * 0.5f + 0.5f, toLight.y * 0.5f + 0.5f, toLight.z * 0.5f + 0.5f};
        }
        case 4: return lamp && lamp->IsActiveAndEnabled() ? lamp->color * lamp->intensity : Color::Black();
        case 5: return {viewer.PixelRect().width / 128, viewer.PixelRect().height / 128, 0};
        case 6: {
            // Adding 10 undoes the camera's starting place, so that shows as 0.5 in each channel;
            // moved to z = -7 it gives 3 * 0.1 + 0.5 = 0.8 in blue.
            const Vector3 eye = viewer.GetTransform()->Position() + Vector3(0, 0, 10);
            return {std::clamp(eye.x * 0.1f + 0.5f, 0.0f, 1.0f), std::clamp(eye.y * 0.1f + 0.5f, 0.0f, 1.0f),
                    std::clamp(eye.z * 0.1f + 0.5f, 0.0f, 1.0f)};
        }
        default: return Color::Black();
        }
    };
    const auto newLight = [](LightKind kind, const Color& color) {
        const auto light = SceneObject::Create("Light")->AddComponent<Light>();
        light->kind = kind;
        light->color = color;
        return light;
    };
    // Steps build on one another and must keep their order: the lights that later steps change are
    // made by earlier ones, and the sun is destroyed at the end.
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"nothing", [] {}},
        {"the ambient light",
         [] {
             Environment::current.ambientLight = {0.2f, 0.4f, 0.6f};
         }},
        {"the fog",
         [] {
             Environment::current.fog = true;
             Environment::current.fogColor = {0.6f, 0.2f, 0.4f};
         }},
        {"a sun",
         [&] {
             sun = newLight(LightKind::Directional, {0.3f, 0.6f, 0.9f});
             sun->GetTransform()->EulerAngles({30, 45, 0});
         }},
        {"the sun turned",
         [&] {
             sun->GetTransform()->EulerAngles({60, -90, 0});
         }},
        {"the sun dimmed", [&] { sun->intensity = 0.5f; }},
        {"a lamp",
         [&] {
             lamp = newLight(LightKind::Point, {0.9f, 0.5f, 0.1f});
             lamp->range = 5;
         }},
        {"the lamp's colour",
         [&] {
             lamp->color = {0.1f, 0.5f, 0.9f};
         }},
        {"the lamp switched off", [&] { lamp->Enabled(false); }},
        {"the lamp on again", [&] { lamp->Enabled(true); }},
        {"the camera moved nearer",
         [&] {
             camera->GetTransform()->Position({0, 0, -7});
         }},
        {"the camera's viewport",
         [&] {
             // Changes the target size from 64 to 48, which part 5 shows as 48 / 128 = 0.375, and
             // leaves the right quarter free for the second camera.
             camera->viewport = {0, 0, 0.75f, 0.75f};
         }},
        {"the sun gone", [&] { Objects::DestroyNow(sun->GetSceneObject()); }},
    };
    std::optional<Color32> lastTime;
    const auto judge = [&](const Picture& picture, const Camera& viewer, const char* what) {
        for (int part = 0; part < kParts - 1; ++part) {
            EXPECT_THAT(PixelShowing(picture, viewer, places[part]), Shows(expected(viewer, part)))
                << what << ", part " << part << ", camera " << viewer.depth;
        }
    };
    for (const auto& [what, change] : steps) {
        change();
        // The first frame after a change must show it; the second, with nothing changed, must not
        // fall back to older values.
        for (int frame = 0; frame < 2; ++frame) {
            const Picture picture = Draw();
            judge(picture, *camera, what);
            const Color32 time = PixelShowing(picture, *camera, places[kParts - 1]);
            // The first frame has nothing to compare with. The difference is absolute because
            // `fract` falls from near 1 back to 0.
            if (lastTime)
                EXPECT_GE(std::abs(time.r - lastTime->r), 4) << what << ": the time moves on";
            lastTime = time;
        }
    }

    // A second camera in the same frame, over the right quarter, elsewhere, clearing depth only, sees its own view.
    const auto second = AddCamera();
    second->depth = 1;
    second->clearMode = ClearMode::Depth;
    second->viewport = {0.75f, 0, 0.25f, 1};
    second->GetTransform()->Position({0.75f, 0, -8});
    // Its 16 by 64 pixels at this size show x from 0.25 to 1.25 around its place, which leaves
    // parts 0 to 4 out of view; the two that depend on the camera, 5 and 6, are inside.
    second->orthographicSize = 2;
    for (int frame = 0; frame < 2; ++frame) {
        const Picture picture = Draw();
        judge(picture, *camera, "two cameras");
        for (const int part : {5, 6})
            EXPECT_THAT(PixelShowing(picture, *second, places[part]), Shows(expected(*second, part)))
                << "the second camera's, part " << part << ", frame " << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Cameras, ConvertBetweenWorldViewportAndScreen) {
    const auto camera = AddCamera();
    camera->viewport = {0.5f, 0, 0.5f, 1};
    camera->GetTransform()->LocalScale({3, 3, 3});
    // The viewport is 32 by 64 pixels, so the view reaches 0.5 to each side and 1 up and down. x
    // is 32 + 32 * 0.75 = 56, y is 64 * 0.75 = 48, and z is the distance from the camera at z =
    // -10. Its scale of 3 must not count.
    EXPECT_THAT(camera->WorldToScreenPoint({0.25f, 0.5f, 0}), IsAt(56, 48, 10));
    camera->orthographic = false;
    camera->fieldOfView = 90;
    camera->GetTransform()->EulerAngles({0, 90, 0});
    // Turned to look along +x, the camera sees the point 4 ahead, 1 to the right and 2 up. At 90
    // degrees the view there reaches 4 up and 2 sideways, so x and y both come to 0.75.
    EXPECT_THAT(camera->WorldToViewportPoint({4, 2, -11}), IsAt(0.75f, 0.75f, 4));
    EXPECT_LT(camera->WorldToViewportPoint({-4, 0, -10}).z, 0);

    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vector3 pixel = camera->WorldToScreenPoint({4, 2, -11});
        EXPECT_THAT(camera->ScreenToWorldPoint(pixel), IsAt(4, 2, -11));
        const Ray ray = camera->ScreenPointToRay(pixel);
        // The ray starts on the near plane, and the camera looks along +x from x = 0, so the
        // origin's x is the near distance.
        EXPECT_NEAR(ray.origin.x, camera->nearClip, 0.001f);
        EXPECT_THAT(ray.GetPoint(Vector3::Distance(ray.origin, {4, 2, -11})), IsAt(4, 2, -11));
    }
}

/// The conversions of a camera, as bits: one that keeps its matrices must answer exactly as one that makes them anew.
std::vector<uint32_t> Conversions(const Camera& camera) {
    const Vector3 world(0.5f, 0.25f, 3), screen(10, 20, 7), viewport(0.3f, 0.6f, 5);
    const Ray ray = camera.ScreenPointToRay(screen);
    std::vector<uint32_t> bits;
    for (const Vector3& answer : {camera.WorldToScreenPoint(world), camera.WorldToViewportPoint(world),
                                  camera.ScreenToWorldPoint(screen), camera.ViewportToWorldPoint(viewport),
                                  camera.ScreenToViewportPoint(screen), camera.ViewportToScreenPoint(viewport),
                                  ray.origin, ray.direction, camera.ViewportPointToRay(viewport).origin}) {
        for (const float value : {answer.x, answer.y, answer.z})
            bits.push_back(std::bit_cast<uint32_t>(value));
    }
    return bits;
}

using CameraChange = std::pair<const char*, std::function<void(Camera&)>>;

/// Each thing that a camera's matrices are made of changed in turn, of a camera under `rig`.
std::vector<CameraChange> CameraChanges(const Handle<SceneObject>& rig, const Ref<RenderTexture>& texture) {
    // The changes are applied in this order and set fixed values rather than adding to old ones,
    // so replaying them on a second camera leaves the shared rig and screen as they were.
    return {
        {"nothing", [](Camera&) {}},
        {"moved",
         [](Camera& camera) {
             camera.GetTransform()->LocalPosition({1, 2, -8});
         }},
        {"turned",
         [](Camera& camera) {
             camera.GetTransform()->LocalEulerAngles({10, 20, 5});
         }},
        {"its parent moved",
         [rig](Camera&) {
             rig->GetTransform()->Position({0, 1, 0.5f});
         }},
        {"perspective", [](Camera& camera) { camera.orthographic = false; }},
        {"field of view", [](Camera& camera) { camera.fieldOfView = 75; }},
        {"near plane", [](Camera& camera) { camera.nearClip = 0.5f; }},
        {"far plane", [](Camera& camera) { camera.farClip = 50; }},
        {"viewport",
         [](Camera& camera) {
             camera.viewport = {0.25f, 0.1f, 0.5f, 0.8f};
         }},
        {"screen", [](Camera&) { Screen::SetNativeSize(80, 48); }},
        {"aspect", [](Camera& camera) { camera.Aspect(2); }},
        {"aspect reset", [](Camera& camera) { camera.ResetAspect(); }},
        {"target", [texture](Camera& camera) { camera.targetTexture = texture; }},
        {"view",
         [](Camera& camera) {
             camera.ViewMatrix(Matrix4x4::Translate({0.5f, 0, 6}));
         }},
        {"projection", [](Camera& camera) { camera.ProjectionMatrix(Matrix4x4::Perspective(40, 1.5f, 1, 30)); }},
        {"moved under a view of its own",
         [](Camera& camera) {
             // The view set by hand must stay in force; the new place counts once the view is
             // reset.
             camera.GetTransform()->LocalPosition({3, 0, 0});
         }},
        {"view reset", [](Camera& camera) { camera.ResetViewMatrix(); }},
        {"projection reset", [](Camera& camera) { camera.ResetProjectionMatrix(); }},
        {"orthographic", [](Camera& camera) { camera.orthographic = true; }},
        {"size", [](Camera& camera) { camera.orthographicSize = 3; }},
        {"no target", [](Camera& camera) { camera.targetTexture = nullptr; }},
    };
}

/// A camera like the ones that `CameraChanges` changes, before any change.
Handle<Camera> MakeCamera(const Handle<SceneObject>& rig) {
    const auto camera = SceneObject::Create("Camera", rig->GetTransform())->AddComponent<Camera>();
    camera->GetTransform()->LocalPosition({0, 0, -10});
    return camera;
}

TEST_F(Cameras, ConversionsFollowEveryChangeOfWhatTheyAreMadeOf) {
    const Handle<SceneObject> rig = SceneObject::Create("Rig");
    const auto changes = CameraChanges(rig, New<RenderTexture>(40, 30));
    const Handle<Camera> kept = MakeCamera(rig);
    // `kept` lives through the whole list and is asked after each change, so matrices it still
    // holds from the step before would show. `fresh` starts anew and gets the same changes up to
    // this one.
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].first);
        changes[i].second(*kept);
        const Handle<Camera> fresh = MakeCamera(rig);
        for (size_t j = 0; j <= i; ++j)
            changes[j].second(*fresh);
        EXPECT_EQ(Conversions(*kept), Conversions(*fresh));
        Objects::DestroyNow(fresh->GetSceneObject());
    }
}

TEST_F(Cameras, ViewsFollowEveryChangeOfWhatTheyAreMadeOf) {
    const Handle<SceneObject> rig = SceneObject::Create("Rig");
    const auto texture = New<RenderTexture>(40, 30);
    const auto changes = CameraChanges(rig, texture);
    // Cubes of their own colours near, in the middle and far, and to the sides.
    const std::tuple<Vector3, Color> shapes[] = {
        {{0, 0, 0}, Color::Red()},       {{1.5f, 1, 2}, Color::Green()},
        {{-2, -0.5f, 5}, Color::Blue()}, {{0.3f, 0.2f, -9.6f}, Color::Yellow()},
        {{3, -2, 60}, Color::White()},   {{-1, 1.5f, -4}, Color::Cyan()}};
    for (const auto& [place, color] : shapes)
        AddShape(Mesh::Cube(), MakeMaterial(color, Shader::kDiffuse), place, 0.8f);
    const auto drawn = [&](const Camera& camera) {
        const Picture screen = Draw();
        return camera.targetTexture ? Graphics::Read(camera.targetTexture) : screen;
    };
    const auto prepare = [](Camera& camera) {
        camera.clearMode = ClearMode::Color;
        camera.backgroundColor = Color::Black();
    };
    const Handle<Camera> kept = MakeCamera(rig);
    prepare(*kept);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].first);
        changes[i].second(*kept);
        const Picture seen = drawn(*kept);
        // Both cameras share the screen and the texture, so just one may be on while a picture is
        // taken.
        kept->Enabled(false);
        const Handle<Camera> fresh = MakeCamera(rig);
        prepare(*fresh);
        for (size_t j = 0; j <= i; ++j)
            changes[j].second(*fresh);
        EXPECT_TRUE(seen.pixels == drawn(*fresh).pixels);
        Objects::DestroyNow(fresh->GetSceneObject());
        kept->Enabled(true);
    }
}

TEST_F(Cameras, StackByDepthAndShowOnePictureInAnother) {
    // Created in the reverse of the drawing order, so it is `depth` that decides: `remote` at -1
    // first, then `main`, then `overlay`.
    const auto overlay = AddCamera();
    overlay->depth = 1;
    overlay->clearMode = ClearMode::Depth;
    overlay->cullingMask = 1 << 5;
    const auto main = AddCamera();
    main->backgroundColor = Color::Gray();
    main->cullingMask = 1;
    const auto remote = AddCamera();
    remote->depth = -1;
    remote->cullingMask = 1 << 6;
    remote->backgroundColor = Color::Blue();
    remote->targetTexture = New<RenderTexture>(16, 16, 16, TextureFormat::Rgba8, 4);

    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {-0.5f, 0.5f, 0})->GetSceneObject()->Layer(6);
    // The white quad shows the remote picture at pixels 16 to 47, so `remote` must be finished
    // before `main` starts. Its red quarter lands at the top left, where (22, 42) is, and its blue
    // at (22, 22).
    AddShape(Mesh::Quad(), MakeMaterial(Color::White()))->SharedMaterial()->MainTexture(remote->targetTexture);
    // Lies at z = 5, behind the white quad, and still shows at (44, 20), because `overlay` clears
    // the depth before it draws.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0.5f, -0.5f, 5}, 0.5f)->GetSceneObject()->Layer(5);

    const Picture picture = Draw();
    TestScreen::Save(picture, "second-camera");
    EXPECT_THAT(picture.At(2, 2), Shows(Color::Gray()));
    EXPECT_THAT(picture.At(22, 42), Shows(Color::Red()));
    EXPECT_THAT(picture.At(22, 22), Shows(Color::Blue()));
    EXPECT_THAT(picture.At(44, 20), Shows(Color::Green()));
    EXPECT_THAT(remote->targetTexture->GetPicture().At(2, 13), Shows(Color::Red()));

    overlay->clearMode = ClearMode::Color;
    // Now the overlay clears colour, but just within its 16 by 16 pixels: (2, 2) turns black and
    // (2, 60) stays gray.
    overlay->viewport = {0, 0, 0.25f, 0.25f};
    EXPECT_THAT(Draw().At(2, 2), Shows(Color::Black()));
    EXPECT_THAT(Draw().At(2, 60), Shows(Color::Gray()));
}

TEST_F(Cameras, RunImageFiltersInOrderAndSurviveOneThatThrows) {
    const auto camera = AddCamera();
    camera->allowHdr = true;
    AddShape(Mesh::Quad(), MakeMaterial({2, 0, 0}), {-0.5f, 0.5f, 0});
    const auto addFilter = [&] { return camera->GetSceneObject()->AddComponent<Filter>(); };
    const auto dim = FullScreenMaterial("texture(_MainTex, vUv) * 0.25");
    // Moves blue to red, red to green and green to blue, then adds 0.1 to red.
    const auto rotate = FullScreenMaterial("texture(_MainTex, vUv).brga + vec4(0.1, 0, 0, 0)");
    addFilter()->action = [&](auto& source, auto& destination) { Graphics::Blit(source, destination, dim); };
    const auto broken = addFilter();
    broken->action = [](auto&, auto&) { throw Error("broken filter"); };
    addFilter()->action = [&](auto& source, auto& destination) {
        Graphics::Blit(source, destination, rotate, 0);
        // Source and destination are the same texture here, and the blit still has to read the old
        // picture.
        Graphics::Blit(destination, destination, rotate);
    };
    // Dimming gives 2 * 0.25 = 0.5 red, the broken filter's turn leaves the picture as it was, and
    // two rotations make (0.1, 0.5, 0) and then (0.1, 0.1, 0.5).
    EXPECT_THAT(Draw().At(10, 54), Shows({0.1f, 0.1f, 0.5f}));
    EXPECT_EQ(log.Count("broken filter"), 1);

    broken->Enabled(false);
    // Without it red is cut to 1 before the filters, so dimming leaves 0.25.
    camera->allowHdr = false;
    EXPECT_THAT(Draw().At(10, 54), Shows({0.1f, 0.1f, 0.25f}));
    EXPECT_THAT(Draw().At(10, 10), Shows({0.1f, 0.1f, 0}));
    EXPECT_EQ(log.Count("broken filter"), 1);
}

TEST_F(Cameras, AFilterShowsFromTheFrameAfterItIsAddedOrSwitchedOn) {
    const auto camera = AddCamera();
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()));
    const auto dim = FullScreenMaterial("texture(_MainTex, vUv) * 0.5");
    const auto red = Shows(Color::Red());
    const auto dimmed = Shows({0.5f, 0, 0});
    EXPECT_THAT(Draw().At(32, 32), red);
    EXPECT_THAT(Draw().At(32, 32), red);

    const auto filter = camera->GetSceneObject()->AddComponent<Filter>();
    filter->action = [&](auto& source, auto& destination) { Graphics::Blit(source, destination, dim); };
    EXPECT_THAT(Draw().At(32, 32), dimmed);
    filter->Enabled(false);
    EXPECT_THAT(Draw().At(32, 32), red);
    EXPECT_THAT(Draw().At(32, 32), red);
    filter->Enabled(true);
    EXPECT_THAT(Draw().At(32, 32), dimmed);
    Objects::DestroyNow(filter);
    EXPECT_THAT(Draw().At(32, 32), red);
    // A filter on another object does not count, wherever it is added.
    SceneObject::Create("Other")->AddComponent<Filter>()->action = [&](auto& source, auto& destination) {
        Graphics::Blit(source, destination, dim);
    };
    EXPECT_THAT(Draw().At(32, 32), red);
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Cameras, SeparateBuffersGiveFiltersTheDepth) {
    const auto camera = AddCamera();
    // With the planes at 0 and 40, the quad at distance 10 has depth 0.25, which is 64 of 255. The
    // bare corner keeps the far value, 255.
    camera->nearClip = 0;
    camera->farClip = 40;
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()));
    const auto color = RenderTexture::GetTemporary(32, 32);
    const auto depth = RenderTexture::GetTemporary(32, 32, 24, TextureFormat::Depth);
    camera->SetTargetBuffers(color, depth);
    const auto filter = camera->GetSceneObject()->AddComponent<Filter>();
    filter->action = [&](auto& source, auto& destination) {
        EXPECT_EQ(source, color);
        Graphics::Blit(depth, destination);
    };
    EXPECT_NEAR(Draw().At(32, 32).r, 64, 2);
    EXPECT_EQ(depth->GetPicture().At(0, 0).r, 255);
    EXPECT_THAT(color->GetPicture().At(16, 16), Shows(Color::Red()));

    filter->Enabled(false);
    camera->ClearTargetBuffers();
    EXPECT_THAT(Draw().At(32, 32), Shows(Color::Red()));
    RenderTexture::ReleaseTemporary(color);
    // The second release of the same texture must not enter it in the pool twice; if it did, both
    // requests below would get it.
    RenderTexture::ReleaseTemporary(color);
    EXPECT_EQ(RenderTexture::GetTemporary(32, 32), color);
    EXPECT_NE(RenderTexture::GetTemporary(32, 32), color);
}

TEST_F(Cameras, AListenerMayRenderAMirrorAndDestroyWhatIsInView) {
    const auto camera = AddCamera();
    const auto mirror = AddCamera();
    mirror->Enabled(false);
    mirror->cullingMask = 1 << 3;
    mirror->targetTexture = New<RenderTexture>(16, 16, 16);
    // Leaves out layer 3, so the red quad can reach the screen only through the mirror's texture.
    camera->cullingMask = 1;
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()), {0, 0.5f, 0})->GetSceneObject()->Layer(3);
    const auto doomed = AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0, 0, -1}, 2);
    const auto water = AddShape(Mesh::Quad(), MakeMaterial(Color::White()), {}, 2);
    water->GetSceneObject()->AddComponent<Listener>()->action = [&](Camera& viewer) {
        EXPECT_EQ(Camera::Current(), camera);
        // The camera is already rendering, and this call comes from inside that. It must come to
        // nothing: a nested run would call the listener again without end.
        viewer.Render();
        // Flips y, so the red quad in the upper half shows in the lower one.
        mirror->ViewMatrix(viewer.ViewMatrix() * Matrix4x4::Scale({1, -1, 1}));
        // A flip turns the winding of triangles round, so culling has to be inverted while the
        // mirror draws, and put back before the viewer goes on.
        Graphics::InvertCulling(true);
        mirror->Render();
        Graphics::InvertCulling(false);
        water->OwnMaterial()->MainTexture(mirror->targetTexture);
        // The green quad is nearer than the water and fills the view. Were it still drawn after
        // this, the screen would be green.
        Objects::DestroyNow(doomed->GetSceneObject());
    };
    const Picture picture = Draw();
    EXPECT_THAT(picture.At(32, 16), Shows(Color::Red()));
    EXPECT_THAT(picture.At(32, 48), Shows(Color::Black()));
    EXPECT_FALSE(Camera::Current());
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Cameras, ACommandBufferAndAProjectorCastAShadow) {
    AddCamera()->cullingMask = 1;
    const auto wall = AddShape(Mesh::Quad(), MakeMaterial(Color::Yellow()), {0, 0, 2}, 2);
    const auto caster = AddShape(Mesh::Cube(), MakeMaterial(Color::Red()), {0.4f, 0.4f, 1}, 0.5f);
    // Layer 1 is outside the camera's mask, so the caster is drawn by the command buffer alone.
    caster->GetSceneObject()->Layer(1);

    const auto shadows = RenderTexture::GetTemporary(32, 32, 0, TextureFormat::R8);
    CommandBuffer commands;
    commands.SetRenderTarget(shadows);
    // Takes x and y from -1 to 1 onto the whole texture, the same square that the projector
    // covers, so shadow and caster line up.
    commands.SetProjectionMatrix(Matrix4x4::Ortho(-1, 1, -1, 1, 5, -5));
    commands.ClearRenderTarget(true, true, Color::White());
    commands.DrawRenderer(caster, caster->SharedMaterial(), 0, 1);
    commands.Execute();

    const auto projector = SceneObject::Create("Projector")->AddComponent<Projector>();
    projector->orthographicSize = 1;
    projector->material = New<Material>(Shader::FromText(R"(shader "Receiver"
        texture _MainTex = white
        pass {
            blend DstColor Zero
            depthWrite Off
            common { varying vec2 vUv; }
            vertex { void main() {
                Vertex v = ReadVertex();
                gl_Position = v.clipPosition;
                vUv = (uProjector * vec4(v.worldPosition, 1)).xy * 0.5 + 0.5;
            } }
            fragment { void main() { outColor = vec4(texture(_MainTex, vUv).r * 0.5 + 0.5); } }
        })",
                                                         "Receiver.shader"));
    projector->material->MainTexture(shadows);

    // The receiver multiplies what is there by r * 0.5 + 0.5. Where the caster left 0, yellow
    // falls to (0.5, 0.5, 0); at (20, 45), beside the caster, the factor is 1.
    EXPECT_THAT(Draw().At(45, 45), Shows({0.5f, 0.5f, 0}));
    EXPECT_THAT(Draw().At(20, 45), Shows(Color::Yellow()));
    // The wall is at z = 2, so it falls outside this reach. A reach of 5 is set afterwards, so
    // that the last check turns on `receiveShadows` alone.
    projector->farClip = 1.5f;
    EXPECT_THAT(Draw().At(45, 45), Shows(Color::Yellow()));
    projector->farClip = 5;
    wall->receiveShadows = false;
    EXPECT_THAT(Draw().At(45, 45), Shows(Color::Yellow()));
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(Cameras, AntiAliasingOverlaysAndReadingBack) {
    AddCamera();
    // Tilted, so its edges cut across pixels; with one sample a pixel is either red or black, with
    // four some lie between.
    AddShape(Mesh::Quad(), MakeMaterial(Color::Red()))->GetTransform()->EulerAngles({0, 0, 20});
    const auto partlyCovered = Shows({0.5f, 0, 0}, 80);
    EXPECT_EQ(CountPixels(Draw(), partlyCovered), 0);
    Graphics::AntiAliasing(4);
    EXPECT_GT(CountPixels(Draw(), partlyCovered), 20);

    const auto veil = MakeMaterial({0, 0, 1, 0.5f}, "Host/Overlay");
    Graphics::CamerasDrawn += [&] { Graphics::Blit(nullptr, nullptr, veil); };
    Draw();
    const auto cutting = New<Texture>(8, 8);
    // The source begins two columns left of the screen and is written from column 1, so columns 1
    // and 2 get nothing and column 3 gets the screen's column 0. What would not fit in 8 by 8 is
    // cut off.
    cutting->ReadPixels({-2, 28, 100, 100}, 1, 0);
    EXPECT_EQ(cutting->GetPixel(2, 0), Color::Clear());
    EXPECT_THAT(cutting->GetPicture().At(3, 0), Shows({0, 0, 0.5f}));
    cutting->ReadPixels({28, 28, 8, 8});
    EXPECT_THAT(cutting->GetPicture().At(7, 7), Shows({0.5f, 0, 0.5f}));
}

/// A way of drawing a frame, and what two of its pixels show over the frame before: one in a corner of the screen and
/// one in the middle, where the case draws a red quad.
struct ScreenCase {
    const char* name;
    // Called twice for a case, each time in an empty world, so it has to build all that it needs.
    std::function<void()> setUp;
    Color corner;
    Color middle;
};

/// The frame before left the screen magenta, with depth nearer than anything that the cases draw.
void Smear() {
    const auto camera = AddBlackOrthographicCamera("Smear", {0, 0, -10}, 1);
    camera->backgroundColor = Color::Magenta();
    const auto smear = SceneObject::Create("Smear")->AddComponent<MeshRenderer>();
    smear->mesh = Mesh::Quad();
    smear->SharedMaterial(New<Material>(Shader::Find(Shader::kUnlit)));
    smear->SharedMaterial()->MainColor(Color::Magenta());
    // One unit in front of the camera and larger than its view: depth left over from here would
    // hide the quads that the cases put at z = 0 and 5.
    smear->GetTransform()->Position({0, 0, -9});
    smear->GetTransform()->LocalScale(Vector3::One() * 4);
    TestScreen::Draw();
    // Just what was drawn to the screen may remain; the objects themselves would show up in the
    // case's own frame.
    Objects::DestroyNow(camera->GetSceneObject());
    Objects::DestroyNow(smear->GetSceneObject());
}

Handle<Camera> AddScreenCamera(const Color& background = Color::Gray()) {
    const auto camera = AddBlackOrthographicCamera("Camera", {0, 0, -10}, 1);
    camera->backgroundColor = background;
    camera->cullingMask = 1;
    return camera;
}

Handle<MeshRenderer> AddMiddleQuad(int layer = 0, const Color& color = Color::Red()) {
    const auto renderer = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Quad();
    renderer->SharedMaterial(New<Material>(Shader::Find(Shader::kUnlit)));
    renderer->SharedMaterial()->MainColor(color);
    renderer->GetSceneObject()->Layer(layer);
    return renderer;
}

Handle<Camera> AddTextureCamera() {
    const auto camera = AddScreenCamera(Color::Blue());
    camera->depth = -1;
    camera->targetTexture = New<RenderTexture>(16, 16, 16);
    return camera;
}

const ScreenCase kScreenCases[] = {
    {"one camera over all of the screen",
     [] {
         AddScreenCamera();
         AddMiddleQuad();
     },
     Color::Gray(), Color::Red()},
    {"the sky's colour over all of the screen",
     [] {
         AddScreenCamera(Color::Cyan())->clearMode = ClearMode::Sky;
         AddMiddleQuad();
     },
     Color::Cyan(), Color::Red()},
    {"a smaller rectangle",
     [] {
         AddScreenCamera()->viewport = {0.25f, 0.25f, 0.5f, 0.5f};
         AddMiddleQuad();
     },
     Color::Black(), Color::Red()},
    {"a camera that clears depth alone",
     [] {
         AddScreenCamera()->clearMode = ClearMode::Depth;
         AddMiddleQuad();
     },
     Color::Black(), Color::Red()},
    {"a camera that clears nothing",
     [] {
         // Depth is not cleared by the camera, so the quad shows just if the smear's nearer depth
         // is gone.
         AddScreenCamera()->clearMode = ClearMode::Nothing;
         AddMiddleQuad();
     },
     Color::Black(), Color::Red()},
    {"into a texture, then over all of the screen",
     [] {
         AddTextureCamera();
         AddScreenCamera();
         AddMiddleQuad();
     },
     Color::Gray(), Color::Red()},
    {"into a texture alone",
     [] {
         AddTextureCamera();
         AddMiddleQuad();
     },
     Color::Black(), Color::Black()},
    {"through a filter, copied into a rectangle",
     [] {
         const auto camera = AddScreenCamera();
         camera->viewport = {0.25f, 0.25f, 0.5f, 0.5f};
         camera->GetSceneObject()->AddComponent<Filter>()->action = [](auto& source, auto& destination) {
             Graphics::Blit(source, destination);
         };
         AddMiddleQuad();
     },
     Color::Black(), Color::Red()},
    {"multisampled, copied over all of the screen",
     [] {
         Graphics::AntiAliasing(4);
         AddScreenCamera();
         AddMiddleQuad();
     },
     Color::Gray(), Color::Red()},
    {"no camera", [] { AddMiddleQuad(); }, Color::Black(), Color::Black()},
    {"a camera switched off by a listener of the camera before",
     [] {
         // Sees layer 3 alone, which the screen camera leaves out, so the listener is called
         // before the screen camera's turn and not during it.
         AddTextureCamera()->cullingMask = 1 << 3;
         const auto screenCamera = AddScreenCamera();
         AddMiddleQuad();
         AddMiddleQuad(3)->GetSceneObject()->AddComponent<Listener>()->action = [screenCamera](Camera&) {
             screenCamera->Enabled(false);
         };
     },
     Color::Black(), Color::Black()},
    {"the screen read by a listener before any camera drew to it",
     [] {
         AddTextureCamera()->cullingMask = 1 << 3;
         AddScreenCamera();
         const auto shot = New<Texture>(16, 16);
         AddMiddleQuad()->SharedMaterial()->MainTexture(shot);
         AddMiddleQuad(3)->GetSceneObject()->AddComponent<Listener>()->action = [shot](Camera&) {
             // Copies the screen into the quad's texture before the screen camera clears. The
             // middle turns black if the read saw a cleared screen; the smear's magenta would let
             // the red through.
             shot->ReadPixels({0, 0, 16, 16}, 0, 0);
         };
     },
     Color::Gray(), Color::Black()},
    {"a second screen size",
     [] {
         Screen::SetNativeSize(40, 24);
         AddScreenCamera()->viewport = {0.25f, 0.25f, 0.5f, 0.5f};
         AddMiddleQuad();
     },
     Color::Black(), Color::Red()},
    {"the interface's camera over the scene's",
     [] {
         AddScreenCamera();
         AddMiddleQuad();
         const auto interface = AddScreenCamera();
         interface->depth = 1;
         interface->clearMode = ClearMode::Depth;
         interface->cullingMask = 1 << 5;
         // Farther than the red quad and yet in front of it in the picture, as the interface's
         // camera clears the depth first.
         AddMiddleQuad(5, Color::Green())->GetTransform()->Position({0, 0, 5});
     },
     Color::Gray(), Color::Green()},
    {"an overlay blitted after the cameras, with none",
     [] {
         const auto veil = New<Material>(Shader::Find("Host/Overlay"));
         veil->MainColor({0, 0, 1, 0.5f});
         Graphics::CamerasDrawn += [veil] { Graphics::Blit(nullptr, nullptr, veil); };
     },
     Color(0, 0, 0.5f), Color(0, 0, 0.5f)},
};

TEST_F(Cameras, EveryPixelShowsWhatItWouldWithTheScreenClearedBeforeTheCameras) {
    for (const ScreenCase& screenCase : kScreenCases) {
        SCOPED_TRACE(screenCase.name);
        // As the frame was drawn when the screen was cleared before anything else: a camera ahead of all that draws
        // nothing to a pixel of the screen, but uses it.
        const auto drawn = [&](bool clearedFirst) {
            Screen::SetNativeSize(64, 64);
            Smear();
            screenCase.setUp();
            if (clearedFirst) {
                const auto first = AddScreenCamera();
                first->depth = -100;
                first->clearMode = ClearMode::Nothing;
                first->cullingMask = 0;
                // About a pixel wide and three high, with an empty mask and no clear: it uses the
                // screen without changing a pixel itself.
                first->viewport = {0, 0, 0.02f, 0.05f};
            }
            const Picture picture = TestScreen::Draw();
            // Clears the scene away after the picture is taken, so the second run does not inherit
            // the first one's objects.
            FrameLoop::Shutdown();
            return picture;
        };
        const Picture picture = drawn(false);
        const Picture expected = drawn(true);
        ASSERT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.pixels, expected.pixels);
        EXPECT_THAT(picture.At(0, 0), Shows(screenCase.corner));
        // Taken from the picture's own size: (32, 32) as a rule, (20, 12) for the case with the 40
        // by 24 screen.
        EXPECT_THAT(picture.At(picture.width / 2, picture.height / 2), Shows(screenCase.middle));
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
