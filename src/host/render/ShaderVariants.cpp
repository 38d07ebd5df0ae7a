/*
 * Collects combinations of shader, keywords and skinning, which `WarmUp` passes in turn to their
 * shaders, skipping entries without one.
 */
#include "host/render/ShaderVariants.h"

namespace Host {

void ShaderVariants::Add(const Ref<Shader>& shader, const List<std::string>& keywords, bool skinned) {
    mVariants.Add({shader, keywords, skinned});
}

void ShaderVariants::WarmUp() {
    for (const Variant& variant : mVariants) {
        if (variant.shader)
            variant.shader->WarmUp(variant.keywords, variant.skinned);
    }
}

} // namespace Host
