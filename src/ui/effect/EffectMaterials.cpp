/*
 * Tells when an effect's renderers need collecting anew, and sorts or destroys the materials kept
 * with them.
 */
#include "ui/effect/EffectMaterials.h"

#include "core/UEMonoTools.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"

#include <algorithm>

namespace UEDialog {

bool EffectMaterials::Changed() const {
    return renderers.empty() || std::ranges::any_of(renderers, [](const auto& renderer) { return !renderer; });
}

void EffectMaterials::SortByQueue() {
    // Must come first, as the sort reads the queue of every entry left.
    materials.RemoveAll([](const Ref<Material>& material) { return !material; });
    std::ranges::stable_sort(materials, {}, [](const Ref<Material>& material) { return material->RenderQueue(); });
}

void EffectMaterials::DestroyMaterials(bool immediate) {
    // The list is emptied before anything is destroyed, so a second call finds nothing.
    for (const Ref<Material>& material : std::exchange(materials, {})) {
        if (material)
            UEMonoTools::Destroy(material, immediate);
    }
}

} // namespace UEDialog
