/*
 * Carries per-renderer values through a read, change and write cycle: a block is filled from a
 * renderer, the setters alter entries in it, and the caller hands it back, since nothing here
 * writes to a renderer.
 */
#include "render/material/RenderMatinfo.h"

#include "core/UEGameObjectUtil.h"
#include "host/render/Material.h"
#include "host/render/PropertyBlock.h"
#include "host/render/Renderer.h"

namespace RUDavado {

void RenderMatinfo::SetPropertyBlock(const Handle<Renderer>& renderer) {
    if (!renderer)
        return;
    if (!MatsProBlock)
        MatsProBlock = New<PropertyBlock>();
    // An existing block is filled again instead of replaced, so a caller that walks many renderers
    // needs only one.
    renderer->GetPropertyBlock(*MatsProBlock);
}

void RenderMatinfo::SetFloat(int id, float value) const {
    if (MatsProBlock)
        MatsProBlock->SetFloat(id, value);
}

void RenderMatinfo::SetColor(int id, const Color& color) const {
    if (MatsProBlock)
        MatsProBlock->SetColor(id, color);
}

void RenderMatinfo::SetTexture(int id, const Ref<Texture>& texture) const {
    if (MatsProBlock && texture)
        MatsProBlock->SetTexture(id, texture);
}

void RenderMatinfo::EnableKeyword(const std::string& key) const {
    for (const Ref<Material>& material : Mats) {
        if (material)
            material->EnableKeyword(key);
    }
}

void RenderMatinfo::DisableKeyword(const std::string& key) const {
    for (const Ref<Material>& material : Mats) {
        if (material)
            material->DisableKeyword(key);
    }
}

// Both members are emptied before the first material is destroyed, so a second call finds nothing
// to do.
void RenderMatinfo::Destroy() {
    MatsProBlock.Reset();
    for (const Ref<Material>& material : std::exchange(Mats, {}))
        UEGameObjectUtil::Destroy(material);
}

} // namespace RUDavado
