/*
 * Gathers what skins contribute and puts it into the skeleton's renderer. Parts fill their own
 * data, the combiner collects these through `CombineData`, and `SetSkinRender` chooses between
 * showing one whole-body skin and merging pieces. Both ways show clones of the materials, which
 * dyeing then changes. Lists only grow until `Clear`, so the combiner must be cleared between two
 * models. Replaced clones are set aside first and destroyed later, as the renderer may still show
 * them.
 */
#include "model/skin/UESkinCombineData.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "host/object/FrameLoop.h"
#include "host/object/Objects.h"
#include "host/render/Material.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/skin/FashionDyeingInfo.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado {
namespace {

/// The sets from this one on are of no use to a character's shaders.
constexpr int kFirstDroppedUvSet = 2;

Ref<UESkinCombineData> combiner;

const FrameHook dropCombiner(FramePhase::Shutdown, [] { combiner.Reset(); });

} // namespace

Ref<UESkinCombineData> UESkinCombineData::Instance() {
    if (!combiner)
        combiner = New<UESkinCombineData>();
    return combiner;
}

void UESkinCombineData::SetCombineInfo(const Handle<SkinnedMeshRenderer>& renderer,
                                       const List<Handle<Transform>>& bones, SkinModelType skintype) {
    SkinRender = renderer;
    mBones.AddRange(bones);
}

void UESkinCombineData::SetCombineInfo(const MeshPiece& instance, const List<Handle<Transform>>& bones) {
    mCombineInstances.Add(instance);
    mBones.AddRange(bones);
}

void UESkinCombineData::SetMaterials(const List<Ref<Material>>& materials, SkinModelType skintype) {
    mMaterials.AddRange(materials);
}

void UESkinCombineData::CombineData(const Ref<UESkinCombineData>& data) {
    // The order of these calls becomes that of the sub-meshes, bones and material slots.
    CombineDataLst.Add(data);
}

void UESkinCombineData::SetSkinRender(const Ref<UEModelSkeleImplement>& skeleton) {
    if (!skeleton || CombineDataLst.empty())
        return;
    // A lone whole-body skin is shown as it is. Together with any second entry it goes to
    // `ProcessSubType`, which passes over it.
    if (CombineDataLst.Count() == 1 && CombineDataLst[0]->SkinRender)
        ProcessAllType(*skeleton);
    else
        ProcessSubType(*skeleton);
}

void UESkinCombineData::ProcessAllType(UEModelSkeleImplement& skeleton) {
    UESkinCombineData& skin = *CombineDataLst[0];
    const Handle<SkinnedMeshRenderer> target = skeleton.SkeletonRender;
    if (!skin.SkinRender || !target)
        return;
    SkinRender = skin.SkinRender;
    target->mesh = SkinRender->mesh;
    target->bones = skin.mBones;
    // Without materials the renderer has the new mesh and bones but keeps its former materials,
    // and the skeleton part is not told.
    if (SkinRender->materials.empty())
        return;
    // The former copies are only set aside here, since the renderer shows them until the next
    // line.
    skin.InstanceSlots(SkinRender->materials);
    target->materials = skin.mInstancedSlots;
    skeleton.SetCombineMesh();
}

void UESkinCombineData::ProcessSubType(UEModelSkeleImplement& skeleton) {
    const Handle<SkinnedMeshRenderer> target = skeleton.SkeletonRender;
    if (!target)
        return;
    for (const Ref<UESkinCombineData>& piece : CombineDataLst) {
        // A whole-body skin has no sub-meshes to merge, so its bones and materials would only shift the others'.
        if (piece->mCombineInstances.empty())
            continue;
        // Copies from an earlier merge are used again, which keeps their tint when another piece
        // changes.
        if (piece->InstanceMaterials.empty())
            piece->InstanceSlots(piece->mMaterials);
        mCombineInstances.AddRange(piece->mCombineInstances);
        mBones.AddRange(piece->mBones);
        // Takes the slots, not `InstanceMaterials`, which leaves out empty ones. For slots A,
        // empty, B the latter has two entries, and B would land on the second sub-mesh instead of
        // the third.
        mMaterials.AddRange(piece->mInstancedSlots);
    }

    // Made once for each skeleton part and refilled by later merges.
    if (!skeleton.SharedMesh) {
        skeleton.SharedMesh = New<Mesh>();
        skeleton.SharedMesh->Name("SharedMesh_" + skeleton.PathName());
    }
    Mesh& mesh = *skeleton.SharedMesh;
    mesh.Combine(mCombineInstances, false, false);
    mesh.Colors({});
    for (int set = kFirstDroppedUvSet; set < Mesh::kUvSets; ++set)
        mesh.SetUvs(set, {});
    mesh.RecalculateBounds();

    target->mesh = skeleton.SharedMesh;
    target->bones = mBones;
    target->materials = mMaterials;
    // Only now does the renderer show the new materials, so the old copies can go.
    for (const Ref<UESkinCombineData>& piece : CombineDataLst)
        piece->DestroyLastMat();
    skeleton.SetCombineMesh();
}

void UESkinCombineData::InstanceSlots(const List<Ref<Material>>& shared) {
    ClearInstanceMaterial();
    for (const Ref<Material>& material : shared) {
        const Ref<Material> copy = Objects::CloneAs<Material>(material);
        mInstancedSlots.Add(copy);
        // Empty slots add no material, so a skin with nothing but empty slots does not become
        // ready, and its dye goes on waiting.
        if (copy)
            AddInstanceMaterial(copy);
    }
}

void UESkinCombineData::AddInstanceMaterial(const Ref<Material>& material) {
    InstanceMaterials.Add(material);
    IsMaterialReady = true;
}

void UESkinCombineData::ClearInstanceMaterial() {
    // Only one former set is held: a second call destroys what the first one set aside.
    DestroyLastMat();
    mLastMat = std::exchange(InstanceMaterials, {});
    mInstancedSlots.Clear();
    IsMaterialReady = false;
}

void UESkinCombineData::DestroyLastMat() {
    // The list is emptied before the loop, so a repeated call destroys nothing twice.
    for (const Ref<Material>& material : std::exchange(mLastMat, {}))
        UEGameObjectUtil::Destroy(material);
}

bool UESkinCombineData::FashionDyeing(const FashionDyeingInfo& info) {
    for (const Ref<Material>& material : InstanceMaterials) {
        if (!material)
            continue;
        if (material->HasProperty(SKIN_TINT_COLOR_ONE))
            material->SetColor(SKIN_TINT_COLOR_ONE, info.Color1);
        // With a `Count` of 1 the second colour stays as an earlier dye left it.
        if (info.Count > 1 && material->HasProperty(SKIN_TINT_COLOR_TWO))
            material->SetColor(SKIN_TINT_COLOR_TWO, info.Color2);
    }
    return true;
}

void UESkinCombineData::RemoveNormalMap(const Ref<Material>& material) {
    if (RUDavadoRoot::IsLowMemoryIphone() && material && material->HasProperty(UEMaterialUtil::Property_Normal))
        material->SetTexture(UEMaterialUtil::Property_Normal, nullptr);
}

void UESkinCombineData::Clear() {
    IsMaterialReady = false;
    SkinRender.Reset();
    mCombineInstances.Clear();
    mMaterials.Clear();
    mBones.Clear();
    CombineDataLst.Clear();
}

void UESkinCombineData::OnDestroy() {
    Clear();
    ClearInstanceMaterial();
    // `ClearInstanceMaterial` has just moved the current copies to `mLastMat`, so this second step
    // is what destroys them.
    DestroyLastMat();
}

} // namespace RUDavado
