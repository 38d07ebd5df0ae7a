#pragma once

#include "core/Prelude.h"

namespace Host {
class Material;
class Renderer;
} // namespace Host

namespace UEDialog {

/// The renderers of an effect, and the materials whose render queues are dealt out for them. Main thread only.
struct EffectMaterials {
    List<Handle<Renderer>> renderers;
    List<Ref<Material>> materials;

    /// True without renderers, and when one of them is gone.
    bool Changed() const;
    /// Ascending, and otherwise in their order. Those that are gone are dropped.
    void SortByQueue();
    void DestroyMaterials(bool immediate);
};

} // namespace UEDialog
