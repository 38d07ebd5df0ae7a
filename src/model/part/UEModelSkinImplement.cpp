/*
 * Takes a skin from its path to bound pieces that are ready to be merged. `SetData` stores path
 * and type, `LoadModelPart` starts the load, and `OnLoadModelAsset` receives the template and has
 * `BindToSkeleton` fill `mSkinCombineData`. A skin of type `All` hands over its first renderer
 * whole, while other types hand over each sub-mesh with its bones. The merge happens later and
 * makes the material copies. Until then a dye waits in `DyeingInfo`.
 */
#include "model/part/UEModelSkinImplement.h"

#include "client/RUDavadoRoot.h"
#include "host/object/Scene.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "host/text/Numbers.h"
#include "model/ModelAssets.h"
#include "model/UEEntityModel.h"
#include "model/data/PartRecords.h"
#include "model/skin/FashionDyeingInfo.h"
#include "model/skin/UEModelSkinConfig.h"
#include "model/skin/UESkinCombineData.h"

namespace RUDavado {

using enum MODEL_PART_LOAD_STATE;

UEModelSkinImplement::UEModelSkinImplement() : UEModelImplement(UEMODEL_TYPE::SKIN) {
    LoadPriority = LOADPRIORITY::HIGHEST;
    mSkinCombineData = New<UESkinCombineData>();
}

void UEModelSkinImplement::OnConstructed() {
    // The link back is weak, as the part owns the data and a strong one would keep both alive for
    // good.
    mSkinCombineData->ModelSkin = this;
}

std::string UEModelSkinImplement::GetSkinPathName(const std::string& name) {
    if (const Ref<UESkinData> record = GetData<UESkinData>(); record && RUDavadoRoot::IsEditor()) {
        SkinType = record->GetSkinType();
        return record->SkinPath();
    }
    return name.empty() ? SkinPathName : name;
}

void UEModelSkinImplement::SetData(const Ref<UEModelCompData>& record) {
    UEModelImplement::SetData(record);
    if (const Ref<UESkinData> skin = GetData<UESkinData>()) {
        SkinPathName = skin->SkinPath();
        SkinType = skin->GetSkinType();
    }
}

bool UEModelSkinImplement::LoadModelPart(const EntityLoadListener& listener) {
    UEModelImplement::LoadModelPart(listener);
    // An empty path may pass in the editor, because `GetSkinPathName` can still take one from the
    // record.
    if (!SkinPathName.empty() || RUDavadoRoot::IsEditor()) {
        mPathName = GetSkinPathName(SkinPathName);
        return Load();
    }
    State = LOADING_FAILED;
    UELogMan::LogError(fmt::format("skin LoadModelPart error name: {} entity: {} gameobjname: {}", SkinPathName,
                                   EntityPath(), EntityObjectName()));
    SendLoadType(UEMODEL_TYPE::SKIN_LOAD, "");
    return false;
}

bool UEModelSkinImplement::OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) {
    const Ref<Template> source = As<Template>(asset);
    // A failure here comes before `DestoryObject`, so the former skin's object and combine data
    // stay while `State` says failed. An asset of another kind is released at once, since nothing
    // will hold it.
    if (!source) {
        if (asset)
            ModelAssets::Release(name);
        State = LOADING_FAILED;
        SendLoadType(UEMODEL_TYPE::SKIN_LOAD, "");
        UELogMan::LogError(fmt::format("Load skin error : {} entity: {}", name, ModelPath()));
        return false;
    }
    // Has to run before the new values are set, as it resets `mCompObj` and `mTemplate` and
    // empties the combine data.
    DestoryObject();
    mLastPathName = name;
    mTemplate = source;
    mCompObj = source->Root();
    mCompObj->SetActive(false);
    // Binding is tried only if the part matches the skeleton. The method answers true even when
    // this fails: the asset was taken, and `State` tells how the binding went.
    State = IsCompMatchSkeleton() && BindToSkeleton() ? LOADING_SKIN_SUCCED : LOADING_FAILED;
    SendLoadType(UEMODEL_TYPE::SKIN_LOAD, "");
    return true;
}

void UEModelSkinImplement::SendLoadType(UEMODEL_TYPE type, const std::string& hangerName) {
    Report(type, hangerName, SkinType);
}

bool UEModelSkinImplement::IsLoaded() const {
    return State == LOADING_SKIN_SUCCED || State == LOADING_SUCCED;
}

void UEModelSkinImplement::DestoryObject() {
    ReleaseHeldAsset();
    mCompObj.Reset();
    mTemplate.Reset();
    // `Clear` leaves the material copies, and the next call only sets them aside, so a renderer
    // that still shows them keeps valid materials until the next merge.
    mSkinCombineData->Clear();
    mSkinCombineData->ClearInstanceMaterial();
}

void UEModelSkinImplement::OnResetClass() {
    UEModelImplement::OnResetClass();
    SkinPathName.clear();
    SkinType = SkinModelType::All;
    // A dye meant for the former skin must not reach the one that the part loads next.
    DyeingInfo.Reset();
}

bool UEModelSkinImplement::BindToSkeleton() {
    if (!UEModel || !UEModel->Skeleton() || !mCompObj)
        return false;
    const auto renderers = mCompObj->GetComponentsInChildren<SkinnedMeshRenderer>(true);
    if (renderers.empty()) {
        UELogMan::LogError(fmt::format("skin not found: {} entity: {}", mCompObj->Name(), ModelPath()));
        return false;
    }
    RendererBones bones;
    if (!BuildSkinBoneList(UEModel, mCompObj, renderers, bones)) {
        UELogMan::LogError(fmt::format("BuildSkinBoneList error: {} entity: {}", mPathName, ModelPath()));
        return false;
    }
    if (SkinType != SkinModelType::All)
        return SetSkinMapData(bones);
    // Only the first renderer is used for a whole-body skin, yet the bones of all were resolved
    // above, so one bad entry fails it too. After that success `bones` has an entry for each
    // renderer, which `At` relies on.
    RemoveNormalMap(renderers[0]);
    mSkinCombineData->SetCombineInfo(renderers[0], bones.At(renderers[0]), SkinType);
    return true;
}

// Turns the configured bone names into the model's transforms, one list for each renderer. After a
// false answer `bones` may be partly filled and must not be used.
bool UEModelSkinImplement::BuildSkinBoneList(const Ref<UEEntityModel>& model, const Handle<SceneObject>& skinobj,
                                             const List<Handle<SkinnedMeshRenderer>>& smrs,
                                             RendererBones& bones) const {
    const bool noSkeleton = !model || !model->Skeleton();
    if (noSkeleton || !skinobj || smrs.empty()) {
        UELogMan::LogMsg(fmt::format("BuildSkinBoneList model : {} skeleton: {} skinobj: {} smrs : {}",
                                     Text::ToString(!model), Text::ToString(noSkeleton), Text::ToString(!skinobj),
                                     Text::ToString(smrs.empty())));
        return false;
    }
    const Handle<UEModelSkinConfig> config = skinobj->GetComponentInChildren<UEModelSkinConfig>(true);
    if (!config) {
        UELogMan::LogMsg("BuildSkinBoneList get  UEModelSkinConfig error! path : " + model->GetModelPath());
        return false;
    }

    for (const Handle<SkinnedMeshRenderer>& renderer : smrs) {
        const auto names = GetBonesInConfig(*config, renderer->Name());
        if (!names) {
            UELogMan::LogError("bone not match to skin boneconfig is null in skin: " + skinobj->Name());
            return false;
        }
        // Creates the entry even if the names are empty, so a renderer without bones still counts
        // as bound.
        BoneList& list = bones[renderer];
        for (const std::string& name : *names) {
            // Names keep their order and repeated names keep their places, because the mesh refers
            // to bones by index.
            list.Add(model->GetSkeletonTransform(name));
            if (!list.back()) {
                UELogMan::LogError(
                    fmt::format("bone not found in skeleton : {} entity: {}", name, model->GetModelPath()));
                return false;
            }
        }
    }
    return true;
}

std::optional<List<std::string>> UEModelSkinImplement::GetBonesInConfig(const UEModelSkinConfig& config,
                                                                        const std::string& rendername) const {
    const UESkinBone* entry = config.GetBoneInfo(rendername);
    // No entry is a failure for the caller, but an entry with an empty list is not, hence the
    // optional.
    if (!entry)
        return std::nullopt;
    return entry->BoneList;
}

bool UEModelSkinImplement::SetSkinMapData(const RendererBones& bones) {
    bool allTaken = true;
    // Goes on after a failure, so a false answer can leave the pieces of the other renderers in
    // the combine data.
    for (const auto& [renderer, list] : bones)
        allTaken &= SetSkinData(renderer, list);
    return allTaken;
}

bool UEModelSkinImplement::SetSkinData(const Handle<SkinnedMeshRenderer>& renderer, const BoneList& bones) {
    if (!renderer || !renderer->mesh)
        return false;
    // Done on the template's materials before a merge clones them, so that the copies come without
    // the map too.
    RemoveNormalMap(renderer);

    // Slots and bones go by position in the merged mesh, so one too many or too few would shift every later piece.
    const Ref<Mesh> mesh = renderer->mesh;
    // A copy, so the template's own list keeps its length. With 3 sub-meshes, 2 materials gain an
    // empty slot and 4 lose the last.
    List<Ref<Material>> slots = renderer->materials;
    slots.resize(mesh->SubMeshCount());
    BoneList posedBones = bones;
    posedBones.resize(mesh->BindPoses().size());

    mSkinCombineData->SetMaterials(slots, SkinType);
    // The bones are added again for each sub-mesh, since each becomes a piece of its own. A mesh
    // with 2 sub-meshes and 30 bind poses adds 60 bones, the second piece's starting 30 after the
    // first's.
    for (int subMesh = 0; subMesh < mesh->SubMeshCount(); ++subMesh)
        mSkinCombineData->SetCombineInfo({.mesh = mesh, .subMesh = subMesh}, posedBones);
    return true;
}

void UEModelSkinImplement::RemoveNormalMap(const Handle<SkinnedMeshRenderer>& renderer) const {
    for (const Ref<Material>& material : renderer->materials)
        UESkinCombineData::RemoveNormalMap(material);
}

bool UEModelSkinImplement::IsMaterialReady() const {
    // Loading alone is not enough: the copies are made by the first merge after it.
    return IsLoaded() && mSkinCombineData->IsMaterialReady;
}

bool UEModelSkinImplement::FashionDyeing(const Ref<FashionDyeingInfo>& info) {
    if (IsMaterialReady())
        return Dyeing(info);
    // Replaces a dye that waits already, and null cancels it. The answer is true although nothing
    // is tinted yet.
    DyeingInfo = info;
    return true;
}

bool UEModelSkinImplement::Dyeing(const Ref<FashionDyeingInfo>& info) {
    const Ref<FashionDyeingInfo> request = info ? info : DyeingInfo;
    // The waiting dye is dropped even when `info` was given, so an older request cannot overwrite
    // a newer one later. With neither, the answer is false.
    DyeingInfo.Reset();
    return request && mSkinCombineData->FashionDyeing(*request);
}

const List<Ref<Material>>& UEModelSkinImplement::GetIntanceMaterials() const {
    return mSkinCombineData->InstanceMaterials;
}

} // namespace RUDavado
