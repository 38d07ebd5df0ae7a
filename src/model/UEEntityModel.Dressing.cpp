// Changing the skins and attachments of an assembled model.

#include "model/UEEntityModel.h"
#include "action/UELogicActionBarMan.h"
#include "core/UELogMan.h"
#include "entity/ElementEffectInfo.h"
#include "entity/UEEntity.h"
#include "model/data/PartRecords.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/part/UEModelSkinImplement.h"
#include "model/skin/FashionDyeingInfo.h"

namespace RUDavado {
namespace {

constexpr char kNoSkeleton[] = "Skeleton is null!";
constexpr char kNothingToHang[] = "attcher entity is null!";

void LogRefusedHanger(const std::string& hanger, const std::string& reason) {
    UELogMan::LogMsg(fmt::format("Add attacher error of name: {}, {}", hanger, reason));
}

void LogMissingName(const std::string& hanger, const std::string& hh, const std::string& cc) {
    UELogMan::LogMsg(fmt::format("Add attach error of attachname: {} hhbind: {} ccbind: {}", hanger, hh, cc));
}

List<Ref<UEAttachData>> AttachRecordsOf(const UEModelData& data) {
    List<Ref<UEAttachData>> records;
    for (int i = 0; i < data.GetDataCount(); ++i) {
        if (const Ref<UEAttachData> record = data.GetCompDataByIndex<UEAttachData>(i))
            records.Add(record);
    }
    return records;
}

} // namespace

// Loads a skin piece into the part of its type, which is made here if there is none. An empty path
// removes that part instead, even before the skeleton is loaded. False does not always mean an
// error: asking for the path already set loads nothing and answers false too.
bool UEEntityModel::SetModelSkin(const std::string& skinpathname, SkinModelType type) {
    if (skinpathname.empty())
        return RemoveSkin(type);
    if (!IsSkeletonLoaded()) {
        UELogMan::LogMsg(fmt::format("Add skin error of name: {} Skeleton is null !", skinpathname));
        return false;
    }
    Ref<UEModelSkinImplement> skin = GetSkinImplementByType(type);
    if (!skin) {
        skin = As<UEModelSkinImplement>(AddPart(UEMODEL_TYPE::SKIN, nullptr));
        skin->SkinType = type;
    } else if (skin->SkinPathName == skinpathname) {
        return false;
    }
    skin->SkinPathName = skinpathname;
    return LoadPart(*skin);
}

// An empty SkinPath must stop here, since SetModelSkin would take it as a request to remove the
// skin.
bool UEEntityModel::SetDefaultSkin(SkinModelType type) {
    if (SkinPath.empty()) {
        UELogMan::LogError("SetDefaultSkin error skinpath is null of skin : " + mModelName);
        return false;
    }
    return SetModelSkin(SkinPath, type);
}

bool UEEntityModel::RemoveSkin(SkinModelType type) {
    const Ref<UEModelSkinImplement> skin = GetSkinImplementByType(type);
    if (!skin)
        return false;
    // The entity's material changes and the skeleton's skin renderer are dealt with while the part
    // still exists; the part goes last.
    if (const Ref<UEEntity> entity = Entity())
        entity->StopAllMaterialChanges();
    if (mSkeleton)
        mSkeleton->RemoveSkinRenderer();
    RemovePart(skin);
    return true;
}

bool UEEntityModel::FashionDyeing(const Ref<FashionDyeingInfo>& info) {
    const Ref<UEModelSkinImplement> skin = info ? GetSkinImplementByType(info->SkinType) : nullptr;
    return skin && skin->FashionDyeing(info);
}

bool UEEntityModel::CanAttach(const std::string& hanger) const {
    if (!IsSkeletonLoaded())
        LogRefusedHanger(hanger, kNoSkeleton);
    return IsSkeletonLoaded();
}

// The name is set at once because later lookups find the part by HangerName. Callers look the
// hanger up first, which keeps them from adding a second part for it.
Ref<UEModelAttachImplement> UEEntityModel::AddAttachPart(const std::string& hanger) {
    const auto attachment = As<UEModelAttachImplement>(AddPart(UEMODEL_TYPE::ATTACH, nullptr));
    attachment->HangerName = hanger;
    return attachment;
}

// Hangs the object from a file on a hanger, reusing the part that has this name. The hang points
// may be empty here, unlike in AddObjectAttacher.
bool UEEntityModel::EquipAttacher(const std::string& hanger, const std::string& file, const std::string& hh,
                                  const std::string& cc) {
    if (!CanAttach(hanger))
        return false;
    if (file.empty()) {
        LogRefusedHanger(hanger, "attcher file is null! path: " + GetModelPath());
        return false;
    }
    Ref<UEModelAttachImplement> attachment = GetAttachImplementByHangerName(hanger);
    if (!attachment)
        attachment = AddAttachPart(hanger);
    attachment->ParentHangPoint = hh;
    attachment->ChildHangPoint = cc;
    if (attachment->IsTheSameHanger(hanger, hh, cc, file, attachment->FollowType))
        return false;
    attachment->ClearCallBack();
    attachment->PathName(file);
    return LoadPart(*attachment);
}

// Hangs an entity that already exists, so the part is attached to the skeleton directly and no
// file is loaded.
bool UEEntityModel::AddEntityAttacher(const std::string& hanger, const Ref<UEEntity>& entity, const std::string& hh,
                                      const std::string& cc) {
    if (!CanAttach(hanger))
        return false;
    if (!entity) {
        LogRefusedHanger(hanger, kNothingToHang);
        return false;
    }
    if (hanger.empty() || hh.empty() || cc.empty()) {
        LogMissingName(hanger, hh, cc);
        return false;
    }
    Ref<UEModelAttachImplement> attachment = GetAttachImplementByHangerName(hanger);
    if (!attachment)
        attachment = AddAttachPart(hanger);
    else if (attachment->IsTheSameEntityAttach(hh, cc, entity))
        return false;
    attachment->ParentHangPoint = hh;
    attachment->ChildHangPoint = cc;
    attachment->ChildEntity(entity);
    return attachment->AttachToSkeleton(true);
}

// Stricter than EquipAttacher: a hanger already in use is refused rather than given another file,
// and both hang points must be named. A missing file and an empty one are treated alike.
bool UEEntityModel::AddObjectAttacher(const std::string& hanger, const std::optional<std::string>& file,
                                      const std::string& hh, const std::string& cc) {
    if (!CanAttach(hanger))
        return false;
    if (!file || file->empty()) {
        LogRefusedHanger(hanger, kNothingToHang);
        return false;
    }
    if (GetAttachImplementByHangerName(hanger)) {
        UELogMan::LogMsg(fmt::format("Add attacher error, hanger name: {} conflict!", hanger));
        return false;
    }
    if (hh.empty() || cc.empty()) {
        LogMissingName(hanger, hh, cc);
        return false;
    }
    return EquipAttacher(hanger, *file, hh, cc);
}

// The part itself stays in the list under its name, so AddEntityAttacher can fill the same hanger
// again. True also comes back when no such hanger exists; false means there is no skeleton.
bool UEEntityModel::DettachEntityHanger(const std::string& hanger) {
    if (!mSkeleton) {
        LogRefusedHanger(hanger, kNoSkeleton);
        return false;
    }
    if (const Ref<UEModelAttachImplement> attachment = GetAttachImplementByHangerName(hanger)) {
        // Taken off the skeleton first, while the part still knows its child.
        attachment->RemoveFromSkeleton();
        attachment->ChildEntity(nullptr);
    }
    return true;
}

void UEEntityModel::ChangeAttacherHangPoint(const std::string& hanger, const std::string& newhh,
                                            const std::string& newcc, ATTACH_FOLLOW_TYPE type) {
    const Ref<UEModelAttachImplement> attachment = GetAttachImplementByHangerName(hanger);
    // The part's own path is passed in, so the file cannot count as a difference. The comparison
    // has to come before the new hang points are stored.
    if (!attachment || attachment->IsTheSameHanger(hanger, newhh, newcc, attachment->PathName(), type))
        return;
    attachment->ParentHangPoint = newhh;
    attachment->ChildHangPoint = newcc;
    attachment->ChangeAttacherHangPoint(type);
}

void UEEntityModel::RemoveAttacher(const std::string& hanger) {
    RemoveAttachImplementByHangerName(hanger);
}

void UEEntityModel::RemoveAttachImplementByHangerName(const std::string& name) {
    RemovePart(GetAttachImplementByHangerName(name));
}

bool UEEntityModel::SetDefaultAttacher() {
    if (!mData)
        return false;
    bool equipped = true;
    // The &= does not cut the loop short. With three records whose second is already in place, the
    // first and third are still equipped and the answer is false.
    for (const Ref<UEAttachData>& record : AttachRecordsOf(*mData))
        equipped &= EquipAttacher(record->HangerName, record->Name(), record->ParentHangPoint, record->ChildHangPoint);
    return equipped;
}

void UEEntityModel::RemoveDefaultAttacher() {
    if (!mData)
        return;
    // Removal goes by hanger name, so a hanger that has since been given another file is emptied
    // as well.
    for (const Ref<UEAttachData>& record : AttachRecordsOf(*mData))
        RemoveAttacher(record->HangerName);
}

// Takes over the skins and attachments of the other model. Own attachments on hangers it lacks go
// first; own skins of types it lacks stay. One refused or unchanged part makes the answer false,
// yet the rest are still copied.
bool UEEntityModel::CopyModel(const Ref<UEEntityModel>& model) {
    if (!model)
        return false;
    DeletUnNecessaryAttachImplement(*model);
    bool copied = true;
    for (const Ref<UEModelImplement>& part : List(model->mListImplement)) {
        if (const Ref<UEModelSkinImplement> skin = As<UEModelSkinImplement>(part))
            copied &= SetModelSkin(skin->PathName(), skin->SkinType);
        else if (const Ref<UEModelAttachImplement> other = As<UEModelAttachImplement>(part))
            copied &=
                EquipAttacher(other->HangerName, other->PathName(), other->ParentHangPoint, other->ChildHangPoint);
    }
    return copied;
}

// Taking from the end of a copy lets RemovePart change mListImplement during the walk. With four
// parts, indexes 3, 2 and 1 are looked at, and index 0 stays.
void UEEntityModel::DeletUnNecessaryAttachImplement(const UEEntityModel& model) {
    // The first part is the skeleton.
    for (PartList remaining = mListImplement; remaining.Count() > 1;) {
        const auto attachment = As<UEModelAttachImplement>(remaining.TakeLast());
        if (attachment && !model.GetAttachImplementByHangerName(attachment->HangerName))
            RemovePart(attachment);
    }
}

bool UEEntityModel::ApplyElementInfo(ElementEffectInfo& info) {
    // An info that is not dirty skips the lookup and answers false.
    const auto attachment = info.Dirty ? GetAttachImplementByHangerName(info.HangerName) : nullptr;
    return attachment && attachment->ApplyElementInfo(info);
}

void UEEntityModel::OnWeaponGameObjectLoaded() {
    if (const Ref<UEEntity> entity = Entity())
        entity->OnWeaponGameObjectLoaded();
}

// The carried object may be null: the element info is removed even then, and just the holding of
// effects is skipped.
void UEEntityModel::OnCompDestroyObject(const Handle<SceneObject>& carried) {
    const Ref<UEEntity> entity = Entity();
    if (!entity)
        return;
    entity->RemoveElementInfo();
    // The other effects on it are placed again on the weapon that follows.
    if (carried)
        entity->HoldEffectsFrom(carried->GetTransform());
}

void UEEntityModel::DoChangeHanger() {
    if (ActionBarMan)
        ActionBarMan->DoChangeHanger();
}

} // namespace RUDavado
