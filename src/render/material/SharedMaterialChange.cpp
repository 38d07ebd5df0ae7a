/*
 * Keeps one live change object for each pair of material and keyword in a registry of plain
 * pointers. Those pointers hold no reference, so the object dies with its last user, and its
 * destructor removes the entry and puts the material back. A blend change is a keyword change that
 * has also recorded a former blend state.
 */
#include "render/material/SharedMaterialChange.h"

#include "host/render/Material.h"
#include "host/render/Shader.h"
#include "render/material/UEMaterialUtil.h"

#include <map>

namespace RUDavado {
namespace {

constexpr int kSourceAlpha = 5;
constexpr int kOneMinusSourceAlpha = 10;
constexpr int kBlendedQueue = 3000;
constexpr int kShadersOwnQueue = -1;

/// The changes in force, by material and keyword. Never destroyed, since cached effects may outlive it.
auto& Changes() {
    static auto* const changes = new std::map<std::pair<const Object*, std::string>, SharedMaterialChange*>;
    return *changes;
}

} // namespace

// The keyword's former state is read in the initialiser list, before the body switches it on. The
// material must exist.
SharedMaterialChange::SharedMaterialChange(const Ref<Material>& material, const std::string& keyword)
    : mMaterial(material), mKeyword(keyword), mHadKeyword(material->IsKeywordEnabled(keyword)) {
    material->EnableKeyword(keyword);
    Changes()[{material.GetStored(), keyword}] = this;
}

SharedMaterialChange::~SharedMaterialChange() {
    Changes().erase({mMaterial.GetStored(), mKeyword});
    if (!mMaterial)
        return;
    mMaterial->SetKeyword(mKeyword, mHadKeyword);
    if (mFormerBlend)
        Apply(*mFormerBlend, *mMaterial);
}

Ref<SharedMaterialChange> SharedMaterialChange::Keyword(const Ref<Material>& material, const std::string& keyword) {
    const auto found = Changes().find({material.GetStored(), keyword});
    if (found != Changes().end())
        return found->second;
    return New<SharedMaterialChange>(material, keyword);
}

Ref<SharedMaterialChange> SharedMaterialChange::Blend(const Ref<Material>& material, const std::string& keyword) {
    const Ref<SharedMaterialChange> change = Keyword(material, keyword);
    // Only the first request records the state; a second would record the blended values as the
    // former ones. A change that began as keyword-only can gain the blend here, and keeps it until
    // its last holder lets go.
    if (!change->mFormerBlend) {
        change->mFormerBlend = BlendStateOf(*material);
        Apply({kSourceAlpha, kOneMinusSourceAlpha, kBlendedQueue}, *material);
    }
    return change;
}

SharedMaterialChange::BlendState SharedMaterialChange::BlendStateOf(const Material& material) {
    const Ref<Shader>& shader = material.CurrentShader();
    // With a material at 2450 and its shader at 2000, 2450 is saved; with both at 2000, -1 is
    // saved, so the material follows its shader again afterwards.
    const bool hasOwnQueue = shader && shader->RenderQueue() != material.RenderQueue();
    return {material.GetInt(UEMaterialUtil::s_SrcBlend), material.GetInt(UEMaterialUtil::s_DstBlend),
            hasOwnQueue ? material.RenderQueue() : kShadersOwnQueue};
}

void SharedMaterialChange::Apply(const BlendState& state, Material& material) {
    material.SetInt(UEMaterialUtil::s_SrcBlend, state.source);
    material.SetInt(UEMaterialUtil::s_DstBlend, state.destination);
    material.RenderQueue(state.queue);
}

} // namespace RUDavado
