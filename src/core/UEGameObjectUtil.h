#pragma once

#include "core/Prelude.h"
#include "host/math/Bounds.h"

namespace Host {
class HostObject;
class Material;
class Renderer;
} // namespace Host

namespace RUDavado {

class UEEntity;
struct AABB;

/// How the engine layer and the scripts make, destroy, search and measure scene objects. Main thread only.
/// Searches take the object itself first, then its descendants depth first, inactive ones included.
class UE_SCRIPT UEGameObjectUtil {
public:
    /// Null for null. A template gives a live scene object.
    static Ref<HostObject> Instantiate(const Ref<HostObject>& original);
    /// At the end of the frame, unless `immediate` is set or no game is running.
    static void Destroy(const Ref<HostObject>& obj, bool immediate = false);
    /// Takes a scene object or one of its components.
    static void DontDestroyOnLoad(const Ref<HostObject>& obj);

    static Handle<SceneObject> NewGameObject();
    /// An empty name gives the default one.
    static Handle<SceneObject> NewGameObject(const std::string& name);
    static Handle<SceneObject> NewGameObject(const std::string& name, const List<const Type*>& components);

    /// Sets the layer of a whole hierarchy. Without `enforceSet`, objects on the effect and interface layers (8, 9, 16
    /// and 17) keep theirs. A layer outside 0..31 does nothing.
    static void SetLayer(const Handle<SceneObject>& go, int layer, bool enforceSet = false);
    /// The same for one object.
    static void impGameObjectlayer(const Handle<SceneObject>& obj, int layer, bool force = false);
    /// The same for the root object of an entity, if it has one.
    static void SetEntityLayer(const Ref<UEEntity>& entity, int layer);

    static Handle<SceneObject> GetGameObjectByName(const Handle<SceneObject>& obj, const std::string& name);
    static Handle<Transform> GetGameObjectTransform(const Handle<SceneObject>& obj, const std::string& name);
    /// The object's own transform for an empty name, for "default" in any case, and when nothing has the name.
    static Handle<Transform> GetBindPoint(const Handle<SceneObject>& obj, const std::string& name);

    /// The renderers of the hierarchy, but for those on the effect layers.
    static List<Handle<Renderer>> GetGameObjectRenderer(const Handle<SceneObject>& obj);
    /// Around the mesh renderers' world boxes and the skinned renderers' local boxes, less the object's position.
    static Bounds GetGameObjectBounds(const Handle<SceneObject>& obj);
    /// A copy of each material of each renderer; empty slots are left out. Absent for a null `obj`.
    static std::optional<List<Ref<Material>>> CloneMaterials(const Handle<SceneObject>& obj);
    /// The box of the mesh and skinned renderers outside the effect layers, each in its own space. A null `obj` leaves
    /// `aabb` alone.
    static void GetGameObjectAABB(const Handle<SceneObject>& obj, AABB& aabb);

private:
    static void MergeAABB(const Handle<Renderer>& render, AABB& aabb);
};

} // namespace RUDavado
