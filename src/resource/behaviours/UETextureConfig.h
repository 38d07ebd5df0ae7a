#pragma once

#include "host/object/Behaviour.h"
#include "render/behaviours/MaterialTextureArray.h"

namespace Host {
class Material;
class Renderer;
class Texture;
} // namespace Host

namespace RUDavado {

/// Loads textures by name into the shared materials of its object's renderer, which stays hidden until all are in.
/// It holds one reference to each until it is destroyed.
class UE_NO_HOOK UETextureConfig : public Behaviour {
public:
    UE_SAVED List<Ref<MaterialTextureArray>> TextureArray;

    /// Picks the particle, mesh, trail or skinned renderer, in that order of preference.
    void SetRenderInfo();
    void SetRenderEnable(bool flag);
    /// An object that is no texture clears the property.
    void OnLoadTexture(const std::string& name, const Ref<Object>& obj);
    /// The first entry for that texture whose `MaterialName` occurs in `materialName`.
    Ref<MaterialTextureArray> GetMaterialTextureArray(const std::string& materialName,
                                                      const std::string& texturePath) const;
    bool IsAllLoaded() const;
    std::optional<std::string> GetTextureName(const std::string& texturePath) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(const Ref<Material>& material, const std::string& name, const Ref<Texture>& texture);

    Handle<Renderer> mPs;
    bool mDestroy = false;
    /// One name for each reference that an answer has counted.
    List<std::string> mReceived;
};

} // namespace RUDavado
