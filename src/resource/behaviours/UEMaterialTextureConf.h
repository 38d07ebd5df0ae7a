#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Renderer;
}

namespace RUDavado {

/// Loads one material by name, puts it on its object's particle, mesh and trail renderers, and then removes itself.
/// The renderers stay hidden until the material is in, and for good when it cannot be loaded.
class UEMaterialTextureConf : public Behaviour {
public:
    /// The material's asset name.
    UE_SAVED std::string TexturePathName;

    void SetRenderInfo();
    void SetRenderEnable(bool flag);
    /// Loads nothing.
    void SetMatPathName(const std::string& path);
    void OnLoadTexture(const std::string& name, const Ref<Object>& obj);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Those of the three that the object has.
    List<Handle<Renderer>> Renderers() const;

    Handle<Renderer> mPs;
    Handle<Renderer> mMr;
    Handle<Renderer> mTr;
    bool mDestroy = false;
};

} // namespace RUDavado
