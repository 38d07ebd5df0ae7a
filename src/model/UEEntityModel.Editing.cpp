// What editing tools do with a model.

#include "model/UEEntityModel.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "entity/UEActorEntity.h"
#include "model/animation/UEAnimationParam.h"
#include "model/part/UEModelAttachImplement.h"

namespace RUDavado {

// Loading by mModelName works because OnReset does not clear that name, as OnDestroy does.
void UEEntityModel::ApplyModel() {
    if (!RUDavadoRoot::IsEditor())
        return;
    OnReset();
    LoadModel(mModelName);
}

// Animations have no reload of their own here; the whole model is loaded again.
void UEEntityModel::ApplyAnim() {
    ApplyModel();
}

void UEEntityModel::ApplySkin() {
    ReloadPartsInEditor(UEMODEL_TYPE::SKIN);
}

void UEEntityModel::ApplyAttach() {
    ReloadPartsInEditor(UEMODEL_TYPE::ATTACH);
}

void UEEntityModel::ReloadPartsInEditor(UEMODEL_TYPE type) {
    if (!RUDavadoRoot::IsEditor())
        return;
    ForEachPart([&](UEModelImplement& part) {
        if (part.ModelType() == type)
            LoadPart(part);
    });
}

// Makes the data object at the first record, so a model without data can be built up from nothing.
// A refused record is null, and then no part is added either.
Ref<UEModelCompData> UEEntityModel::AddModelCompData(UEMODEL_TYPE type) {
    if (!mData) {
        mData = UEMonoHelperUtil::GetModelDataClass();
        mData->InitClass(this);
    }
    const Ref<UEModelCompData> record = mData->AddModelCompData(type);
    if (record)
        AddPart(type, record);
    return record;
}

Ref<UEModelCompData> UEEntityModel::GetModelCompDataByIndex(int index) const {
    return mData ? mData->GetCompDataByIndex<UEModelCompData>(index) : nullptr;
}

void UEEntityModel::DelModelCompData(int index) {
    if (!mData)
        return;
    // One index serves both the record and the part, so the two lists must run in the same order.
    // The record goes first; an index without a part is then logged.
    mData->DelData(index);
    if (mListImplement.HasIndex(index))
        RemovePart(mListImplement[index]);
    else
        UELogMan::LogError(fmt::format("DelActionData error: {}", index));
}

int UEEntityModel::GetModelDataCount() const {
    return mData ? mData->GetDataCount() : 0;
}

bool UEEntityModel::CanAddCompData(const Ref<UEModelCompData>& comp) const {
    return mData && mData->CanAddCompData(comp);
}

// False without data; otherwise the answer is that of the chosen save.
bool UEEntityModel::SaveData(const std::string& pathname, bool saveastext) const {
    if (!mData)
        return false;
    return saveastext ? mData->SaveModelByPathAsText(pathname) : mData->SaveModelByPath(pathname);
}

void UEEntityModel::PlayAnimByClipNameInEditor(const std::string& clipname) {
    const Ref<UEActorEntity> actor = ActorEntity();
    if (!RUDavadoRoot::IsEditor() || !actor)
        return;
    UEAnimationParam request(clipname);
    // The hash is taken from the same text as the name, so that both point to one clip.
    request.ClipPathNameHash = RUDavadoUtil::GetStringHashCode(clipname);
    actor->PlayActionAnimation(request);
}

void UEEntityModel::PlayChildEntityActionInEditor(const UEActionParam& param) {
    // Parts other than attachments fail the cast and are passed over.
    ForEachPart([&](UEModelImplement& part) {
        if (auto* attachment = dynamic_cast<UEModelAttachImplement*>(&part))
            attachment->PlayChildEntityActionInEditor(param);
    });
}

void UEEntityModel::UpdateAABBInEditor() {
    if (const Ref<UEEntity> entity = Entity())
        entity->SetGameObjectState();
}

} // namespace RUDavado
