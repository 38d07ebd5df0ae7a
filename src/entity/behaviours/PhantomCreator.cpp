/*
 * At each interval, copies the object's active renderers into one world-space mesh and shows it on
 * a new scene object with its own material. Update then ages the after-images, and expired ones
 * hand their mesh and material to free lists, from which later snapshots draw first. The free
 * lists are trimmed last, against the number of after-images still alive.
 */
#include "entity/behaviours/PhantomCreator.h"

#include "client/UEMacroConf.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Shader.h"
#include "host/render/SkinnedMeshRenderer.h"

namespace RUDavado {
namespace {

constexpr const char* kShader = "Assets&Resources&shader&Effect&Effect_Blend_0.shader";
constexpr Color kTint{21 / 255.0f, 19 / 255.0f, 54 / 255.0f};

bool IsInScene(const Handle<Renderer>& renderer) {
    return renderer && renderer->OwnObject().ActiveInHierarchy();
}

// Freed assets are appended and reused from the front, so index 0 has waited longest.
template <class T>
void DestroyOldest(List<Ref<T>>& assets, int keptCount) {
    while (assets.Count() > keptCount)
        UEGameObjectUtil::Destroy(assets.TakeAt(0));
}

} // namespace

// The exchanges empty the record, so it no longer shares assets that a later snapshot may take
// from the lists.
void PhantomCreator::PhantomParam::Release(List<Ref<Material>>& matList, List<Ref<Mesh>>& meshList) {
    UEGameObjectUtil::Destroy(std::exchange(obj, {}));
    if (mat)
        matList.Add(std::exchange(mat, {}));
    if (mesh) {
        mesh->Clear();
        meshList.Add(std::exchange(mesh, {}));
    }
}

void PhantomCreator::InitPhantomCreator(float interval, float lifeCycle) {
    this->interval = interval;
    this->lifeCycle = lifeCycle;
}

void PhantomCreator::UpdateRenderers() {
    meshFilters = GetComponentsInChildren<MeshRenderer>();
    skinnedMeshRenderers = GetComponentsInChildren<SkinnedMeshRenderer>();
}

void PhantomCreator::Start() {
    UpdateRenderers();
}

void PhantomCreator::Update() {
    // lastCombinedTime starts at 0, so the first snapshot is due as soon as the game time exceeds
    // the interval.
    if (Time::GameSeconds() - lastCombinedTime > interval)
        TakeSnapshot();
    // Must follow the snapshot: a new material starts out clear and gets its first tint here, in
    // the same frame.
    AgePhantoms();
    TrimFreeLists();
}

void PhantomCreator::TakeSnapshot() {
    lastCombinedTime = Time::GameSeconds();
    // The object is not moved, because the mesh already holds world positions. It keeps its own
    // lifeCycle, so InitPhantomCreator affects only later after-images.
    const PhantomParam phantom{.obj = UEGameObjectUtil::NewGameObject(),
                               .lifeCycle = lifeCycle,
                               .startTime = lastCombinedTime,
                               .mat = GetFreeMaterial(),
                               .mesh = CombineRenderers()};
    const auto renderer = phantom.obj->AddComponent<MeshRenderer>();
    renderer->mesh = phantom.mesh;
    renderer->SharedMaterial(phantom.mat);
    savedPhantomList.Add(phantom);
}

Ref<Mesh> PhantomCreator::CombineRenderers() {
    List<MeshPiece> combineInstances;
    List<Ref<Mesh>> tempMeshList;
    for (const Handle<SkinnedMeshRenderer>& skin : skinnedMeshRenderers) {
        if (!IsInScene(skin))
            continue;
        const Ref<Mesh> baked = tempMeshList.emplace_back(GetFreeMesh());
        baked->Name("originalSkinMesh");
        skin->BakeMesh(*baked);
        // The scale is baked in already.
        const Transform& pose = skin->OwnTransform();
        const Matrix4x4 toWorld = Matrix4x4::TRS(pose.Position(), pose.Rotation(), Vector3::One());
        for (int subMesh = 0; subMesh < baked->SubMeshCount(); ++subMesh)
            combineInstances.Add({baked, subMesh, toWorld});
    }
    // These parts give only their first submesh, while skinned ones give all. Their matrix
    // includes the scale, which is not baked into a shared mesh.
    for (const Handle<MeshRenderer>& part : meshFilters) {
        if (IsInScene(part) && part->mesh && part->mesh->SubMeshCount() > 0)
            combineInstances.Add({part->mesh, 0, part->OwnTransform().LocalToWorldMatrix()});
    }

    const Ref<Mesh> combined = GetFreeMesh();
    combined->Name("onePiece");
    combined->Combine(combineInstances);
    combined->SetUvs(0, {});
    combined->SetUvs(1, {});
    // The baked meshes are freed only after the combining. Freed earlier, one of them could come
    // back from GetFreeMesh as the target while the pieces still refer to it.
    savedMeshList.AddRange(tempMeshList);
    return combined;
}

void PhantomCreator::AgePhantoms() {
    // Runs backwards so that taking an entry out does not shift those still to be visited.
    for (int i = savedPhantomList.Count() - 1; i >= 0; --i) {
        const PhantomParam& phantom = savedPhantomList[i];
        // The seconds left also serve as the alpha. With a lifeCycle of 2, it is 1.5 after half a
        // second and 0.25 after 1.75 seconds.
        const float secondsLeft = phantom.lifeCycle - static_cast<float>(Time::GameSeconds() - phantom.startTime);
        if (secondsLeft < 0)
            savedPhantomList.TakeAt(i).Release(savedMaterialList, savedMeshList);
        else
            SetMatColor(phantom.mat, kTint.WithAlpha(secondsLeft));
    }
}

void PhantomCreator::TrimFreeLists() {
    DestroyOldest(savedMaterialList, savedPhantomList.Count());
    DestroyOldest(savedMeshList, savedPhantomList.Count());
}

Ref<Mesh> PhantomCreator::GetFreeMesh() {
    if (savedMeshList.empty())
        return New<Mesh>();
    const Ref<Mesh> mesh = savedMeshList.TakeAt(0);
    mesh->Clear();
    return mesh;
}

Ref<Material> PhantomCreator::GetFreeMaterial() {
    const Ref<Material> material =
        savedMaterialList.empty() ? New<Material>(UEMacroConf::GetShader(kShader)) : savedMaterialList.TakeAt(0);
    // Hides the last tint of a reused material.
    SetMatColor(material, Color::Clear());
    return material;
}

void PhantomCreator::SetMatColor(const Ref<Material>& mat, const Color& color) {
    if (mat)
        mat->SetColor("_tintColor", color);
}

void PhantomCreator::OnDisable() {
    // The exchange empties the list first, so the trim below counts no after-images and destroys
    // all the free assets.
    for (PhantomParam& phantom : std::exchange(savedPhantomList, {}))
        phantom.Release(savedMaterialList, savedMeshList);
    TrimFreeLists();
}

} // namespace RUDavado
