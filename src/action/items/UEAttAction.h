#pragma once

#include "action/UEActionBase.h"

namespace RUDavado {

struct UEAttackActionParam;

/// An item that starts an attack presentation against the target of the play request.
class UEActionAttackActionData : public UEActionData {
public:
    UEActionAttackActionData() : UEActionData(UEActionDataType::AttackAction) {}

    /// The asset.
    std::string AttackActionName;
    /// It hits where the target stood when the action began.
    bool UsingBeginTargetPos = false;
    /// It plays in the editor only.
    bool UsingInEditor = false;

    bool CanPlayAtt() const;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;
};

/// The presentation outlives the action.
class UEAttAction : public UEActionBase {
public:
    bool BeginAction() override;
    void PreLoad(LOADPRIORITY priority, ASSET_STAY_TYPE staytype) override;

private:
    UEAttackActionParam MakeRequest(const UEActionAttackActionData& item) const;
};

} // namespace RUDavado
