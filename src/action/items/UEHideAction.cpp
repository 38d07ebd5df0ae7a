/*
 * Hides a character's body, attachments or name when the action begins and shows them again once.
 * The recovery is reached from the update after the end time and from the stop, and a shared flag
 * lets only the first of them act.
 */
#include "action/items/UEHideAction.h"

#include "entity/UEActorEntity.h"
#include "files/KeyedTransfer.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/UEEntityModel.h"
#include "model/part/UEModelSkeleImplement.h"

namespace RUDavado {
namespace {

constexpr uint32_t kNameBindVersion = 28;

// A model without a skeleton or renderer is passed over.
void ShowBody(const UEEntityModel& model, bool shown) {
    if (model.Skeleton() && model.Skeleton()->SkeletonRender)
        model.Skeleton()->SkeletonRender->Enabled(shown);
}

} // namespace

void UEActionHideData::OnResetClass() {
    *this = {};
}

bool UEActionHideData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionHideData>(source);
}

void UEActionHideData::TransferFields(KeyedTransfer& io) {
    io("mEndTime", EndTime);
    io.ByteBool("mHideSelf", HideSelf);
    io.ByteBool("mHideAttach", HideAttach);
    if (io.Since(kNameBindVersion))
        io.ByteBool("mHideNameBind", HideNameBind);
    io.ByteBool("mRecover", Recover);
}

Ref<UEEntityModel> UEHideAction::GetModel() const {
    const Ref<UEActorEntity> actor = Actor();
    return actor ? actor->Model() : nullptr;
}

bool UEHideAction::BeginAction() {
    UEActionBase::BeginAction();
    const Ref<UEEntityModel> model = GetModel();
    const auto item = GetData<UEActionHideData>();
    if (!model || !item)
        return false;
    mEndTime = item->EndTime;
    // Arms Recover for this play.
    mHasRecover = false;
    Enable = false;
    if (item->HideNameBind) {
        model->SetNameBindVisible(false);
    } else {
        // Both states are set outright, so a false HideSelf shows a body that was hidden before.
        ShowBody(*model, !item->HideSelf);
        model->SetVisibleWithEntity(!item->HideAttach);
    }
    return true;
}

void UEHideAction::Update() {
    UEActionBase::Update();
    // The comparison is strict: with an end time of 1, everything is still hidden at exactly 1.
    if (LocalTime > mEndTime)
        Recover();
}

void UEHideAction::Recover() {
    // The flag is spent before the checks below, so an attempt without a model isn't repeated. It
    // starts as true, which makes a stop without a begin do nothing here.
    if (std::exchange(mHasRecover, true))
        return;
    const Ref<UEEntityModel> model = GetModel();
    const auto item = GetData<UEActionHideData>();
    if (!model || !item || !item->Recover)
        return;
    ShowBody(*model, true);
    model->SetVisibleWithEntity(true);
    model->SetNameBindVisible(true);
}

void UEHideAction::OnStop() {
    Recover();
    UEActionBase::OnStop();
}

} // namespace RUDavado
