/*
 * Gives the records of a model file their common behaviour: creation by part type, a checked asset
 * path, and loading and saving. The four load and save methods differ only in the transfer they
 * open; TransferIfOpen then calls the virtual Transfer, so a record class describes its layout
 * once. A second lookup leads from a class back to its part type.
 */
#include "model/data/UEModelCompData.h"

#include "files/KeyedTransfer.h"
#include "host/text/Strings.h"
#include "model/UEEntityModel.h"
#include "model/data/UEAnimationData.h"

namespace RUDavado {
namespace {

bool NamesSourceModel(const std::string& path) {
    // A match anywhere counts, so a folder named "Fbx" is enough.
    return Text::Contains(path, "Fbx") || Text::Contains(path, "fbx");
}

} // namespace

Ref<UEModelCompData> UEModelCompData::CreateModelCompData(UEMODEL_TYPE type) {
    // A new record class needs a case here, a row in GetTypeFlagByType and a place in the type
    // order of the model data.
    switch (type) {
    case UEMODEL_TYPE::SKELETON: return New<UESkeletonData>();
    case UEMODEL_TYPE::SKIN: return New<UESkinData>();
    case UEMODEL_TYPE::ATTACH: return New<UEAttachData>();
    case UEMODEL_TYPE::ANIMATION: return New<UEAnimationData>();
    case UEMODEL_TYPE::NODE: return New<UENodeData>();
    case UEMODEL_TYPE::DYNCOV: return New<UEDynCovData>();
    default: return nullptr;
    }
}

void UEModelCompData::Name(const std::string& name) {
    CheckName(name);
}

void UEModelCompData::CheckName(const std::string& name) {
    // With "a.prefab" held, "Fbx/a.fbx" is refused and "a.prefab" stays. If the held name is
    // itself a source path, the refusal clears it.
    if (!NamesSourceModel(name))
        mName = name;
    else if (NamesSourceModel(mName))
        mName.clear();
}

Ref<UEEntityModel> UEModelCompData::EditedModel() const {
    return ModelData ? ModelData->ModelImplement : nullptr;
}

bool UEModelCompData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return TransferIfOpen(KeyedTransfer::Reading(file, version));
}

bool UEModelCompData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    return TransferIfOpen(KeyedTransfer::Reading(file, version));
}

bool UEModelCompData::Save(const Ref<UEBinaryFile>& file) {
    return TransferIfOpen(KeyedTransfer::Writing(file));
}

bool UEModelCompData::SaveText(const Ref<UEEditTextFile>& file) {
    return TransferIfOpen(KeyedTransfer::Writing(file));
}

bool UEModelCompData::TransferIfOpen(KeyedTransfer io) {
    if (!io)
        return false;
    Transfer(io);
    return true;
}

void UEModelCompData::Transfer(KeyedTransfer& io) {
    // The local copy sends a name that was read through the virtual setter, and so through its
    // check.
    std::string name = mName;
    io("Name", name);
    Name(name);
    // Keeps a place in the layout: 0 is written and whatever is read is dropped. Without it the
    // fields after it would be read from the wrong position in a binary file.
    int32_t unused = 0;
    io("无用数据", unused);
}

bool UEModelCompData::CloneData(const UEModelCompData& other) {
    Name(other.Name());
    return true;
}

void UEModelCompData::ReleaseData() {
    mName.clear();
}

void UEModelCompData::OnResetClass() {
    // Being virtual, this also releases what a derived record holds. The part type stays, so the
    // record can be reused for the same type.
    ReleaseData();
    ModelData.Reset();
}

UEMODEL_TYPE UEModelTypeNameAttribute::GetTypeFlagByType(const Type* type) {
    const std::pair<const Type*, UEMODEL_TYPE> tags[] = {
        {TypeOf<UESkeletonData>(), UEMODEL_TYPE::SKELETON}, {TypeOf<UESkinData>(), UEMODEL_TYPE::SKIN},
        {TypeOf<UEAttachData>(), UEMODEL_TYPE::ATTACH},     {TypeOf<UEAnimationData>(), UEMODEL_TYPE::ANIMATION},
        {TypeOf<UENodeData>(), UEMODEL_TYPE::NODE},         {TypeOf<UEDynCovData>(), UEMODEL_TYPE::DYNCOV},
    };
    for (const auto& [tagged, flag] : tags) {
        // Types are compared exactly, so a class derived from a tagged one gets `NONE`, as does a
        // null object.
        if (tagged == type)
            return flag;
    }
    return UEMODEL_TYPE::NONE;
}

UEMODEL_TYPE UEModelTypeNameAttribute::GetTypeFlag(const Ref<Object>& object) {
    return GetTypeFlagByType(object ? &object->GetType() : nullptr);
}

} // namespace RUDavado
