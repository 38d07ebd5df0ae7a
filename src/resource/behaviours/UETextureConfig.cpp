/*
 * Fills the textures of one renderer's materials from a configured list, and keeps that renderer
 * hidden until each entry has been applied. Start requests the textures, OnLoadTexture matches
 * each arrival to materials by texture path and material name, and the Loaded flags decide when to
 * show the result. References received are recorded in mReceived, which OnDestroy uses to give
 * them back.
 */
#include "resource/behaviours/UETextureConfig.h"

#include "client/RUDavadoRoot.h"
#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/particle/ParticleSystem.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/render/Texture.h"
#include "host/render/TrailRenderer.h"
#include "host/text/Strings.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

void UETextureConfig::Start() {
    // Null entries go first, because the loops that follow, here and in the callbacks, dereference
    // each entry unchecked.
    TextureArray.RemoveAll([](const Ref<MaterialTextureArray>& entry) { return !entry; });
    if (TextureArray.empty())
        return;
    SetRenderInfo();
    SetRenderEnable(false);
    // All are cleared first, since a texture that is loaded already arrives at once.
    for (const Ref<MaterialTextureArray>& entry : TextureArray)
        entry->Loaded = false;
    // Walks a copy, since a callback can run inside GetAsset and lead to code that changes
    // TextureArray, as OnDestroy does.
    for (const Ref<MaterialTextureArray>& entry : List(TextureArray)) {
        RUDavadoRoot::ResMgr()->GetAsset(entry->TexturePathName, {this, &UETextureConfig::OnLoadTexture},
                                         LOADPRIORITY::NORMAL, ASSET_STAY_TYPE::USE_LIFE, LOAD_ASYNC::ASYNC);
    }
}

void UETextureConfig::OnDestroy() {
    mDestroy = true;
    if (const Ref<UEResourceMan> resources = RUDavadoRoot::ResMgr()) {
        for (const Ref<MaterialTextureArray>& entry : TextureArray) {
            // Destruction may come before Start has removed the null entries.
            if (entry)
                resources->ReleaseAssetCallback(entry->TexturePathName, {this, &UETextureConfig::OnLoadTexture});
        }
        // Only answered requests hold a reference, so these names are released, while the loop
        // above withdraws requests still pending.
        for (const std::string& name : mReceived)
            resources->ReleaseAsset(name, false);
    }
    mReceived.Clear();
    TextureArray.Clear();
}

void UETextureConfig::SetRenderInfo() {
    // The first kind found wins, in the order particle, mesh, trail, skinned mesh. An object with
    // both a particle system and a mesh renderer has only the former hidden and textured.
    mPs = GetComponent<ParticleSystem>();
    if (!mPs)
        mPs = GetComponent<MeshRenderer>();
    if (!mPs)
        mPs = GetComponent<TrailRenderer>();
    if (!mPs)
        mPs = GetComponent<SkinnedMeshRenderer>();
}

void UETextureConfig::SetRenderEnable(bool flag) {
    if (mPs)
        mPs->Enabled(flag);
    else
        UELogMan::LogError("set render enable error :" + Name());
}

void UETextureConfig::OnLoadTexture(const std::string& name, const Ref<Object>& obj) {
    // A failed load leaves its entry's Loaded flag false, so the renderer stays hidden.
    if (!obj || mDestroy)
        return;
    mReceived.Add(name);
    if (mPs) {
        // Each material is tried against the texture that arrived, so one texture can serve
        // several materials.
        for (const Ref<Material>& material : mPs->materials) {
            if (material)
                Apply(material, name, As<Texture>(obj));
        }
    }
    if (IsAllLoaded())
        SetRenderEnable(true);
}

void UETextureConfig::Apply(const Ref<Material>& material, const std::string& name, const Ref<Texture>& texture) {
    const Ref<MaterialTextureArray> entry = GetMaterialTextureArray(material->Name(), name);
    // The entry is marked only after a material with the named property has taken the texture.
    // Otherwise the error tells a missing property from a missing entry.
    if (entry && material->HasProperty(entry->TextureName)) {
        material->SetTexture(entry->TextureName, texture);
        entry->Loaded = true;
        return;
    }
    UELogMan::LogError(fmt::format(
        "{}{} texname: {}",
        entry ? "mat not has property by mat name: " : "get mat error by mat name: ", material->Name(), name));
}

Ref<MaterialTextureArray> UETextureConfig::GetMaterialTextureArray(const std::string& materialName,
                                                                   const std::string& texturePath) const {
    for (const Ref<MaterialTextureArray>& entry : TextureArray) {
        // The path must be equal, but the material name is tested by containment, so the two names
        // need not be identical. With several matches the first in array order is used.
        if (entry->TexturePathName == texturePath && Text::Contains(materialName, entry->MaterialName))
            return entry;
    }
    return nullptr;
}

bool UETextureConfig::IsAllLoaded() const {
    // With three entries, two applied textures still give false; the third makes it true. An empty
    // array also gives true.
    return std::ranges::all_of(TextureArray, [](const Ref<MaterialTextureArray>& entry) { return entry->Loaded; });
}

std::optional<std::string> UETextureConfig::GetTextureName(const std::string& texturePath) const {
    for (const Ref<MaterialTextureArray>& entry : TextureArray) {
        if (entry->TexturePathName == texturePath)
            return entry->TextureName;
    }
    // No value means that the path is not listed, which keeps it distinct from an entry whose
    // TextureName is empty.
    return std::nullopt;
}

} // namespace RUDavado
