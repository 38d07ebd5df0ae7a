/*
 * Renders a mixed scene until it has settled, then checks that one more frame takes nothing from
 * the heap. The replaced global operator new feeds a counter that the test reads before and after
 * that frame.
 */
#include "host/render/Graphics.h"
#include "host/render/Light.h"
#include "host/render/LineRenderer.h"
#include "host/render/PropertyBlock.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "support/RenderTest.h"

// The sanitizers bring an allocator of their own.
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)

using namespace Host;
using namespace Testing;

namespace {

// Counted per thread, so what other threads allocate during the frame does not show.
thread_local int allocationCount = 0;

using SteadyFrame = RenderTest;

TEST_F(SteadyFrame, AllocatesNothing) {
    AddCamera();
    AddCamera()->clearMode = ClearMode::Depth;
    Graphics::AntiAliasing(2);
    SceneObject::Create("Lamp")->AddComponent<Light>()->kind = LightKind::Point;
    const auto block = New<PropertyBlock>();
    block->SetColor("_Color", Color::Red());
    for (const char* shader : {Shader::kDiffuse, Shader::kParticleBlended})
        AddShape(Mesh::Cube(), MakeMaterial(Color::White(), shader))->SetPropertyBlock(block);

    const auto line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 1, 0}};
    line->SharedMaterial(MakeMaterial(Color::White()));
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = Mesh::Quad()->Copy();
    skin->mesh->BindPoses({Matrix4x4()});
    skin->mesh->BoneWeights(List<BoneWeight>(4, {{0}, {1}}));
    skin->bones = {SceneObject::Create("Bone")->GetTransform()};
    skin->SharedMaterial(line->SharedMaterial());

    RunFrames(3);
    // Read after three frames, so whatever those allocate on first use is left out.
    const int before = allocationCount;
    skin->bones[0]->Position({0.1f, 0, 0});
    Graphics::RenderFrame();
    EXPECT_EQ(allocationCount, before);
    // Two shapes, the line and the skin, drawn by each of the two cameras: 4 * 2 = 8.
    EXPECT_EQ(Graphics::DrawCallCount(), 8);
}

} // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    // malloc may answer null for zero bytes, which would look like exhausted memory here, so at
    // least one byte is requested.
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1)))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

#endif
