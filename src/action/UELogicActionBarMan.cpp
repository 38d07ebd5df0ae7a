/*
 * Plays a model's named actions. A request is resolved by hash to an action record, the record's
 * layer picks a channel, and the channel supplies the bar that is played or queued. Channels are
 * made on first use and marked in `mOpenSlots`, which most walks follow to skip empty slots.
 * `Update` ticks the channels, then looks for a new current action if `ActionChanged` was raised.
 * `SetData` has to come before any request by name or hash, since without a list each lookup fails
 * with a logged error.
 */
#include "action/UELogicActionBarMan.h"

#include "action/UEActionDef.h"
#include "action/UEActionManData.h"
#include "action/items/UEAnimationAction.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "model/UEEntityModel.h"

namespace RUDavado {

// A null list is refused before anything is touched, so the former list and its editor bars stay
// in use.
bool UELogicActionBarMan::SetData(const Ref<UEActionManData>& man) {
    if (!man)
        return false;
    ActionManData = man;
    // Cleared before the loop, so that bars bound to actions of the former list do not stay beside
    // the new ones.
    mEditorBars.Clear();
    for (const Ref<UEEntityActionData>& action : man->ActionList)
        BindEditorBar(action);
    return true;
}

// A pause skips the whole tick, the check of `ActionChanged` included: a flag raised meanwhile
// waits for the first tick after the pause.
void UELogicActionBarMan::Update(float deltime) {
    if (Pause)
        return;
    // `ForEachChannel` holds the player only for its walk. The flag and `OnActionChanged` are used
    // after it, when a script may have released the last other reference.
    const Ref<UELogicActionBarMan> held = this;
    ForEachChannel([deltime](UELogicActionBarChannel& channel) { channel.Update(deltime); });
    // The flag is cleared before the call, so a change raised inside `OnActionChanged` is kept for
    // the next tick. Several endings in one tick lead to one search.
    if (std::exchange(ActionChanged, false))
        OnActionChanged();
}

void UELogicActionBarMan::PrefetchFields(const UELogicActionBarMan* player) {
    if (!player)
        return;
    // What the editor keeps follows the slots, and no tick reads it.
    const char* begin = reinterpret_cast<const char*>(player);
    // The range ends just past `mMoveChannel` and so depends on the order of declaration: a field
    // that the tick reads must stand before `mEditorBars` to be covered.
    UEEntity::PrefetchLines(begin, reinterpret_cast<const char*>(&player->mMoveChannel + 1) - begin);
}

// Later steps read `ActiveAct` out of the channels that step 0 asked for, so the steps must run in
// order. A bar counts its own steps from 0: step 1 here is step 0 there.
void UELogicActionBarMan::PrefetchTick(int step) const {
    for (int slot = NextOpenSlot(0); slot < kSlotCount; slot = NextOpenSlot(slot + 1)) {
        // Used without a null test, because `RequireChannel` sets a slot's bit only after it has
        // filled the slot.
        const auto* channel = static_cast<const UELogicActionBarChannel*>(mActionChannelArray[slot].GetStored());
        if (step == 0)
            UEEntity::PrefetchLines(channel, sizeof(UELogicActionBarChannel));
        else if (const auto* bar = static_cast<const UELogicActionBar*>(channel->ActiveAct.GetStored()))
            bar->PrefetchTick(step - 1);
    }
}

void UELogicActionBarMan::OnEntityLoaded(UEEntityMessageParam param) {
    if (param.LoadType == UEMODEL_TYPE::ENTITY)
        StartCacheAction();
}

void UELogicActionBarMan::StartCacheAction() {
    ForEachChannel([](UELogicActionBarChannel& channel) { channel.StartCacheAction(); });
}

// The reference to itself is needed because `CurActiveAct` is still written after the walk, and
// stopping a channel may let go of the player.
void UELogicActionBarMan::OnReset() {
    const Ref<UELogicActionBarMan> held = this;
    ForEachChannel([](UELogicActionBarChannel& channel) { channel.OnReset(0); });
    CurActiveAct.Reset();
}

// The action list goes first, so an action requested by name while the channels shut down no
// longer resolves. The slots and their bits are left alone, and the same channels serve the next
// model data.
void UELogicActionBarMan::Destroy() {
    ActionManData.Reset();
    CurActiveAct.Reset();
    mEditorBars.Clear();
    ForEachChannel([](UELogicActionBarChannel& channel) { channel.OnDestroy(); });
}

// `Parent` is dropped only after `Destroy`, so that the model can still be reached while the
// channels let go of their bars. Clearing `ActionChanged` at this point also discards a change
// raised by that shutdown.
void UELogicActionBarMan::OnResetClass() {
    Destroy();
    ActionChanged = false;
    Parent.Reset();
    Pause = false;
}

bool UELogicActionBarMan::IsMoveActionRun() const {
    return mMoveChannel && mMoveChannel->ActiveAct;
}

void UELogicActionBarMan::DoChangeHanger() {
    if (CurActiveAct)
        CurActiveAct->ChangeHanger();
}

void UELogicActionBarMan::CheckAnimation() {
    if (CurActiveAct)
        CurActiveAct->CheckAnim();
}

// If the special hash is set but not in the list, the plain one decides: with special 7 missing
// and plain 5 present, action 5 is played.
Ref<UEEntityActionData> UELogicActionBarMan::ResolveAction(const UEActionParam& param) const {
    if (param.specactNameHashCode != 0) {
        if (Ref<UEEntityActionData> special = GetActionInListByHashCode(param.specactNameHashCode))
            return special;
    }
    return GetActionInListByHashCode(param.actNameHashCode);
}

// Only looks, and makes no channel. An index of 0 or below counts as no channel, the same limit as
// in `RequireChannel`, so slot 0 stays empty.
Ref<UELogicActionBarChannel> UELogicActionBarMan::FindChannel(UEACTIONLAYER layer) const {
    const int slot = UEActionDef::GetIndexOfActionLayer(layer);
    return slot > 0 ? mActionChannelArray[slot] : nullptr;
}

Ref<UELogicActionBarChannel> UELogicActionBarMan::RequireChannel(UEACTIONLAYER layer) {
    const int slot = UEActionDef::GetIndexOfActionLayer(layer);
    if (slot <= 0)
        return nullptr;
    Ref<UELogicActionBarChannel>& channel = mActionChannelArray[slot];
    if (!channel) {
        channel = New<UELogicActionBarChannel>(layer, this);
        // Slot 3 sets 1 << 3 = 8, and `NextOpenSlot` counts the three zero bits to get back to 3.
        // Without the bit, `Update` and the stop calls would pass over the channel. The 16 bits
        // leave room for the 14 slots.
        mOpenSlots |= uint16_t(1u << slot);
    }
    // A shortcut for `IsMoveActionRun` and `MoveLeftTime`. It is null until the move layer is
    // first asked for, and both allow for that.
    if (layer == UEACTIONLAYER::MOVE_LAYER)
        mMoveChannel = channel;
    return channel;
}

Ref<UELogicActionBar> UELogicActionBarMan::PrepareBar(UELogicActionBarChannel& channel, const UEActionParam& param,
                                                      const Ref<UEEntityActionData>& action) {
    // The key is the hash of the resolved action, not that of the request, since a special variant
    // has its own.
    const Ref<UELogicActionBar> bar = channel.GetActionBar(param, Parent, action->ActionNameHashCode());
    bar->SetActionData(action, true);
    return bar;
}

// Either hash is enough. The channel is asked before a bar is prepared, so a refused request takes
// no bar.
bool UELogicActionBarMan::PlayAction(const UEActionParam& param) {
    if (param.actNameHashCode == 0 && param.specactNameHashCode == 0)
        return false;
    const Ref<UEEntityActionData> action = ResolveAction(param);
    // An unknown action never gets to `RequireChannel`, so a wrong name opens no channel. A
    // request that the channel refuses does leave it open.
    const Ref<UELogicActionBarChannel> channel = action ? RequireChannel(action->ActionLayer()) : nullptr;
    if (!channel || !channel->CanPlayAction(param))
        return false;
    return PlayChannelAction(channel, PrepareBar(*channel, param, action), param.restart);
}

bool UELogicActionBarMan::QueueAction(const UEActionParam& param) {
    if (param.actNameHashCode == 0)
        return false;
    const Ref<UEEntityActionData> action = ResolveAction(param);
    if (!action) {
        const Ref<UEEntity> entity = Parent ? Parent->Entity() : nullptr;
        // Without a model or entity the line is still logged, with an empty path and guid 0.
        UELogMan::LogMsg(fmt::format("QueueAction no action of name: {} entity:{} guid:{}", param.actName,
                                     entity ? entity->PathName() : "", entity ? entity->GUID() : 0));
        return false;
    }
    const Ref<UELogicActionBarChannel> channel = RequireChannel(action->ActionLayer());
    // The channel is asked about the plain hash even if the bar will carry the special variant,
    // which is why a request without the plain hash is turned away at the top.
    if (!channel || !channel->CanAddToQueueAction(param.actNameHashCode))
        return false;
    const Ref<UELogicActionBar> bar = PrepareBar(*channel, param, action);
    if (QueueChannelAction(channel, bar))
        return true;
    // The bar was already taken from the channel, so it is handed back rather than dropped.
    channel->KeepSpareBar(bar);
    return false;
}

bool UELogicActionBarMan::PlayChannelAction(const Ref<UELogicActionBarChannel>& channel,
                                            const Ref<UELogicActionBar>& bar, bool restart) {
    return channel && channel->PlayAction(bar, restart);
}

bool UELogicActionBarMan::QueueChannelAction(const Ref<UELogicActionBarChannel>& channel,
                                             const Ref<UELogicActionBar>& bar) {
    return channel && channel->QueueAction(bar);
}

Ref<UELogicActionBar> UELogicActionBarMan::GetAction(uint32_t actnamehashcode) const {
    return ActiveBar(actnamehashcode);
}

// A bar may still be its channel's active one after its life has run out. `GetAction` then returns
// it, while this answers false.
bool UELogicActionBarMan::IsActionPlaying(uint32_t actnamehashcode) const {
    const UELogicActionBar* bar = ActiveBar(actnamehashcode);
    return bar && !bar->LifeOver();
}

// The pointer holds no reference and is good only while the channel keeps the bar active. Take a
// `Ref`, as `GetAction` does, before calling anything that may change channels. If several
// channels play the action, the lowest slot wins.
UELogicActionBar* UELogicActionBarMan::ActiveBar(uint32_t actnamehashcode) const {
    if (actnamehashcode == 0)
        return nullptr;
    for (int slot = NextOpenSlot(0); slot < kSlotCount; slot = NextOpenSlot(slot + 1)) {
        const Ref<UELogicActionBarChannel>& channel = mActionChannelArray[slot];
        if (channel && channel->IsActionPlaying(actnamehashcode))
            return channel->ActiveAct.Get();
    }
    return nullptr;
}

// The action is not looked up, so every open channel gets the hash, and stopping works without an
// action list too.
bool UELogicActionBarMan::StopActionByName(uint32_t actnamehashcode) {
    ForEachChannel([actnamehashcode](UELogicActionBarChannel& channel) { channel.StopAction(actnamehashcode); });
    return true;
}

void UELogicActionBarMan::StopChannelAction(UEACTIONLAYER layer, bool onlyStopLoopAction) {
    // `FindChannel` rather than `RequireChannel`: stopping a layer that has never played should
    // not open a channel for it.
    const Ref<UELogicActionBarChannel> channel = FindChannel(layer);
    if (!channel)
        return;
    if (onlyStopLoopAction)
        channel->StopAllLoopAction();
    else
        channel->StopAllAction();
}

void UELogicActionBarMan::StopAllChannelAction() {
    ForEachChannel([](UELogicActionBarChannel& channel) { channel.StopAllAction(); });
}

void UELogicActionBarMan::StopChannelExceptDeath() {
    ForEachChannel([](UELogicActionBarChannel& channel) {
        if (channel.Layer != UEACTIONLAYER::DEATH_LAYER)
            channel.StopAllAction();
    });
}

void UELogicActionBarMan::PlayActionOnLoad() {
    if (!ActionManData)
        return;
    // Walks a copy, because `PlayAction` can lead to a script that gives the model back, and the
    // original list could be let go or changed during the walk.
    for (const Ref<UEEntityActionData>& action : List(ActionManData->ActionList)) {
        for (int i = 0; i < action->GetDataCount(); ++i) {
            const Ref<UEActionAnimationData> animation = As<UEActionAnimationData>(action->GetActionData(i));
            if (!animation || !animation->isOpenAtEnd)
                continue;
            UEActionParam request(action->ActName());
            request.actNameHashCode = action->ActionNameHashCode();
            // A normalized time runs from 0 to 1, so 1 puts the clip at its end.
            request.cliptimeInNormalize = 1;
            PlayAction(request);
        }
    }
}

bool UELogicActionBarMan::PreLoadData(const std::string& actionname, LOAD_ASYNC loadtype) {
    return ActionManData && ActionManData->PreLoadData(actionname, loadtype);
}

bool UELogicActionBarMan::PreLoadByBranch(int branch, LOADPRIORITY priority, ASSET_STAY_TYPE staytype) {
    return true;
}

float UELogicActionBarMan::MoveLeftTime() const {
    return IsMoveActionRun() ? mMoveChannel->ActiveAct->GetMoveLeftTime() : 0;
}

float UELogicActionBarMan::LoopActionClipTime(const std::string& actName) const {
    const Ref<UEEntityActionData> action = GetActionByName(actName);
    if (!action || !action->IsLoop || action->ActionLayer() == UEACTIONLAYER::DEATH_LAYER)
        return 0;
    const Ref<UEActionAnimationData> animation = action->GetActionData<UEActionAnimationData>();
    return animation ? animation->AnimTime : 0;
}

// Bars are compared, not action names. While the same bar stays on top, attachments are not placed
// again.
void UELogicActionBarMan::OnActionChanged() {
    const Ref<UELogicActionBar> top = GetCurActiveChannelAction();
    if (top == CurActiveAct)
        return;
    // Must be set before the two calls, as both act on `CurActiveAct`. When nothing plays it
    // becomes null, and they do nothing.
    CurActiveAct = top;
    DoChangeHanger();
    CheckAnimation();
}

bool UELogicActionBarMan::IsEntityLoaded() const {
    const Ref<UEEntity> entity = Parent ? Parent->Entity() : nullptr;
    return entity && entity->IsLoaded();
}

// The highest layer wins, and within a layer the bar with the smaller local time, that is the one
// less far along. For layers 2, 5, 5 at times 0.1, 1.2, 0.3 the result is the third. On a full tie
// the lower slot stays. Null when no channel has an active bar.
Ref<UELogicActionBar> UELogicActionBarMan::GetCurActiveChannelAction() const {
    Ref<UELogicActionBar> top;
    for (const Ref<UELogicActionBarChannel>& channel : mActionChannelArray) {
        if (!channel || !channel->ActiveAct)
            continue;
        const UELogicActionBar& bar = *channel->ActiveAct;
        if (!top || bar.ActionLayer() > top->ActionLayer() ||
            (bar.ActionLayer() == top->ActionLayer() && bar.LocalTime() < top->LocalTime()))
            top = channel->ActiveAct;
    }
    return top;
}

float UELogicActionBarMan::GetActionLocalTime() const {
    return CurActiveAct ? CurActiveAct->GetActionLocalTime() : 0;
}

std::string UELogicActionBarMan::ModelPath() const {
    return Parent ? Parent->GetModelPath() : "";
}

// The error is logged only for a missing list, as before `SetData` or after `Destroy`. For a hash
// that the list does not hold, the list's own answer is passed on without a message here.
Ref<UEEntityActionData> UELogicActionBarMan::GetActionInListByHashCode(uint32_t hashcode) const {
    if (ActionManData)
        return ActionManData->GetActionInListByHashCode(hashcode);
    UELogMan::LogError(fmt::format("GetActionInList error: {} entity: {}", hashcode, ModelPath()));
    return nullptr;
}

Ref<UEEntityActionData> UELogicActionBarMan::GetActionByName(const std::string& name) const {
    if (ActionManData)
        return ActionManData->GetActionByName(name);
    UELogMan::LogError(fmt::format("GetActionByName error: {} entity: {}", name, ModelPath()));
    return nullptr;
}

Ref<UEEntityActionData> UELogicActionBarMan::GetActionInListByIndex(int index) const {
    return ActionManData ? ActionManData->GetActionInListByIndex(index) : nullptr;
}

} // namespace RUDavado
