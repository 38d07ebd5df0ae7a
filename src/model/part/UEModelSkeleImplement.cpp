/*
 * Loads the skeleton instance and manages the skinned renderer on its root. LoadModelPart requests
 * the asset at once, and OnLoadModelAsset hides the new instance and reports. SetSkinRenderer adds
 * the renderer on first use, and RemoveSkinRenderer empties it for the next merge. SetCombineMesh
 * raises a flag that LateUpdate clears, and GetActiveRenderer reads it in between.
 */
#include "model/part/UEModelSkeleImplement.h"

#include "client/UEMacroConf.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/Scene.h"
#include "host/render/Mesh.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/animation/UEAnimationClipConfig.h"

namespace RUDavado {

bool UEModelSkeleImplement::IsObjectExist() const {
    return static_cast<bool>(mCompObj);
}

std::optional<List<Handle<Transform>>> UEModelSkeleImplement::GetSkeletonTransform() const {
    if (!mCompObj)
        return std::nullopt;
    // Inactive objects must be included, because the instance is inactive right after loading.
    return mCompObj->GetComponentsInChildren<Transform>(true);
}

void UEModelSkeleImplement::SetSkinRenderer() {
    if (SkeletonRender || !mCompObj)
        return;
    SkeletonRender = mCompObj->AddComponent<SkinnedMeshRenderer>();
    SkeletonRender->castShadows = false;
    SkeletonRender->receiveShadows = false;
    UEMacroConf::SetAdvancedSkinRenderer(SkeletonRender);
}

void UEModelSkeleImplement::SetCombineMesh() {
    InCombineMesh = true;
}

void UEModelSkeleImplement::RemoveMesh() {
    UEGameObjectUtil::Destroy(std::exchange(SharedMesh, nullptr));
}

void UEModelSkeleImplement::RemoveSkinRenderer() {
    RemoveMesh();
    if (!SkeletonRender)
        return;
    // RemoveMesh destroys only SharedMesh; a template's mesh shown here is merely let go of.
    SkeletonRender->mesh.Reset();
    SkeletonRender->bones.Clear();
    SkeletonRender->materials.Clear();
}

bool UEModelSkeleImplement::LoadModelPart(const EntityLoadListener& listener) {
    UEModelImplement::LoadModelPart(listener);
    return Load();
}

bool UEModelSkeleImplement::OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) {
    if (UEModelImplement::OnLoadModelAsset(name, asset)) {
        UEGameObjectUtil::DontDestroyOnLoad(mCompObj);
        ClipConf = mCompObj->GetComponent<UEAnimationClipConfig>();
        mCompObj->SetActive(false);
    }
    // Outside the branch, so that listeners hear of a failure too; the base has already put the
    // outcome in State.
    SendLoadType(UEMODEL_TYPE::SKELETON, "");
    return true;
}

void UEModelSkeleImplement::LateUpdate() {
    InCombineMesh = false;
}

void UEModelSkeleImplement::OnBegin() {
    if (SkeletonRender)
        SkeletonRender->Enabled(true);
}

void UEModelSkeleImplement::OnReset() {
    if (SkeletonRender)
        SkeletonRender->Enabled(false);
}

void UEModelSkeleImplement::SetVisible(bool visible) {
    if (mCompObj)
        mCompObj->SetActive(visible);
}

void UEModelSkeleImplement::GetActiveRenderer(List<Handle<Renderer>>& renderers, bool inattach, bool incombine) const {
    // Right after a merge the renderer is left out for incombine false and added for true; after
    // the next LateUpdate it is added for both.
    if (SkeletonRender && (incombine || !InCombineMesh))
        renderers.Add(SkeletonRender);
}

void UEModelSkeleImplement::DestoryObject() {
    UEModelImplement::DestoryObject();
    // SharedMesh is no part of the instance's hierarchy, so destroying the instance does not free
    // it; this does.
    RemoveSkinRenderer();
    SkeletonRender.Reset();
    ClipConf.Reset();
}

} // namespace RUDavado
