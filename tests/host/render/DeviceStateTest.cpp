#include "host/object/FrameLoop.h"
#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "host/render/gpu/GpuProgram.h"
#include "host/render/gpu/GpuTexture.h"
#include "host/system/Screen.h"
#include "support/RenderTest.h"
#include "support/ScriptFixture.h"

#include <GLES3/gl3.h>
#include <functional>

using namespace Host;
using namespace Testing;

namespace {

// Drivers on devices give the next object made the name of one just deleted; this one does so only when told before
// its first context, which is made after this and serves every test here.
[[maybe_unused]] const bool kNamesComeBack = setenv("force_gl_names_reuse", "true", 0) == 0;

// What the device is known to have is sent only where it differs: these try the ways in which what it has could
// come to differ from what is known, and read back what a draw then shows.
using DeviceState = RenderTest;

Ref<Shader> RedOnly() {
    return Shader::FromText(R"(shader "Red only, sampled"
        texture _MainTex = white
        pass {
            colorMask R
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() { outColor = vec4(1.0) + texture(_MainTex, vec2(0.5)); } }
        })",
                            "RedOnlySampled.shader");
}

TEST_F(DeviceState, APassKeepsItsWriteMasksWhereItSamplesATargetMadeAsItDraws) {
    AddCamera();
    // Each samples a target that nothing has drawn into yet, so that the device's copy is made for that draw.
    const auto noDepth = MakeMaterial(Color::Red());
    noDepth->SetFloat("_DepthWrite", 0);
    noDepth->MainTexture(New<RenderTexture>(4, 4, 24));
    noDepth->RenderQueue(2000);
    AddShape(Mesh::Quad(), noDepth, {-0.5f, 0, 0}, 0.8f);
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {-0.5f, 0, 0.5f}, 0.8f)->SharedMaterial()->RenderQueue(2001);

    AddShape(Mesh::Quad(), MakeMaterial(Color::Blue()), {0.5f, 0, 1}, 0.8f)->SharedMaterial()->RenderQueue(2000);
    const auto redOnly = New<Material>(RedOnly());
    redOnly->MainTexture(New<RenderTexture>(4, 4));
    redOnly->RenderQueue(2001);
    AddShape(Mesh::Quad(), redOnly, {0.5f, 0, 0}, 0.8f);

    // And a script's, over the quad that writes no depth.
    const auto fromScript = MakeMaterial(Color::Red());
    fromScript->SetFloat("_DepthWrite", 0);
    fromScript->RenderQueue(2000);
    AddShape(Mesh::Quad(), fromScript, {-0.5f, 0.75f, 0}, 0.4f);
    AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {-0.5f, 0.75f, 0.5f}, 0.4f)
        ->SharedMaterial()
        ->RenderQueue(2001);
    ScriptFixture lua;
    lua.Set("material", fromScript);
    ASSERT_TRUE(lua.Run("material.MainTexture = Host.RenderTexture.New(4, 4, 16)"));

    const Picture picture = Draw();
    EXPECT_THAT(picture.At(16, 32), Shows(Color::Green())) << "behind a draw that writes no depth";
    EXPECT_THAT(picture.At(48, 32), Shows(Color::Magenta())) << "under a draw that writes red alone";
    EXPECT_THAT(picture.At(16, 56), Shows(Color::Green())) << "behind one that samples a script's target";
    EXPECT_EQ(log.Errors(), "");
}

/// A pass with one setting of its own, that paints one colour.
Ref<Material> Painting(const std::string& setting, const Color& color) {
    const std::string text = fmt::format(R"(shader "Painting"
        pass {{
            {0}
            vertex {{ void main() {{ gl_Position = ReadVertex().clipPosition; }} }}
            fragment {{ void main() {{ outColor = vec4({1}, {2}, {3}, 1.0); }} }}
        }})",
                                         setting, color.r, color.g, color.b);
    return New<Material>(Shader::FromText(text, "Painting.shader"));
}

TEST_F(DeviceState, EachSettingComesRightWhateverTheDrawsBeforeItLeftInThisFrameOrTheLast) {
    AddCamera();
    struct Paint {
        std::string setting;
        Color color;
        float z = 0;
        float scale = 0.3f;
        bool mirrored = false;
    };
    struct Place {
        const char* what;
        std::vector<Paint> draws;
        Color shown;
        // Where a draw covers only the middle, what the edge shows.
        std::optional<Color> edge;
    };
    const Paint green{"", Color::Green(), 1};
    const std::vector<Place> places{
        {"added to what is there", {{"", Color::Blue(), 1}, {"blend One One", Color::Red()}}, Color::Magenta()},
        {"the larger of each channel", {green, {"blendOperation Max", Color::Red()}}, Color::Yellow()},
        {"red alone", {{"", Color::Blue(), 1}, {"colorMask R", Color::White()}}, Color::Magenta()},
        {"its front culled", {green, {"cull Front", Color::Red()}}, Color::Green()},
        {"drawn where it lies behind", {green, {"depthTest Greater", Color::Red()}}, Color::Green()},
        {"pushed back at the same depth", {green, {"depthOffset 0 1000", Color::Red(), 1}}, Color::Green()},
        {"at the same depth", {green, {"", Color::Red(), 1}}, Color::Red()},
        {"where a mark was left",
         {green,
          {"stencil Always 1 Replace\n colorMask Off", Color::Blue(), 0, 0.1f},
          {"stencil Equal 1 Keep", Color::Red()}},
         Color::Red(),
         Color::Green()},
        {"mirrored", {green, {"", Color::Red(), 0, 0.3f, true}}, Color::Red()},
        {"mirrored, its front culled", {green, {"cull Front", Color::Red(), 0, 0.3f, true}}, Color::Green()},
        {"green added to blue", {{"", Color::Blue(), 1}, {"blend One One", Color::Green()}}, Color::Cyan()},
    };
    const auto centre = [](size_t place) {
        return Vector2(-0.75f + 0.5f * static_cast<float>(place % 4), 0.66f - 0.66f * static_cast<float>(place / 4));
    };
    std::vector<std::vector<Ref<Material>>> materials;
    for (size_t p = 0; p < places.size(); ++p) {
        auto& own = materials.emplace_back();
        for (const Paint& draw : places[p].draws) {
            own.push_back(Painting(draw.setting, draw.color));
            const auto shape = AddShape(Mesh::Quad(), own.back(), Vector3(centre(p), draw.z), draw.scale);
            if (draw.mirrored)
                shape->GetTransform()->LocalScale({-draw.scale, draw.scale, draw.scale});
        }
    }
    for (const bool reversed : {false, true, false}) {
        // Each place's draws keep their order, and the places come first to last or last to first.
        for (size_t p = 0; p < places.size(); ++p) {
            const size_t order = reversed ? places.size() - 1 - p : p;
            for (size_t k = 0; k < materials[p].size(); ++k)
                materials[p][k]->RenderQueue(2000 + 3 * static_cast<int>(order) + static_cast<int>(k));
        }
        const Picture picture = Draw();
        for (size_t p = 0; p < places.size(); ++p) {
            const Vector2 at = (centre(p) + Vector2::One()) * 32;
            EXPECT_THAT(picture.At(static_cast<int>(at.x), static_cast<int>(at.y)), Shows(places[p].shown))
                << places[p].what << (reversed ? ", last to first" : "");
            if (places[p].edge) {
                EXPECT_THAT(picture.At(static_cast<int>(at.x) + 3, static_cast<int>(at.y)), Shows(*places[p].edge))
                    << places[p].what << ", its edge" << (reversed ? ", last to first" : "");
            }
        }
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DeviceState, ATextureThatTakesTheNameOfADeletedOneIsBoundAfresh) {
    AddCamera();
    // The new texture is made for the draw that binds it where the old one was.
    const auto material = MakeMaterial(Color::White());
    Ref<Texture> old = New<Texture>(Picture(1, 1, {255, 0, 0}));
    material->MainTexture(old);
    AddShape(Mesh::Quad(), material, {-0.5f, 0, 0}, 0.8f);
    Draw();
    const uint32_t oldTexture = old->Gpu().Name();
    const auto fresh = New<Texture>(Picture(1, 1, {0, 255, 0}));
    material->MainTexture(fresh);
    old.Reset();
    EXPECT_THAT(Draw().At(16, 32), Shows(Color::Green()));
    if (fresh->Gpu().Name() != oldTexture)
        GTEST_SKIP() << "the driver gives no deleted name again";
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DeviceState, BonesOfASecondSkinLeaveTheTexturesThatFollowOnTheirOwnUnits) {
    AddCamera();
    const auto mesh = Mesh::Quad()->Copy();
    mesh->BindPoses({Matrix4x4()});
    mesh->BoneWeights(List<BoneWeight>(4, {{0}, {1}}));
    const auto skinned = MakeMaterial(Color::White());
    skinned->MainTexture(New<Texture>(Picture(1, 1, {255, 0, 0})));
    skinned->RenderQueue(2000);
    const auto skin = [&](float x) {
        const auto bone = SceneObject::Create("Bone")->GetTransform();
        bone->Position({x, 0.5f, 0});
        bone->LocalScale(Vector3::One() * 0.4f);
        const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
        renderer->mesh = mesh;
        renderer->SharedMaterial(skinned);
        renderer->bones = {bone};
        return renderer;
    };
    skin(-0.5f);
    const auto plain = MakeMaterial(Color::White());
    plain->MainTexture(New<Texture>(Picture(1, 1, {0, 255, 0})));
    plain->RenderQueue(2001);
    AddShape(Mesh::Quad(), plain, {0, -0.5f, 0}, 0.4f);
    Draw();
    // Now the first skin finds its bones bound, and the second, drawn as a repeat of it, binds its own.
    skin(0.5f);
    for (int frame = 0; frame < 2; ++frame) {
        const Picture picture = Draw();
        EXPECT_THAT(picture.At(16, 48), Shows(Color::Red())) << frame;
        EXPECT_THAT(picture.At(48, 48), Shows(Color::Red())) << frame;
        EXPECT_THAT(picture.At(32, 16), Shows(Color::Green())) << frame;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// What code that uses the device by itself between two games may leave: every setting other than the host's.
void LeaveEverythingElse() {
    glUseProgram(0);
    glBindVertexArray(0);
    for (int unit = 0; unit < 16; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE7);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glViewport(0, 0, 1, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(1, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);
    glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glFrontFace(GL_CCW);
    glDepthFunc(GL_NEVER);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(0, 1e6f);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NEVER, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    // The colour that meshes without colours of their own give shaders.
    glVertexAttrib4f(3, 0, 0, 0, 0);
    glEnable(GL_DITHER);
}

TEST_F(DeviceState, AGameAfterTheDeviceWasUsedWithoutTheHostDrawsAsTheOneBefore) {
    const auto play = [&] {
        AddCamera();
        const auto checker = New<Texture>(2, 1);
        checker->SetPixels({Color::Red(), Color::Blue()});
        checker->filter = TextureFilter::Point;
        AddShape(Mesh::Quad(), MakeMaterial(Color::White()), {-0.5f, 0, 0}, 0.8f)
            ->SharedMaterial()
            ->MainTexture(checker);
        // Of the textures, meshes and programs that games share; and a mesh without colours, with shaders that read
        // them.
        AddShape(Mesh::Quad(), MakeMaterial(Color::Green()), {0.5f, 0, 0}, 0.8f)
            ->SharedMaterial()
            ->EnableKeyword("VERTEX_COLOR");
        return Draw();
    };
    for (int game = 0; game < 2; ++game) {
        const Picture picture = play();
        EXPECT_THAT(picture.At(8, 32), Shows(Color::Red())) << game;
        EXPECT_THAT(picture.At(24, 32), Shows(Color::Blue())) << game;
        EXPECT_THAT(picture.At(48, 32), Shows(Color::Green())) << game;
        EXPECT_THAT(picture.At(32, 62), Shows(Color::Black())) << game;
        FrameLoop::Shutdown();
        // The new game comes with a screen of the same size.
        Screen::SetNativeSize(64, 64);
        LeaveEverythingElse();
    }
    EXPECT_EQ(log.Errors(), "");
}

TEST_F(DeviceState, MaterialsKeptFromOneGameDrawInTheNextAsThere) {
    // Of the engine's shader, which games share, and of one program: each with a texture, a colour and a matrix.
    const auto textured = [](const Color32& texel, const Color& tint) {
        const auto material = MakeMaterial(tint);
        material->MainTexture(New<Texture>(Picture(1, 1, texel)));
        return material;
    };
    const auto left = textured({255, 0, 0}, Color::White()), right = textured({255, 255, 255}, Color::Green());
    right->SetTextureScale("_MainTex", {2, 2});
    const auto play = [&](bool both) {
        AddCamera();
        if (both)
            AddShape(Mesh::Quad(), left, {-0.5f, 0, 0}, 0.8f);
        AddShape(Mesh::Quad(), right, {0.5f, 0, 0}, 0.8f);
        return Draw();
    };
    play(true);
    play(true);
    // The next games draw the second alone first, then both, after code outside the host used the device.
    for (const bool both : {false, true}) {
        FrameLoop::Shutdown();
        Screen::SetNativeSize(64, 64);
        LeaveEverythingElse();
        const Picture picture = play(both);
        EXPECT_THAT(picture.At(16, 32), Shows(both ? Color::Red() : Color::Black())) << both;
        EXPECT_THAT(picture.At(48, 32), Shows(Color::Green())) << both;
    }
    EXPECT_EQ(log.Errors(), "");
}

/// What code outside the host may write into the host's programs between two games: other values for every uniform.
void OverwriteUniforms(const GpuProgram& program) {
    glUseProgram(program.Name());
    for (const GpuProgram::VectorUniform& uniform : program.vectors) {
        switch (uniform.type) {
        case GL_INT: glUniform1i(uniform.location, 7); break;
        case GL_FLOAT: glUniform1f(uniform.location, 0.25f); break;
        case GL_FLOAT_VEC2: glUniform2f(uniform.location, 0.25f, 0.25f); break;
        case GL_FLOAT_VEC3: glUniform3f(uniform.location, 0, 0, 1); break;
        default: glUniform4f(uniform.location, 0, 0, 1, 1); break;
        }
    }
    for (const GpuProgram::MatrixUniform& uniform : program.matrices)
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, Matrix4x4::Identity().Data());
    glUseProgram(0);
}

TEST_F(DeviceState, AGameAfterCodeOutsideTheHostWroteIntoItsProgramsSendsItsOwnValues) {
    // The engine's shader, which games share, and one of the game's that lives on, with a matrix among its values.
    const auto red = MakeMaterial(Color::Red());
    const auto shifted = New<Material>(Shader::FromText(R"(shader "Shifted red"
        pass {
            common { uniform mat4 _Shift; }
            vertex { void main() { gl_Position = ReadVertex().clipPosition; } }
            fragment { void main() { outColor = vec4(_Shift[3][0], 0.0, 0.0, 1.0); } }
        })",
                                                        "ShiftedRed.shader"));
    shifted->SetMatrix("_Shift", Matrix4x4::Translate({1, 0, 0}));
    const auto play = [&] {
        AddCamera();
        AddShape(Mesh::Quad(), red, {-0.5f, 0, 0}, 0.8f);
        AddShape(Mesh::Quad(), shifted, {0.5f, 0, 0}, 0.8f);
        return Draw();
    };
    for (int game = 0; game < 2; ++game) {
        const Picture picture = play();
        EXPECT_THAT(picture.At(16, 32), Shows(Color::Red())) << game;
        EXPECT_THAT(picture.At(48, 32), Shows(Color::Red())) << game;
        if (game == 1)
            break;
        FrameLoop::Shutdown();
        Screen::SetNativeSize(64, 64);
        for (const Ref<Material>& material : {red, shifted})
            OverwriteUniforms(*material->CurrentShader()->Program(0, 0, false));
    }
    EXPECT_EQ(log.Errors(), "");
}

} // namespace
