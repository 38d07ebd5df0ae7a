#pragma once

#include "action/UEActionBase.h"

namespace RUDavado {

class UEEntityModel;

/// An item that hides parts of the character for a while.
class UEActionHideData : public UEActionData {
public:
    UEActionHideData() : UEActionData(UEActionDataType::Visible) {}

    /// Seconds on the action's clock, like the trigger time.
    float EndTime = 1;
    bool HideSelf = true;
    bool HideAttach = true;
    /// Hides the name above the head, and nothing else.
    bool HideNameBind = false;
    /// Everything shows again at the end time, or when the action stops.
    bool Recover = true;

    void OnResetClass() override;
    bool CloneData(const UEActionData& source) override;

protected:
    void TransferFields(KeyedTransfer& io) override;
};

class UEHideAction : public UEActionBase {
public:
    /// It hides on a character that is hidden itself too.
    bool BeginAction() override;
    void Update() override;
    void OnStop() override;

    /// That of the entity, when it is an actor.
    Ref<UEEntityModel> GetModel() const;
    /// Shows the body, the attachments and the name, whichever were hidden. Once for each begin.
    void Recover();

private:
    float mEndTime = 0;
    bool mHasRecover = true;
};

} // namespace RUDavado
