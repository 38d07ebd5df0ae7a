/*
 * Moves an attachment to another hang point of the model when an action item fires. Two events are
 * needed, the item's trigger and the call of `ChangeHanger` on the current action, and
 * `HangAction` makes the move at whichever comes second. The subclasses only choose how the
 * attachment follows and, for the surrounding one, the point on the carrier.
 */
#include "action/items/HangActions.h"

#include "action/UELogicActionBar.h"
#include "core/UELogMan.h"
#include "files/KeyedTransfer.h"
#include "host/reflect/Type.h"
#include "model/UEEntityModel.h"

namespace RUDavado {
namespace {

std::string ClassNameOf(const Ref<Object>& object) {
    return object ? object->GetType().name : "";
}

} // namespace

void HangItemData::TransferFields(KeyedTransfer& io) {
    io("AttachName", AttachName);
    io("AttachedNode", AttachedNode);
    io("AttachNode", AttachNode);
}

void UEActionStartOprationData::OnResetClass() {
    *this = {};
}

bool UEActionStartOprationData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionStartOprationData>(source);
}

void UEActionAttachHomingData::OnResetClass() {
    *this = {};
}

bool UEActionAttachHomingData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionAttachHomingData>(source);
}

// The fresh object comes from the constructor, so `AttachedNode` returns to "HH_FuKong004" and not
// to the base's default.
void UEActionAttachSurroundData::OnResetClass() {
    *this = {};
}

bool UEActionAttachSurroundData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionAttachSurroundData>(source);
}

bool HangAction::BeginAction() {
    UEActionBase::BeginAction();
    if (mCanChangeHanger)
        ChangeAttacherHangPoint();
    return true;
}

// The permission ends with the play; the next one has to be made current again before it moves
// anything.
void HangAction::OnStop() {
    UEActionBase::OnStop();
    mCanChangeHanger = false;
}

void HangAction::ChangeHanger() {
    mCanChangeHanger = !mTriggered;
    if (mTriggered)
        ChangeAttacherHangPoint();
}

bool HangAction::Hang(ATTACH_FOLLOW_TYPE follow, const char* carrierPoint) {
    const auto item = GetData<HangItemData>();
    const Ref<UEEntityModel> model = Entity() ? ActionBar->OwnerModel() : nullptr;
    if (!item || !model)
        return false;
    // Two calls, so that the item's own point is passed without a copy.
    if (carrierPoint)
        model->ChangeAttacherHangPoint(item->AttachName, carrierPoint, item->AttachNode, follow);
    else
        model->ChangeAttacherHangPoint(item->AttachName, item->AttachedNode, item->AttachNode, follow);
    return true;
}

// Only stores the time and does no more, even when the play starts beyond the item's trigger.
void UEStartOprationAction::SetLocalTime(float localtime) {
    LocalTime = localtime;
}

void UEStartOprationAction::ChangeAttacherHangPoint() {
    // A missing entity is passed over in silence; a missing item or model is logged. The other two
    // actions ignore the answer of `Hang`.
    if (Entity() && !Hang(ATTACH_FOLLOW_TYPE::NONE)) {
        UELogMan::LogError("ChangeAttacherHangPoint error: model: " + ClassNameOf(ActionBar->Owner()) +
                           " data: " + ClassNameOf(ActionData));
    }
}

void UEAttachHomingAction::ChangeAttacherHangPoint() {
    Hang(ATTACH_FOLLOW_TYPE::FLOAT);
}

void UEAttachSurroundAction::ChangeAttacherHangPoint() {
    Hang(ATTACH_FOLLOW_TYPE::SURROUND, "CC_Stand");
}

} // namespace RUDavado
