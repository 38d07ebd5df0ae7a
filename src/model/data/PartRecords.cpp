/*
 * Transfers, copies and resets the part records of a model. Each `Transfer` handles reading and
 * writing with the same calls, so both directions share one order of fields. The overrides run the
 * base class first and then treat their own fields.
 */
#include "model/data/PartRecords.h"

#include "files/KeyedTransfer.h"
#include "host/reflect/EnumNames.h"

namespace RUDavado {
namespace {

constexpr uint32_t kAttachReserveVersion = 13;

} // namespace

UESkinData::UESkinData() : UncheckedNameRecord(UEMODEL_TYPE::SKIN) {
    CanMulity(true);
}

std::string UESkinData::SkinType() const {
    return EnumName(mSkinType);
}

void UESkinData::SkinType(const std::string& name) {
    mSkinType = ParseEnum<SkinModelType>(name);
}

void UESkinData::Transfer(KeyedTransfer& io) {
    UEModelCompData::Transfer(io);
    // The type travels as its name. On writing, parsing it back gives the same value, so one path
    // serves both directions.
    std::string type = SkinType();
    io("mSkinType", type);
    SkinType(type);
    // After a binary read the path also replaces the name that the base read. A text read keeps
    // the two apart.
    io("mSkinPath", mSkinPath);
    if (io.IsReading() && !io.IsText())
        mName = mSkinPath;
}

// A record of another type still passes on its base fields, and the answer is true all the same.
bool UESkinData::CloneData(const UEModelCompData& other) {
    UEModelCompData::CloneData(other);
    if (const auto* skin = dynamic_cast<const UESkinData*>(&other)) {
        mSkinType = skin->mSkinType;
        mSkinPath = skin->mSkinPath;
    }
    return true;
}

void UESkinData::ReleaseData() {
    UEModelCompData::ReleaseData();
    mSkinType = SkinModelType::All;
    mSkinPath.clear();
}

UEAttachData::UEAttachData() : UEModelCompData(UEMODEL_TYPE::ATTACH) {
    CanMulity(true);
}

void UEAttachData::Transfer(KeyedTransfer& io) {
    UEModelCompData::Transfer(io);
    io("HangerName", HangerName);
    io("ParentHangPoint", ParentHangPoint);
    io("ChildHangPoint", ChildHangPoint);
    // Binary files from version 13 on carry one more number here, and version 12 has none. It is
    // read to step past it and then dropped, and it is written as 0.
    if (io.Since(kAttachReserveVersion) && !io.IsText()) {
        float reserved = 0;
        io("", reserved);
    }
}

// The base fields are copied before the type is checked, so false means that the three names below
// were left alone, not that nothing changed.
bool UEAttachData::CloneData(const UEModelCompData& other) {
    UEModelCompData::CloneData(other);
    const auto* attachment = dynamic_cast<const UEAttachData*>(&other);
    if (!attachment)
        return false;
    HangerName = attachment->HangerName;
    ParentHangPoint = attachment->ParentHangPoint;
    ChildHangPoint = attachment->ChildHangPoint;
    return true;
}

void UEAttachData::ReleaseData() {
    UEModelCompData::ReleaseData();
    HangerName.clear();
    ParentHangPoint.clear();
    ChildHangPoint.clear();
}

void UENodeData::Transfer(KeyedTransfer& io) {
    UEModelCompData::Transfer(io);
    io("NodeName", NodeName);
}

// Unlike attachments, a node accepts a record of another type: it takes the base fields, keeps its
// `NodeName` and answers true.
bool UENodeData::CloneData(const UEModelCompData& other) {
    UEModelCompData::CloneData(other);
    if (const auto* node = dynamic_cast<const UENodeData*>(&other))
        NodeName = node->NodeName;
    return true;
}

void UENodeData::ReleaseData() {
    UEModelCompData::ReleaseData();
    NodeName.clear();
}

void UEDynCovData::Transfer(KeyedTransfer& io) {
    UEModelCompData::Transfer(io);
    io("DynCovName", DynCovName);
}

// Answers false for a record of another type, with the base fields already copied and `DynCovName`
// unchanged.
bool UEDynCovData::CloneData(const UEModelCompData& other) {
    UEModelCompData::CloneData(other);
    const auto* convex = dynamic_cast<const UEDynCovData*>(&other);
    if (!convex)
        return false;
    DynCovName = convex->DynCovName;
    return true;
}

void UEDynCovData::ReleaseData() {
    UEModelCompData::ReleaseData();
    DynCovName.clear();
}

} // namespace RUDavado
