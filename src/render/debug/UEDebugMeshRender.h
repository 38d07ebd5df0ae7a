#pragma once

#include "collision/geometry/AABB.h"
#include "render/AssetLease.h"
#include "render/debug/UEDebugRender.h"

namespace Host {
class MeshRenderer;
} // namespace Host

namespace RUDavado {

/// A debug line with a solid mesh beside it, as shown for collision hulls and areas.
class UEDebugMeshRender : public UEDebugRender {
public:
    static constexpr char MatPath[] = "Assets&Resources&Effect&DebugMat&convexmat.mat";

    /// For the holder.
    Handle<SceneObject> ParentObj;
    /// When set, `Create` makes the line its outline.
    std::optional<RUDavado::AABB> AABB;

    const Handle<SceneObject>& MeshObj() const { return _MeshObj; }

    void Create(const List<Vector3>& vertices, const List<int>& indices, const List<Host::Color>& colors);
    /// An earlier mesh goes first, and the line with it. The material alone colours the mesh; it is held until the
    /// mesh goes.
    void CreateMesh(const List<Vector3>& vertices, const List<int>& indices, const List<Host::Color>& colors);
    /// Lets an editor pick the mesh.
    void AddCollider();
    void Destroy() override;

private:
    void GiveMaterial(const Handle<MeshRenderer>& renderer);
    void OnLoadMaterial(const std::string& name, const Ref<Object>& asset);

    Handle<SceneObject> _MeshObj;
    AssetLease mMaterialLease;
};

} // namespace RUDavado
