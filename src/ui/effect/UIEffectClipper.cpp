/*
 * Clips effects at a softly clipping panel by switching on a shader keyword and sending the
 * panel's world rectangle to the materials each frame. Init finds the panel and then collects the
 * materials; without a panel, nothing is collected or sent.
 */
#include "ui/effect/UIEffectClipper.h"

#include "core/UEMonoTools.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/toolkit/panel/Panel.h"

namespace UEDialog {

void UIEffectClipper::Init() {
    if (FindClipPanel())
        InitRenders();
}

bool UIEffectClipper::FindClipPanel() {
    // The flag is set before the search, so a miss is remembered as well.
    if (!std::exchange(mHasTryFindClipPanel, true)) {
        const Handle<Panel> panel = UEMonoTools::FindInParents<Panel>(GetSceneObject(), false, false);
        if (panel && panel->Clipping() == Panel::ClipMode::SoftClip)
            mClipPanel = panel;
    }
    return static_cast<bool>(mClipPanel);
}

void UIEffectClipper::InitRenders() {
    mMaterials.Clear();
    for (const Handle<Renderer>& renderer : GetComponentsInChildren<Renderer>(true)) {
        if (const Ref<Material> material = renderer->OwnMaterial()) {
            material->EnableKeyword(SHADER_KEYWORD_CLIP_AREA);
            mMaterials.Add(material);
        }
    }
    // Sent at once, so the materials don't have to wait for the next LateUpdate to get their area.
    SendClipArea();
}

void UIEffectClipper::ResetRenders() {
    for (const Ref<Material>& material : std::exchange(mMaterials, {})) {
        if (material)
            material->DisableKeyword(SHADER_KEYWORD_CLIP_AREA);
    }
}

void UIEffectClipper::ResetRenders(const SceneObject& instance) {
    for (const Handle<Renderer>& renderer : instance.GetComponentsInChildren<Renderer>(true)) {
        const Ref<Material> material = renderer->SharedMaterial();
        // Only materials that InitRenders collected lose the keyword, and they leave the list, so
        // they get no further updates.
        if (material && mMaterials.Remove(material))
            material->DisableKeyword(SHADER_KEYWORD_CLIP_AREA);
    }
}

void UIEffectClipper::LateUpdate() {
    SendClipArea();
}

void UIEffectClipper::SendClipArea() {
    if (!mClipPanel || mMaterials.empty())
        return;
    const Corners corners = mClipPanel->WorldCorners();
    // Corners 0 and 2 are bottom left and top right. A panel from (-2, -1) to (2, 1) gives (-2,
    // -1, 2, 1).
    const Vector4 area(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    for (const Ref<Material>& material : mMaterials) {
        if (material)
            material->SetVector("_ClipArea", area);
    }
}

} // namespace UEDialog
