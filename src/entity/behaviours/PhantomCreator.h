#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class Material;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
struct Color;
} // namespace Host

namespace RUDavado {

/// Leaves a trail of after-images: dark, frozen copies of its object that stay where they were taken, and fade.
class PhantomCreator : public Behaviour {
public:
    /// Seconds between two after-images.
    UE_SCRIPT UE_SAVED float interval = 1;
    /// Seconds that one lives. It fades during the last.
    UE_SCRIPT UE_SAVED float lifeCycle = 2;

    UE_SCRIPT void InitPhantomCreator(float interval, float lifeCycle);
    /// Looks for the renderers to copy again, after the object has got or lost parts.
    UE_SCRIPT void UpdateRenderers();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    /// One after-image.
    struct PhantomParam {
        Handle<SceneObject> obj;
        float lifeCycle = 0;
        double startTime = 0;
        Ref<Material> mat;
        Ref<Mesh> mesh;

        /// Destroys the object, and adds the material and the emptied mesh to the lists.
        void Release(List<Ref<Material>>& matList, List<Ref<Mesh>>& meshList);
    };

    void TakeSnapshot();
    /// All of the object as it is posed now, in world space.
    Ref<Mesh> CombineRenderers();
    void AgePhantoms();
    /// Keeps no more free materials and meshes than there are after-images.
    void TrimFreeLists();
    Ref<Mesh> GetFreeMesh();
    Ref<Material> GetFreeMaterial();
    static void SetMatColor(const Ref<Material>& mat, const Color& color);

    double lastCombinedTime = 0;
    List<Handle<MeshRenderer>> meshFilters;
    List<Handle<SkinnedMeshRenderer>> skinnedMeshRenderers;
    /// Oldest first.
    List<PhantomParam> savedPhantomList;
    List<Ref<Material>> savedMaterialList;
    List<Ref<Mesh>> savedMeshList;
};

} // namespace RUDavado
