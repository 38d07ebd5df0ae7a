#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"

namespace Host {
class Material;
class PropertyBlock;
class Renderer;
class Texture;
} // namespace Host

namespace RUDavado {

/// A renderer's materials and property block, as a material effect saves or substitutes them. Copies share the block.
struct RenderMatinfo {
    Ref<PropertyBlock> MatsProBlock;
    List<Ref<Material>> Mats;

    /// Fills the block, which it makes if need be, from the renderer's.
    void SetPropertyBlock(const Handle<Renderer>& renderer);
    // These do nothing without a block.
    void SetFloat(int id, float value) const;
    void SetColor(int id, const Color& color) const;
    /// Ignores a null texture.
    void SetTexture(int id, const Ref<Texture>& texture) const;

    void EnableKeyword(const std::string& key) const;
    void DisableKeyword(const std::string& key) const;
    /// For substitutes only: destroys the materials at the end of the frame.
    void Destroy();
};

} // namespace RUDavado
