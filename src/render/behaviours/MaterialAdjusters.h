#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Material;
class Renderer;
} // namespace Host

namespace RUDavado {

// Behaviours for templates that each make one adjustment to materials.

/// Sets the mip bias of materials' main textures.
class TextureMipmapbiasChange : public Behaviour {
public:
    struct UE_RECORD Data {
        Ref<Material> _mat;
        float _bias = 0;
    };

    UE_SAVED List<Data> data;

    /// Not one of the host's notifications: it runs when it is called, or sent as a message.
    UE_MESSAGE void OnAwake();
    void Process();
};

/// Lets the scene drop normal maps on a device with little memory.
class RemoveNormalMap : public Behaviour {
public:
    UE_SAVED List<Ref<Material>> NormalMat;

    void RemoveNormalMapFromMat();

protected:
    void OnDestroy() override;
};

/// Sets the render queue of its renderer's own materials. Shared materials stay as they are.
class RenderQueueSet : public Behaviour {
public:
    UE_SAVED bool ResetOnStart = true;
    UE_SAVED int queue = 2000;
    /// Also those of the active renderers below it, as they were on first use.
    UE_SAVED bool setChild = false;

    void ResetQueue();
    static void SetRenderQueue(const List<Ref<Material>>& materials, int queue);

protected:
    void Start() override;

private:
    std::optional<List<Handle<Renderer>>> mChildRenderers;
};

} // namespace RUDavado
