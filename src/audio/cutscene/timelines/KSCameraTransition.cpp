/*
 * Blends the picture of a new camera with that of the cameras before it. Begin attaches the
 * component to the new camera, and from then on OnRenderImage renders the old cameras into a
 * temporary texture and lays that over the new picture. The owner moves progress from outside;
 * nothing here advances it.
 */
#include "audio/cutscene/timelines/KSCameraTransition.h"

#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"

namespace Morrow {
namespace {

constexpr int kDepthBits = 24;

/// Where the old picture still shows, as left, bottom, right and top.
Vector4 RemainingArea(TypeOfTransition type, float progress) {
    // A WipeLeft at progress 0.25 gives {0, 0, 0.75, 1}, so the old picture keeps the left three
    // quarters. A dissolve keeps the whole area and fades by opacity instead.
    switch (type) {
    case TypeOfTransition::WipeLeft: return {0, 0, 1 - progress, 1};
    case TypeOfTransition::WipeRight: return {progress, 0, 1, 1};
    case TypeOfTransition::WipeUp: return {0, progress, 1, 1};
    case TypeOfTransition::WipeDown: return {0, 0, 1, 1 - progress};
    default: return {0, 0, 1, 1};
    }
}

} // namespace

Handle<KSCameraTransition> KSCameraTransition::Begin(TypeOfTransition type, const List<Handle<Camera>>& from,
                                                     const Handle<Camera>& to) {
    if (!to)
        return nullptr;
    const auto transition = to->OwnObject().AddComponent<KSCameraTransition>();
    transition->mType = type;
    transition->mSources = from;
    return transition;
}

void KSCameraTransition::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    const auto oldPicture = RenderTexture::GetTemporary(source->Width(), source->Height(), kDepthBits);
    for (const Handle<Camera>& camera : mSources) {
        if (!camera)
            continue;
        // The camera's own target is put back after rendering, or it would go on drawing into a
        // texture that is released below.
        const Ref<RenderTexture> target = std::exchange(camera->targetTexture, oldPicture);
        camera->Render();
        camera->targetTexture = target;
    }
    if (!mMaterial)
        mMaterial = New<Material>(Shader::Find("Host/Transition"));
    mMaterial->SetFloat("_Opacity", mType == TypeOfTransition::Dissolve ? 1 - progress : 1);
    mMaterial->SetVector("_Area", RemainingArea(mType, progress));
    // The new picture has to be in place first, because the old one is blended over it.
    Graphics::Blit(source, destination);
    Graphics::Blit(oldPicture, destination, mMaterial);
    RenderTexture::ReleaseTemporary(oldPicture);
}

} // namespace Morrow
