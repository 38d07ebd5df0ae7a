#pragma once

// The small records of a model data file. That of the animations is `UEAnimationData`.

#include "model/data/UEModelCompData.h"

namespace RUDavado {

/// Its name is the skeleton's template.
class UESkeletonData : public UEModelCompData {
public:
    UESkeletonData() : UEModelCompData(UEMODEL_TYPE::SKELETON) {}
};

/// Base of the records that take any name.
class UncheckedNameRecord : public UEModelCompData {
public:
    using UEModelCompData::Name;
    using UEModelCompData::UEModelCompData;

    void Name(const std::string& name) override { mName = name; }
};

class UESkinData : public UncheckedNameRecord {
public:
    UESkinData();

    /// The skin's template.
    const std::string& SkinPath() const { return mSkinPath; }
    void SkinPath(const std::string& path) { mSkinPath = path; }
    SkinModelType GetSkinType() const { return mSkinType; }
    /// By the member's name. Setting any other text throws.
    std::string SkinType() const;
    void SkinType(const std::string& name);

    void Transfer(KeyedTransfer& io) override;
    bool CloneData(const UEModelCompData& other) override;
    void ReleaseData() override;

private:
    SkinModelType mSkinType = SkinModelType::All;
    std::string mSkinPath;
};

/// Its name is the attachment's template or model data file.
class UEAttachData : public UEModelCompData {
public:
    UEAttachData();

    std::string HangerName;
    /// On the carrier.
    std::string ParentHangPoint;
    /// On the attachment.
    std::string ChildHangPoint;

    void Transfer(KeyedTransfer& io) override;
    bool CloneData(const UEModelCompData& other) override;
    void ReleaseData() override;
};

class UENodeData : public UncheckedNameRecord {
public:
    UENodeData() : UncheckedNameRecord(UEMODEL_TYPE::NODE) {}

    /// The name of the extra hang point.
    std::string NodeName;

    void Transfer(KeyedTransfer& io) override;
    bool CloneData(const UEModelCompData& other) override;
    void ReleaseData() override;
};

class UEDynCovData : public UncheckedNameRecord {
public:
    UEDynCovData() : UncheckedNameRecord(UEMODEL_TYPE::DYNCOV) {}

    /// The asset of the collision shell.
    std::string DynCovName;

    void Transfer(KeyedTransfer& io) override;
    bool CloneData(const UEModelCompData& other) override;
    void ReleaseData() override;
};

} // namespace RUDavado
