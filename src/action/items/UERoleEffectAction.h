#pragma once

#include "action/items/EffectItem.h"
#include "host/math/Quaternion.h"
#include "model/ModelTypes.h"

namespace RUDavado {

/// An item that plays an effect at a hang point of the character.
class UEActionRoleEffectData : public EffectItemData {
public:
    UEActionRoleEffectData() : EffectItemData(UEActionDataType::ActorEffect) {}

    std::string BindPoint = "default";
    /// The attachment on which the point is looked for when the skeleton lacks it.
    std::string BindAttachHangerName = "default";
    /// Otherwise the effect outlives the action, and ends by itself.
    bool DestroyByAction = true;
    /// Otherwise the effect stays where it started.
    bool AttachToActor = true;
    bool FollowScale = true;
    // In the frame of the hang point.
    Vector3 LocalPosition;
    Quaternion LocalRotation;
    /// The attachment from whose mesh the effect emits.
    std::string SubRelativeAttacher;
    /// It starts on a hidden character too.
    bool CanPlayWithInactive = false;
    // For editing tools, and not stored.
    std::string PosRotDesc;
    std::string RelativeModelDesc;

    /// The part from whose mesh the effect emits, instead of sitting at the hang point.
    UEMODEL_TYPE RelativeModelTypeEnum() const { return mRelativeModelType; }
    /// By the member's name. Setting no text changes nothing, and any other text throws.
    std::string RelativeModelType() const;
    void RelativeModelType(const std::string& name);
    Vector3 LocalRotationEuler() const { return LocalRotation.EulerAngles(); }
    void LocalRotationEuler(const Vector3& degrees) { LocalRotation = Quaternion::Euler(degrees); }

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;

private:
    UEMODEL_TYPE mRelativeModelType = UEMODEL_TYPE::NONE;
};

class UERoleEffectAction : public EffectItemAction {
public:
    bool BeginAction() override;
    /// Ends the effect, or lets it play on in place.
    void OnStop() override;
    bool CanPlay() override;

private:
    // These answer the effect's handle.
    uint32_t StartOnActor(const UEActionRoleEffectData& item);
    uint32_t StartInScene(const UEActionRoleEffectData& item);
};

} // namespace RUDavado
