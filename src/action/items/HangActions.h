#pragma once

#include "action/UEActionBase.h"
#include "model/ModelTypes.h"

namespace RUDavado {

/// Base of the three items that move an attachment to other hang points. It stays there when the action stops.
class HangItemData : public UEActionData {
public:
    /// The attachment's hanger.
    std::string AttachName = "RightHand";
    /// The point on the carrier.
    std::string AttachedNode = "HH_RightHandWeapon";
    /// The point on the attachment.
    std::string AttachNode = "CC_Weapon";

protected:
    explicit HangItemData(UEActionDataType type) : UEActionData(type) {}

    void TransferFields(KeyedTransfer& io) override;
};

/// Hangs it firmly.
class UEActionStartOprationData : public HangItemData {
public:
    UEActionStartOprationData() : HangItemData(UEActionDataType::StartOpration) {}

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;
};

/// Lets it float at the point.
class UEActionAttachHomingData : public HangItemData {
public:
    UEActionAttachHomingData() : HangItemData(UEActionDataType::AttachHoming) {}

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;
};

/// Lets it circle the character. Its `AttachedNode` is stored, but not used.
class UEActionAttachSurroundData : public HangItemData {
public:
    UEActionAttachSurroundData() : HangItemData(UEActionDataType::AttachSurround) { AttachedNode = "HH_FuKong004"; }

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;
};

/// Base of their runtime actions. Only the model's current action moves attachments, so the move is made at the
/// trigger time or when the action becomes the current one, whichever is later, and again for a new attachment.
class HangAction : public UEActionBase {
public:
    bool BeginAction() override;
    void OnStop() override;
    void ChangeHanger() override;
    virtual void ChangeAttacherHangPoint() = 0;

protected:
    /// False when the item or the model is missing. Without `carrierPoint`, the item's is used.
    bool Hang(ATTACH_FOLLOW_TYPE follow, const char* carrierPoint = nullptr);

private:
    bool mCanChangeHanger = false;
};

/// Unlike the other two, it also fires when the action starts past its time.
class UEStartOprationAction : public HangAction {
public:
    void SetLocalTime(float localtime) override;
    void ChangeAttacherHangPoint() override;
};

class UEAttachHomingAction : public HangAction {
public:
    void ChangeAttacherHangPoint() override;
};

class UEAttachSurroundAction : public HangAction {
public:
    void ChangeAttacherHangPoint() override;
};

} // namespace RUDavado
