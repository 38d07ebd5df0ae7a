#pragma once

#include "action/UEActionBase.h"

namespace RUDavado {

/// An item that plays an action on an attached actor, or stops one of its layers.
class UEActionEntityAttachActionData : public UEActionData {
public:
    UEActionEntityAttachActionData() : UEActionData(UEActionDataType::EntityAttachAction) {}

    /// The attachment's hanger.
    std::string AttachName = "RightHand";
    /// True plays `LogicBar`, and false stops `Layer`. Only the one that is used is stored.
    bool PlayOrStop = true;
    uint32_t LogicBarHashCode = 0;

    /// The action's name.
    const std::string& LogicBar() const { return mLogicBar; }
    /// Also sets the hash.
    void LogicBar(const std::string& name);
    UEACTIONLAYER GetLayer() const { return mLayer; }
    /// By the member's name. Any other text is ignored.
    std::string Layer() const;
    void Layer(const std::string& name);

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;

private:
    std::string mLogicBar;
    UEACTIONLAYER mLayer = UEACTIONLAYER::NONE;
};

/// What it starts outlives the carrier's action.
class UEEntityAttachActionAction : public UEActionBase {
public:
    bool BeginAction() override;
    /// Also while the carrier is hidden.
    bool CanPlay() override;
};

} // namespace RUDavado
