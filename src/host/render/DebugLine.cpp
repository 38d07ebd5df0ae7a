/*
 * The frame's lines are `LineRenderer` components of one shared object, which the first call makes
 * and the Present phase destroys, so that the next call after that starts a new one.
 */
#include "host/render/DebugLine.h"

#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/Shader.h"

namespace Host {
namespace {

constexpr float kWidthMetres = 0.02f;

Handle<SceneObject> linesOfThisFrame;

const FrameHook eraseLines(FramePhase::Present, [] { Objects::Destroy(linesOfThisFrame); });

} // namespace

void DrawDebugLine(const Vector3& from, const Vector3& to, const Color& color) {
    if (!linesOfThisFrame)
        linesOfThisFrame = SceneObject::Create("Debug Lines");
    // Looked up before the new line is added, which it might otherwise find; later lines share the
    // first one's material.
    const Handle<LineRenderer> first = linesOfThisFrame->GetComponent<LineRenderer>();
    const Handle<LineRenderer> line = linesOfThisFrame->AddComponent<LineRenderer>();
    line->SharedMaterial(first ? first->SharedMaterial() : New<Material>(Shader::Find(Shader::kParticleBlended)));
    line->positions = {from, to};
    line->startWidth = line->endWidth = kWidthMetres;
    line->startColor = line->endColor = color;
}

} // namespace Host
