/*
 * Keeps a process-wide list of the objects that receive shadows, answers which of them reach into
 * a box, and can combine their meshes into one. Receivers enter and leave the list only through
 * `AddReceiver` and `RemoveReceiver` of the registry. A query fills one shared list and clears the
 * changed flag, so whoever watches the flag must read it before querying.
 */
#include "render/shadow/UEShadowReceiver.h"

#include "core/UELogMan.h"
#include "host/object/FrameLoop.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/system/Application.h"
#include "render/material/UEMaterialUtil.h"
#include "render/shadow/UEShadowManager.h"

namespace RUDavado {
namespace {

const FrameHook forgetAtShutdown(FramePhase::Shutdown, &UEShadowReceiverMan::Shutdown);

} // namespace

// Without a `MeshRenderer` on the object itself, any renderer on it or its children will do. That
// is how a skinned one is found.
void UEShadowReceiver::Awake() {
    _meshRenderer = GetComponent<MeshRenderer>();
    if (!_meshRenderer)
        _meshRenderer = GetComponentInChildren<Renderer>();
}

bool UEShadowReceiver::IsRendererVisible() const {
    return _meshRenderer && _meshRenderer->IsVisible();
}

// False without a renderer, so such a receiver stays out of query results.
bool UEShadowReceiver::IsInRegion(const Bounds& region) const {
    return _meshRenderer && _meshRenderer->WorldBounds().Intersects(region);
}

bool UEShadowReceiver::isSkinRender() const {
    return static_cast<bool>(As<SkinnedMeshRenderer>(_meshRenderer));
}

void UEShadowReceiver::AddReceiver() {}

void UEShadowReceiver::RemoveReceiver() {}

void UEShadowReceiver::Reset() {}

void UEShadowReceiverMan::AddReceiver(const Handle<UEShadowReceiver>& receiver) {
    if (_ShadowReceivers.Contains(receiver))
        return;
    _ShadowReceivers.Add(receiver);
    isShadowReceiverChanged = true;
}

void UEShadowReceiverMan::RemoveReceiver(const Handle<UEShadowReceiver>& receiver) {
    if (_ShadowReceivers.Remove(receiver))
        isShadowReceiverChanged = true;
}

const List<Handle<UEShadowReceiver>>& UEShadowReceiverMan::GetShadowReceiverMesh(const Bounds& region) {
    result.Clear();
    for (const Handle<UEShadowReceiver>& receiver : _ShadowReceivers) {
        // A destroyed receiver stays listed, and is logged by each query, until it is removed.
        if (!receiver)
            UELogMan::LogError("shadow receiver is null!");
        else if (receiver->IsInRegion(region))
            result.Add(receiver);
    }
    isShadowReceiverChanged = false;
    return result;
}

void UEShadowReceiverMan::CreateMeshForShadow(const Vector3& pos, const Vector3& size, const Ref<Mesh>& mesh) {
    // Returns before the query, so the changed flag stays as it was.
    if (!mesh)
        return;
    // Skinned meshes are authored with z up.
    const Matrix4x4 standUp = Matrix4x4::Rotate(Quaternion::Euler(-90, 0, 0));
    List<MeshPiece> pieces;
    for (const Handle<UEShadowReceiver>& receiver : GetShadowReceiverMesh({pos, size})) {
        const Matrix4x4& toWorld = receiver->OwnTransform().LocalToWorldMatrix();
        // `standUp` is the right-hand factor and so acts first, in the mesh's own space, turning
        // (0, 0, 1) into (0, 1, 0). Only submesh 0 of each mesh is combined.
        pieces.Add({receiver->GetMesh(), 0, receiver->isSkinRender() ? toWorld * standUp : toWorld});
    }
    mesh->Combine(pieces);
}

void UEShadowReceiverMan::Shutdown() {
    _ShadowReceivers.Clear();
    result.Clear();
    isShadowReceiverChanged = false;
}

void UEShadowReceiverMaterial::Start() {
    // Outside play no shadow manager is created; the materials just lose their shadow texture.
    if (Application::IsPlaying()) {
        UEShadowManager::GetInstance()->SetShadowReceiverMaterials(_matList);
        return;
    }
    for (const Ref<Material>& material : _matList) {
        if (material)
            material->SetTexture(UEMaterialUtil::Property_ShadowTex, nullptr);
    }
}

} // namespace RUDavado
