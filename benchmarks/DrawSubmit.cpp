// The main thread's time for a frame of many small objects, against a bare OpenGL loop that makes the same draws.

#include "benchmarks/Ratio.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"
#include "host/render/gpu/GpuBatch.h"
#include "host/render/gpu/GpuMesh.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"

#include <GLES3/gl3.h>

using namespace Host;

namespace {

// Times the host's rendering of a frame of boxes against hand-written GL calls. Both bodies build
// the same Field, whose constructor fills the scene and renders once, so the program, mesh and
// textures are on the device before timing starts. Ours then repeats the host's frame, while
// Reference walks the poses that Field kept for each material and issues the draws itself. Each
// iteration ends in FinishUntimed on both sides.
constexpr int kColumns = 40;
constexpr int kObjects = 1000;
constexpr int kMaterials = 10;

struct Field {
    struct Group {
        Ref<Material> material;
        std::vector<Matrix4x4> poses;
    };

    Ref<Shader> shader;
    Handle<Camera> camera;
    std::array<Group, kMaterials> groups;

    Field() {
        Screen::SetNativeSize(320, 200);
        Window::EnsureOpen();
        // A shader of its own, since the bare loop sets uniforms behind the host's back.
        shader = New<Shader>(Shader::Find(Shader::kDiffuse)->File());
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->Position({kColumns / 2, kObjects / kColumns / 2, -30});

        for (int i = 0; i < kMaterials; ++i) {
            groups[i].material = New<Material>(shader);
            // The cast keeps the division in floating point: material 3 gets hue 0.3, where
            // integer division would give every material hue 0.
            groups[i].material->MainColor(Color::FromHSV(static_cast<float>(i) / kMaterials, 1, 1));
            groups[i].material->MainTexture(New<Texture>(Picture(4, 4, {255, 255, 255})));
        }
        for (int i = 0; i < kObjects; ++i) {
            const auto renderer = SceneObject::Create("Box")->AddComponent<MeshRenderer>();
            // Fills a grid of 40 columns and 25 rows at seven depths: object 47 lands at column 7,
            // row 1, depth 5.
            renderer->GetTransform()->Position(Vector3(i % kColumns, i / kColumns, i % 7));
            renderer->GetTransform()->LocalScale(Vector3::One() / 2);
            renderer->mesh = Mesh::Cube();
            renderer->SharedMaterial(groups[i % kMaterials].material);
            // The matrix is stored once, so the bare loop does no transform work. It stays right
            // only while the boxes don't move.
            groups[i % kMaterials].poses.push_back(renderer->GetTransform()->LocalToWorldMatrix());
        }
        Graphics::RenderFrame();
    }

    ~Field() {
        FrameLoop::Shutdown();
        Screen::Reset();
    }
};

/// Filling pixels is the device's work, not the main thread's.
void FinishUntimed(benchmark::State& state) {
    state.PauseTiming();
    // Blocks until the device has drawn everything, so that one iteration's queued work cannot
    // stall the timed calls of the next.
    glFinish();
    state.ResumeTiming();
}

void Ours(benchmark::State& state) {
    const Field field;
    // The constructor's frame supplies this count. Any other number would mean that the two sides
    // make different numbers of draws.
    if (Graphics::DrawCallCount() != kObjects)
        state.SkipWithError("not every object is in view");
    for (auto _ : state) {
        Graphics::RenderFrame();
        FinishUntimed(state);
    }
}

/// Uses the program, mesh, textures and view block that the host's first frame left on the device.
void Reference(benchmark::State& state) {
    const Field field;
    const GpuProgram& program = *field.shader->Program(0, 0, false);
    const GLint colorLocation = glGetUniformLocation(program.Name(), "_Color");
    const GLsizei indexCount = Mesh::Cube()->GetIndices(0).Count();
    std::array<Color, kMaterials> colors;
    std::array<GLuint, kMaterials> textures;
    for (int i = 0; i < kMaterials; ++i) {
        colors[i] = field.groups[i].material->MainColor();
        textures[i] = field.groups[i].material->MainTexture()->Gpu().Name();
    }

    // Nothing in the loop changes this state, the program or the vertex array, so they are set
    // once, outside the timing.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glUseProgram(program.Name());
    glBindVertexArray(Mesh::Cube()->Gpu().VertexArray());
    glActiveTexture(GL_TEXTURE0 + program.textures.front().unit);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int i = 0; i < kMaterials; ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            // Reads four floats starting at r, so Color must keep its components adjacent in
            // memory.
            glUniform4fv(colorLocation, 1, &colors[i].r);
            for (const Matrix4x4& pose : field.groups[i].poses) {
                glUniformMatrix4fv(program.modelLocation, 1, GL_FALSE, pose.Data());
                // With an index buffer bound in the vertex array, the null pointer means offset 0
                // into that buffer.
                glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
        FinishUntimed(state);
    }
}

const Bench::Ratio ratio("draw-submit", Ours, Reference);

} // namespace
