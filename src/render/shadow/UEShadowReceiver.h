#pragma once

#include "core/Prelude.h"
#include "host/math/Bounds.h"
#include "host/object/Behaviour.h"

namespace Host {
class Material;
class Mesh;
class Renderer;
} // namespace Host

namespace RUDavado {

/// Marks an object on which projected shadows land. It does not register itself with `UEShadowReceiverMan`.
class UEShadowReceiver : public Behaviour {
public:
    /// Its shape in a combined receiver mesh. May be null.
    UE_SAVED Ref<Mesh> _mesh;

    bool IsRendererVisible() const;
    bool IsInRegion(const Bounds& region) const;
    bool isSkinRender() const;
    Ref<Mesh> GetMesh() const { return _mesh; }

    // These have no effect unless a script overrides them.
    void AddReceiver();
    void RemoveReceiver();
    void Reset();

protected:
    void Awake() override;

private:
    Handle<Renderer> _meshRenderer;
};

/// The registry of receivers, for the whole process. Main thread only.
class UEShadowReceiverMan {
public:
    /// Set by every change of the registry, and cleared by every query.
    static inline bool isShadowReceiverChanged = false;

    static void AddReceiver(const Handle<UEShadowReceiver>& receiver);
    static void RemoveReceiver(const Handle<UEShadowReceiver>& receiver);
    /// The receivers that reach into the box. The next query overwrites the list.
    static const List<Handle<UEShadowReceiver>>& GetShadowReceiverMesh(const Bounds& region);
    /// Fills `mesh` with the meshes, in world space, of the receivers in the box of that centre and whole size.
    static void CreateMeshForShadow(const Vector3& pos, const Vector3& size, const Ref<Mesh>& mesh);

    /// Empties the registry, when the host shuts down.
    static void Shutdown();

private:
    static inline List<Handle<UEShadowReceiver>> _ShadowReceivers;
    static inline List<Handle<UEShadowReceiver>> result;
};

/// Hands a level's receiver materials to the shadow manager.
class UEShadowReceiverMaterial : public Behaviour {
public:
    UE_SAVED List<Ref<Material>> _matList;

protected:
    void Start() override;
};

} // namespace RUDavado
