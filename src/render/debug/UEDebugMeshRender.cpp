/*
 * Shows a triangle mesh on an object of its own, optionally with a box outline drawn by the base
 * class. Building starts by tearing down an earlier mesh, then makes the object and renderer,
 * gives them a material and fills in the geometry. The material comes through a lease and callback
 * when there is a resource manager, and is otherwise loaded or made on the spot.
 */
#include "render/debug/UEDebugMeshRender.h"

#include "client/RUDavadoRoot.h"
#include "client/UEMacroConf.h"
#include "core/UEGameObjectUtil.h"
#include "files/RUDavadoFileUtil.h"
#include "host/asset/BuiltInStore.h"
#include "host/object/Scene.h"
#include "host/physics/MeshCollider.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"
#include "resource/UEResourceMan.h"

namespace RUDavado {

void UEDebugMeshRender::Create(const List<Vector3>& vertices, const List<int>& indices,
                               const List<Host::Color>& colors) {
    CreateMesh(vertices, indices, colors);
    // The outline must come after CreateMesh, which destroys an earlier line along with an earlier
    // mesh. The points reach the line at the next Update.
    if (AABB) {
        PosList = OutlineOf(*AABB);
        CreateLineRender();
    }
}

void UEDebugMeshRender::CreateMesh(const List<Vector3>& vertices, const List<int>& indices,
                                   const List<Host::Color>& colors) {
    if (_MeshObj)
        Destroy();
    _MeshObj = UEGameObjectUtil::NewGameObject("debugconvexdata");
    const Handle<MeshRenderer> renderer = _MeshObj->AddComponent<MeshRenderer>();
    // The object and its renderer already exist here, so even a callback that runs at once finds
    // them.
    GiveMaterial(renderer);

    renderer->mesh = New<Mesh>();
    renderer->mesh->Positions(vertices);
    renderer->mesh->Triangles(indices);
    // One zero coordinate for each vertex keeps the channel as long as the positions.
    renderer->mesh->SetUvs(0, List<Vector2>(vertices.size()));
    // Normals are computed from the triangles, so positions and indices have to be set first.
    renderer->mesh->RecalculateNormals();
    if (RUDavadoRoot::IsEditor()) {
        constexpr int kEditorPickLayer = 28;
        _MeshObj->Layer(kEditorPickLayer);
        AddCollider();
    }
}

void UEDebugMeshRender::GiveMaterial(const Handle<MeshRenderer>& renderer) {
    if (RUDavadoRoot::ResMgr()) {
        mMaterialLease.Request(MatPath, {this, &UEDebugMeshRender::OnLoadMaterial});
        return;
    }
    Ref<Material> material = BuiltInStore::Load<Material>(RUDavadoFileUtil::GetResourcesLoadPathByName(MatPath));
    if (!material)
        material = New<Material>(UEMacroConf::GetShader("Assets&Resources&shader&Terrain&Terrain_collide_mesh.shader"));
    renderer->SharedMaterial(material);
}

void UEDebugMeshRender::OnLoadMaterial(const std::string& name, const Ref<Object>& asset) {
    // The mesh may be gone by the time the material arrives.
    if (_MeshObj)
        _MeshObj->GetComponent<MeshRenderer>()->SharedMaterial(As<Material>(asset));
}

void UEDebugMeshRender::AddCollider() {
    // The collider shares the renderer's mesh, and a second call adds nothing.
    if (_MeshObj && !_MeshObj->GetComponent<MeshCollider>())
        _MeshObj->AddComponent<MeshCollider>()->mesh = _MeshObj->GetComponent<MeshRenderer>()->mesh;
}

void UEDebugMeshRender::Destroy() {
    UEDebugRender::Destroy();
    mMaterialLease.Release();
    if (_MeshObj) {
        // The mesh is reached through the renderer, so it has to be destroyed before the object.
        UEGameObjectUtil::Destroy(_MeshObj->GetComponent<MeshRenderer>()->mesh.Value());
        UEGameObjectUtil::Destroy(_MeshObj);
    }
    _MeshObj = nullptr;
}

} // namespace RUDavado
