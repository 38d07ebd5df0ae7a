/*
 * Changes materials in three small ways: a mip bias on main textures, the removal of normal maps,
 * and a render queue. The first two work on the materials in their saved lists when called, while
 * `RenderQueueSet` goes through renderers and can also run from `Start`.
 */
#include "render/behaviours/MaterialAdjusters.h"

#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "host/render/Texture.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {

void TextureMipmapbiasChange::OnAwake() {
    Process();
}

void TextureMipmapbiasChange::Process() {
    for (const Data& entry : data) {
        if (entry._mat && entry._mat->MainTexture())
            entry._mat->MainTexture()->mipBias = entry._bias;
    }
}

void RemoveNormalMap::RemoveNormalMapFromMat() {
    for (const Ref<Material>& material : NormalMat) {
        if (material)
            material->SetTexture(UEMaterialUtil::Property_Normal, nullptr);
    }
}

void RemoveNormalMap::OnDestroy() {
    NormalMat.Clear();
}

void RenderQueueSet::Start() {
    if (ResetOnStart)
        ResetQueue();
}

void RenderQueueSet::ResetQueue() {
    // Searched once and kept: renderers added later are not included, and those destroyed since
    // are skipped by the test in the loop.
    if (setChild && !mChildRenderers)
        mChildRenderers = GetComponentsInChildren<Renderer>();
    const List<Handle<Renderer>> own{GetComponent<Renderer>()};
    for (const Handle<Renderer>& renderer : setChild ? *mChildRenderers : own) {
        if (renderer)
            SetRenderQueue(renderer->OwnMaterials(), queue);
    }
}

void RenderQueueSet::SetRenderQueue(const List<Ref<Material>>& materials, int queue) {
    for (const Ref<Material>& material : materials) {
        if (material)
            material->RenderQueue(queue);
    }
}

} // namespace RUDavado
