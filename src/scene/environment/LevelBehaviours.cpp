/*
 * Feeds a light's colours and direction to the shader globals, and copies baked light maps once,
 * on waking, from one hierarchy to another of the same shape, pairing the children by index.
 */
#include "scene/environment/LevelBehaviours.h"

#include "host/object/Scene.h"
#include "host/render/Renderer.h"
#include "scene/environment/SceneLight.h"

namespace RUDavado {
namespace {

void CopyLightMap(const Transform& source, const Transform& target) {
    const Handle<Renderer> from = source.GetComponent<Renderer>();
    const Handle<Renderer> to = target.GetComponent<Renderer>();
    if (!from || !to)
        return;
    to->lightMapIndex = from->lightMapIndex;
    to->lightMapScaleOffset = from->lightMapScaleOffset;
}

} // namespace

void UEDirectionalLight::Update() {
    const Transform& transform = OwnTransform();
    // The zero quaternion held at first matches no rotation, so the first Update publishes the
    // sun.
    if (transform.Rotation() != mQuaternion) {
        mQuaternion = transform.Rotation();
        SceneLight::PublishSun(transform.Forward());
    }
    SceneLight::PublishColors(DiffuseColor, DiffuseBackColor);
    SceneLight::PublishFactor(DiffuseFactor);
}

void DuplicateLightmap::Awake() {
    copy(frome, GetTransform());
}

void DuplicateLightmap::copy(const Handle<Transform>& source, const Handle<Transform>& target) {
    if (!source || !target || source->ChildCount() != target->ChildCount())
        return;
    CopyLightMap(*source, *target);
    for (int i = 0; i < source->ChildCount(); ++i) {
        // Needed besides the recursion, which returns before copying where the child counts
        // differ: a child with 2 children against 3 still gets its own map, but nothing below it
        // does.
        CopyLightMap(*source->GetChild(i), *target->GetChild(i));
        copy(source->GetChild(i), target->GetChild(i));
    }
}

} // namespace RUDavado
