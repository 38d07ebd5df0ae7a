#pragma once

#include "core/Prelude.h"

namespace Host {
class Material;
}

namespace RUDavado {

/// A change to a material that several models may draw with. All effects that need it share one object: the change is
/// made for the first of them, and undone when the last lets go. Main thread only.
class UE_HIDDEN SharedMaterialChange : public Object {
public:
    /// Alpha blending in the blended queue, with `keyword` on. The former state comes back afterwards.
    static Ref<SharedMaterialChange> Blend(const Ref<Material>& material, const std::string& keyword);
    /// Only `keyword` on.
    static Ref<SharedMaterialChange> Keyword(const Ref<Material>& material, const std::string& keyword);

    /// Use the two operations above.
    SharedMaterialChange(const Ref<Material>& material, const std::string& keyword);
    ~SharedMaterialChange() override;

private:
    struct BlendState {
        int source;
        int destination;
        int queue;
    };

    static BlendState BlendStateOf(const Material& material);
    static void Apply(const BlendState& state, Material& material);

    const Ref<Material> mMaterial;
    const std::string mKeyword;
    const bool mHadKeyword;
    std::optional<BlendState> mFormerBlend;
};

} // namespace RUDavado
