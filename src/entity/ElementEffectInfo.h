#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "model/ModelTypes.h"

namespace Host {
class PropertyBlock;
class Renderer;
class Texture;
} // namespace Host

namespace RUDavado {

class UEEntity;

/// What an element record says, apart from the effect that is playing for it.
struct ElementLook {
    /// `ENTITY` means the entity's own renderer; any other type means the attachment on `HangerName`.
    UEMODEL_TYPE Type = UEMODEL_TYPE::SKELETON;
    std::string HangerName;
    /// Part of the record's identity: a piece can have one record with it and one without.
    bool IsMeshEmissionEffect = false;
    /// The shader values have not reached the renderer yet.
    bool Dirty = false;

    std::string EffectPathName;
    std::string EffectBindPoint;

    std::string TexturePathName;
    std::string TextureNBPathName;
    Color TintColor1;
    Color TintColor2;
    float ShaderRimWidth = 0;
    int ShaderLerpType = 0;
    Color ShaderRimColor;
    float ShaderIlluminate = 0;
    float ShaderSpecIlluminate = 0;
    float ShaderSpecIlluminateFactor = 0;
};

/// How one piece of a character shows its element: an effect to hang on it, and shader values for its renderer.
/// The entity owns its records. Main thread only.
class ElementEffectInfo : public Object, public ElementLook {
public:
    /// Gives back the textures it holds.
    ~ElementEffectInfo() override;

    /// The handle of the effect that is playing, or 0.
    uint32_t EffectID = 0;

    /// Takes everything but `EffectID`.
    void Copy(const ElementLook& info);
    /// Clears everything but `Type`; the colours become opaque black.
    void Reset();
    bool IsElementType(UEMODEL_TYPE type, const std::string& hangname, bool ismeshemission) const;

    /// It names an effect, and none is playing.
    bool CanAdd() const;
    void RemoveEffect(const Ref<UEEntity>& entity);
    /// Removes the effect unless it is already that of `effectpathname`.
    void RemoveLastEffect(const Ref<UEEntity>& entity, const std::string& effectpathname);

    /// Loads at once. The record keeps one reference to each texture it names, for as long as it names it, since
    /// the renderer goes on using it.
    Ref<Texture> GetMainTexture() const;
    Ref<Texture> GetNBTexture() const;
    /// Adds the shader values to the renderer's own overrides, leaving its materials alone. `block` is scratch space
    /// that is made on first use.
    void WriteTo(Renderer& renderer, Ref<PropertyBlock>& block) const;

private:
    /// A texture loaded for a path, with the reference that the load took.
    struct HeldTexture {
        std::string path;
        Ref<Texture> texture;
    };

    /// The texture of `path`, loaded again only when the path has changed or the texture has gone.
    static Ref<Texture> Hold(HeldTexture& held, const std::string& path);
    static void Release(HeldTexture& held);

    mutable HeldTexture mMainTexture;
    mutable HeldTexture mNBTexture;
};

} // namespace RUDavado
