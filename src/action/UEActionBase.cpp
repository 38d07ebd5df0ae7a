/*
 * Keeps the clock and the fired state of one timed item and decides when it begins. `Start` copies
 * the trigger time from the data, `SetLocalTime` sets where the pass begins, and each `Update`
 * compares the two through `CheckTrigger`. `LoopTrigger` arms the item for another pass, and
 * `OnStop` puts it back to the first. `Update` does not advance `LocalTime`, so that has to be
 * written before it runs.
 */
#include "action/UEActionBase.h"

#include "action/UELogicActionBar.h"
#include "action/items/ItemKinds.h"
#include "entity/UEActorEntity.h"

namespace RUDavado {

Ref<UEActionBase> UEActionBase::CreateActionBase(UEActionDataType type) {
    const ItemKind* kind = ItemKind::Find(type);
    if (!kind)
        return nullptr;
    const Ref<UEActionBase> action = kind->newAction();
    action->ActionType = type;
    return action;
}

Ref<UEEntity> UEActionBase::Entity() const {
    return ActionBar ? ActionBar->Entity() : nullptr;
}

Ref<UEActorEntity> UEActionBase::Actor() const {
    return As<UEActorEntity>(Entity());
}

bool UEActionBase::IsEntityLoaded() const {
    const Ref<UEEntity> entity = Entity();
    return entity && entity->IsLoaded();
}

bool UEActionBase::IsTypeAction(UEActionDataType type) const {
    return ActionData && ActionData->ActionType() == type;
}

void UEActionBase::CheckTrigger() {
    // The flag is set only once the time has come. It stays set even if `BeginAction` then
    // refuses, so an item whose entity is hidden at that moment is not tried again in this pass.
    if (LocalTime < PlayTriggerTime || std::exchange(mTriggered, true))
        return;
    if (mFirstTriggered)
        BeginAction();
    else
        LoopBeginAction();
}

void UEActionBase::SetData(const Ref<UEActionData>& data) {
    ActionData = data;
    IsNewActionData = true;
}

void UEActionBase::SetLocalTime(float localtime) {
    LocalTime = localtime;
    // With a trigger time of 0.5, starting at 0.8 skips the item, while starting at exactly 0.5
    // still lets it fire. The comparison uses the time that `Start` last stored.
    if (localtime > 0 && localtime > PlayTriggerTime) {
        mTriggered = true;
        mFirstTriggered = false;
    }
}

void UEActionBase::Start() {
    PlayTriggerTime = ActionData ? ActionData->TriggerTime : 0;
}

bool UEActionBase::OnResetSpeed(float speed) {
    return true;
}

bool UEActionBase::BeginAction() {
    if (!CanPlay())
        return false;
    Enable = true;
    return true;
}

void UEActionBase::OnStop() {
    mTriggered = false;
    mFirstTriggered = true;
    Enable = false;
    LocalTime = 0;
    IsNewActionData = false;
}

void UEActionBase::OnDestroy() {
    // Goes first, so that an override of `OnStop` still finds the data and the bar.
    OnStop();
    PlayTriggerTime = 0;
    ActionData.Reset();
    ActionBar.Reset();
}

void UEActionBase::OnStopPlayAction() {}

void UEActionBase::LoopTrigger() {
    mTriggered = false;
    mFirstTriggered = false;
}

bool UEActionBase::LoopBeginAction() {
    return true;
}

void UEActionBase::Update() {
    CheckTrigger();
}

void UEActionBase::SetActionLocalTime(float time) {
    LocalTime = time;
}

void UEActionBase::ChangeHanger() {}

void UEActionBase::PreLoad(LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {}

bool UEActionBase::CanPlay() {
    // The first test also rules out a null entity.
    return IsEntityLoaded() && Entity()->Visible();
}

bool UEActionBase::HasMissing() {
    return false;
}

void UEActionBase::SetDirty() {}

} // namespace RUDavado
