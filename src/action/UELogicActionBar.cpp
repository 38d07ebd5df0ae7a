/*
 * Runs one play of an action as a clock that drives a list of runtime actions. `SetParam` and
 * `SetActionData` bind the request, the entity and the record; `Start` works out the length and
 * the starting point, and `Update` then advances the clock until the life runs out or something
 * stops it. An action may stop or restart the bar while it is being visited, so `Start` and
 * `Update` leave the play's state alone once `ForEachAction` answers false. Editor mode builds the
 * runtime actions anew on each binding, while otherwise those that still fit are kept.
 */
#include "action/UELogicActionBar.h"

#include "action/UEActionDef.h"
#include "action/UELogicActionBarMan.h"
#include "action/items/UEAnimationAction.h"
#include "client/RUDavadoRoot.h"
#include "core/UEEntityPool.h"
#include "core/UEMathUtil.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/UEActorEntity.h"
#include "host/animation/AnimationClip.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"

namespace RUDavado {
namespace {

/// A longer frame is a stall, and counts as an ordinary one.
constexpr float kLongestFrameSeconds = 0.5f;
constexpr float kOrdinaryFrameSeconds = 0.033f;
constexpr float kSecondsPerMillisecond = 0.001f;

// A null entity gives null, so callers need a single test for both the entity and its component.
template <class Component>
Ref<Component> ComponentOf(const Ref<UEEntity>& entity) {
    return entity ? entity->GetComponent<Component>() : nullptr;
}

} // namespace

UELogicActionBar::UELogicActionBar() {
    // Until `SetParam` the request asks for nothing, not even for the defaults.
    mParam.speedRatio = 0;
    mParam.targetPos = {};
    mParam.showeffect = false;
    mParam.soundplaydistance = 0;
    mParam.hitlimittime = 0;
}

// A null model leaves the entity null, and `Update` then does nothing. The speed taken here holds
// unless `Start` derives another from `playTatalTime`.
void UELogicActionBar::SetParam(const UEActionParam& param, const Ref<UEEntityModel>& model) {
    mParam = param;
    Owner(model);
    mEntity = model ? model->Entity() : nullptr;
    mSpeedRatio = param.speedRatio;
}

// A null record is refused before anything changes, so the earlier binding stays.
bool UELogicActionBar::SetActionData(const Ref<UEEntityActionData>& record, bool create) {
    if (!record)
        return false;
    mEnable = true;
    // Keeps `Update` idle until `Start` has set the clock for the new record.
    mLifeOver = true;
    mActData = record;
    if (RUDavadoRoot::IsEditor()) {
        mActData->ActionBar = this;
        while (!mListComponent.empty())
            TakeItemAt(mListComponent.Count() - 1);
        for (const Ref<UEActionData>& item : mActData->LstData)
            AddRuntimeAction(UEActionBase::CreateActionBase(item->ActionType()), item);
    } else {
        RebindRuntimeActions();
    }
    return true;
}

// A null action is dropped, so the list may hold fewer entries than the record has items. The link
// to the bar is set before `SetData`, which can therefore already reach it.
void UELogicActionBar::AddRuntimeAction(const Ref<UEActionBase>& action, const Ref<UEActionData>& item) {
    if (!action)
        return;
    action->ActionBar = this;
    action->SetData(item);
    mListComponent.Add(action);
}

// Works in two passes. The first gives the data again to actions that already play an item of the
// record, and adds one for each item that has none; the second hands back those whose
// `IsNewActionData` is not set.
void UELogicActionBar::RebindRuntimeActions() {
    for (const Ref<UEActionData>& item : mActData->LstData) {
        if (const Ref<UEActionBase> action = GetActionBaseByType(item))
            action->SetData(item);
        else
            AddRuntimeAction(UEMonoHelperUtil::GetActionBaseClass(item->ActionType()), item);
    }
    // Runs from the end, because taking an entry out shifts those behind it.
    for (int i = mListComponent.Count() - 1; i >= 0; --i) {
        if (!mListComponent[i]->IsNewActionData)
            UEMonoHelperUtil::AddActionBaseClass(TakeItemAt(i));
    }
}

Ref<UEActionBase> UELogicActionBar::TakeItemAt(int index) {
    Ref<UEActionBase> item = mListComponent.TakeAt(index);
    // `ForEachAction` visits through a plain reference, so the item must outlive its visit even
    // after the list lets go of it. Code that removes entries some other way has to report them
    // here too, as `OnDestroy` does.
    mItemsHeld.Removed(item);
    return item;
}

void UELogicActionBar::Start() {
    if (!mActData)
        return;
    // Raised before anything else, so that a walk left over from the previous play ends instead of
    // going on into this one.
    ++mPlayNumber;
    RecordPosition();
    ActionLifeCycleTime = UEActionDef::FixCorrectTime(mActData->LiftTime);
    ActionLifeCycleTimeOnMove = mActData->LiftTimeOnMove;
    // A fraction of 0.25 in a 2 second action starts the clock at 0.5.
    mLocalTime = mParam.cliptimeInNormalize * ActionLifeCycleTime;
    // Fits the whole length into the requested milliseconds: 2 seconds in 1000 ms gives a ratio of
    // 2 / (1000 * 0.001) = 2. A length of zero is left out, as it would give a ratio of 0, at
    // which `Update` stands still.
    if (mParam.playTatalTime > 0 && !UEMathUtil::FloatEqual(ActionLifeCycleTime, 0))
        mSpeedRatio = ActionLifeCycleTime / (mParam.playTatalTime * kSecondsPerMillisecond);

    const bool started = ForEachAction([this](UEActionBase& action) {
        action.Start();
        action.SetLocalTime(mLocalTime);
        action.CheckTrigger();
    });
    // An action stopped the bar or started it anew during the walk, and that call has already
    // settled `mLifeOver`. Going on would bring a stopped play back to life.
    if (!started)
        return;
    mLifeOver = false;
    if (const Ref<UEEntityModel> model = OwnerModel(); model && model->ActionBarMan)
        model->ActionBarMan->OnActionChanged();
}

// Takes the positions once, so later movement of caster or target does not change them. With the
// id 0, or a target that is not found, `BeginTargetPos` keeps its earlier value.
void UELogicActionBar::RecordPosition() {
    if (mEntity)
        BeginCastPos = mEntity->Position();
    const Ref<UEEntityPool> pool = RUDavadoRoot::Root() ? RUDavadoRoot::EntityPool() : nullptr;
    if (mParam.targetentityid == 0 || !pool)
        return;
    if (const Ref<UEEntity> target = pool->GetEntityByEntityID(mParam.targetentityid))
        BeginTargetPos = target->Position();
}

void UELogicActionBar::Update(float deltime) {
    if (!mEntity || !mEntity->IsLoaded() || !mActData || mLifeOver || !mEnable || mSpeedRatio <= 0)
        return;
    // At speed 2, a frame of 0.6 seconds counts as 0.033 and adds 0.066, while one of exactly 0.5
    // still counts in full and adds 1.
    mLocalTime += (deltime > kLongestFrameSeconds ? kOrdinaryFrameSeconds : deltime) * mSpeedRatio;
    // The surplus carries over into the next cycle: with a cycle of 1 second, a clock at 1.02 goes
    // back to 0.02. The actions are visited only after this, so they see the wrapped time.
    const bool wrapped = IsLoop() && mLocalTime >= ActionLifeCycleTime;
    if (wrapped)
        mLocalTime -= ActionLifeCycleTime;

    const bool stillPlaying = ForEachAction([&](UEActionBase& action) {
        action.LocalTime = mLocalTime;
        if (wrapped)
            action.LoopTrigger();
        action.Update();
    });
    // After a walk that was cut short, the clock and `mLifeOver` belong to whatever call ended it.
    if (!stillPlaying || !HasRunOut())
        return;
    // Outside the editor the play is only marked as over. The channel sees the mark after this
    // call and resets the bar, which is what stops the runtime actions.
    if (RUDavadoRoot::IsEditor())
        StopAction();
    else
        mLifeOver = true;
}

// The steps must run in order, since each reads memory that the one before it asked for: step 1
// reads fields of the bar, and step 2 reads the storage of the list. They are hints only and
// change no state.
void UELogicActionBar::PrefetchTick(int step) const {
    switch (step) {
    case 0: UEEntity::PrefetchLines(this, sizeof(UELogicActionBar)); break;
    case 1:
        __builtin_prefetch(mListComponent.data());
        __builtin_prefetch(mEntity.Identity());
        break;
    case 2:
        for (const Ref<UEActionBase>& action : mListComponent)
            UEEntity::PrefetchLines(action.GetStored(), sizeof(UEActionBase));
        break;
    default: break;
    }
}

// A looping action, or one whose length is not above zero, does not end by itself and needs a
// stop.
bool UELogicActionBar::HasRunOut() const {
    if (IsLoop() || ActionLifeCycleTime <= 0)
        return false;
    if (mLocalTime >= ActionLifeCycleTime)
        return true;
    const Ref<UEEntityModel> model = OwnerModel();
    // Movement can cut the action short. With a length of 2 and a move limit of 1.2, a clock at
    // 1.5 goes on while the model stands and ends once it moves.
    return mLocalTime >= ActionLifeCycleTimeOnMove && model && model->IsMoveActionRun();
}

// Another action is admitted at once. The same one has to wait for the end of this play unless it
// asks for a restart, and a restart caused by a hit also depends on the kind of entity.
bool UELogicActionBar::CanPlayAction(const UEActionParam& param) const {
    if (RUDavadoRoot::IsEditor() || !IsActionBar(param.actNameHashCode))
        return true;
    if (!param.restart)
        return mLifeOver;
    return !param.playhitattack || AcceptsHitRestart(param.hitlimittime);
}

bool UELogicActionBar::AcceptsHitRestart(float hitlimittime) const {
    if (!mEntity)
        return false;
    switch (static_cast<ENTITY_TYPE>(mEntity->EntityType)) {
    case ENTITY_TYPE::BOSS_MONSTER: return mLifeOver;
    // With a limit of 0.3, a hit at 0.2 into the cycle does not restart the action, while one at
    // 0.35 does. The limit is that of the new request, not of the one playing.
    case ENTITY_TYPE::MONSTER: return GetActionLocalTime() >= hitlimittime;
    default: return true;
    }
}

// An unchanged speed succeeds without telling the actions. A bar that is over only stores the
// value, which the next `SetParam` replaces.
bool UELogicActionBar::ResetSpeed(float speed) {
    if (!mActData)
        return false;
    if (UEMathUtil::FloatEqual(speed, mSpeedRatio))
        return true;
    mSpeedRatio = speed;
    bool allAgreed = true;
    // `&=` does not short-circuit, so one action that refuses does not keep the later ones from
    // hearing the new speed.
    if (!mLifeOver)
        ForEachAction([&](UEActionBase& action) { allAgreed &= action.OnResetSpeed(speed); });
    return allAgreed;
}

void UELogicActionBar::StopActionBase() {
    // Must come before the walk: one already under way then ends, while the walk below picks up
    // the new number and can run through.
    ++mPlayNumber;
    ForEachAction([](UEActionBase& action) { action.OnStop(); });
}

void UELogicActionBar::StopAction() {
    StopActionBase();
    mLifeOver = true;
}

// Leaves `mLifeOver` and the runtime actions alone, which lets the channel use it on a bar that
// never started.
void UELogicActionBar::ClearData() {
    ActionLifeCycleTime = 0;
    ActionLifeCycleTimeOnMove = 0;
    BeginCastPos = {};
    BeginTargetPos = {};
    mLocalTime = 0;
    mSpeedRatio = 1;
}

void UELogicActionBar::Reset() {
    // Comes before the clearing, so that `OnStop` still finds the clock and the positions of the
    // play.
    StopAction();
    ClearData();
}

// Raising the number ends a walk under way, and the list is emptied before the loop, so a call
// made from inside it finds no items.
void UELogicActionBar::OnDestroy() {
    ++mPlayNumber;
    // Their last stop reads the bar and the entity, so those links go afterwards.
    for (const Ref<UEActionBase>& action : std::exchange(mListComponent, {})) {
        mItemsHeld.Removed(action);
        UEMonoHelperUtil::AddActionBaseClass(action);
    }
    ClearData();
    mActData.Reset();
    mEntity.Reset();
    UEBaseComponent::OnDestroy();
}

Ref<UEEntityModel> UELogicActionBar::OwnerModel() const {
    return As<UEEntityModel>(Owner());
}

UEACTIONLAYER UELogicActionBar::ActionLayer() const {
    return mActData ? mActData->ActionLayer() : UEACTIONLAYER::NONE;
}

bool UELogicActionBar::IsActionBar(uint32_t hash) const {
    return mActData && mActData->IsActionName(hash);
}

LOADPRIORITY UELogicActionBar::GetPriority() const {
    return mActData ? mActData->GetPriority() : LOADPRIORITY::LOW;
}

bool UELogicActionBar::IsLoop() const {
    return mActData && mActData->IsLoop;
}

// Without a record this answers true, unlike the other yes-or-no queries on the record.
bool UELogicActionBar::IsBranch(int branch) const {
    return !mActData || mActData->IsBranch(branch);
}

// With a cycle of 2 seconds, a clock at 2.5 gives 0.5. The test for zero avoids the NaN that
// `fmod` returns for a zero divisor.
float UELogicActionBar::GetActionLocalTime() const {
    return ActionLifeCycleTime == 0 ? 0 : std::fmod(mLocalTime, ActionLifeCycleTime);
}

// Not folded into the cycle. The channel keeps this value when another action is to continue this
// one.
float UELogicActionBar::GetActionLocalTimePercent() const {
    return ActionLifeCycleTime == 0 ? 0 : mLocalTime / ActionLifeCycleTime;
}

Ref<UEActionBase> UELogicActionBar::GetActionBaseByType(const Ref<UEActionData>& item) const {
    for (const Ref<UEActionBase>& action : mListComponent) {
        if (action->ActionData == item)
            return action;
    }
    return nullptr;
}

Ref<UEActionData> UELogicActionBar::GetActionData(int index) const {
    return mActData ? mActData->GetActionData(index) : nullptr;
}

int UELogicActionBar::GetDataCount() const {
    return mActData ? mActData->GetDataCount() : 0;
}

float UELogicActionBar::GetMoveLeftTime() const {
    const auto animator = ComponentOf<UEEntityAnimator>(mEntity);
    return animator ? animator->GetMoveLeftTime() : 0;
}

UEAnimatorLayer UELogicActionBar::GetHighestLayer() const {
    return mActData ? mActData->GetHighestLayer(As<UEActorEntity>(mEntity)) : UEAnimatorLayer::None;
}

// Walks the list without the protection of `ForEachAction`, so an action's `HasMissing` must not
// change the list.
bool UELogicActionBar::HasMissing() const {
    return std::any_of(mListComponent.begin(), mListComponent.end(),
                       [](const Ref<UEActionBase>& action) { return action->HasMissing(); });
}

void UELogicActionBar::ChangeHanger() {
    ForEachAction([](UEActionBase& action) { action.ChangeHanger(); });
}

bool UELogicActionBar::CheckAnim() {
    bool anyPlayed = false;
    ForEachAction([&](UEActionBase& action) {
        // Other kinds of action are passed over. `|=` still calls each animation after one has
        // played.
        if (auto* animation = dynamic_cast<UEAnimationAction*>(&action))
            anyPlayed |= animation->SynchronousMotion();
    });
    return anyPlayed;
}

void UELogicActionBar::SetDirty() {
    ForEachAction([](UEActionBase& action) { action.SetDirty(); });
}

void UELogicActionBar::PlayActionAtEnd() {
    ForEachAction([](UEActionBase& action) { action.OnStopPlayAction(); });
}

void UELogicActionBar::StopAnim(uint32_t clipnamehash) {
    if (const auto animator = ComponentOf<UEEntityAnimator>(mEntity))
        animator->StopActionAnimation(clipnamehash);
}

bool UELogicActionBar::SetActionLocalTime(float time) {
    if (!RUDavadoRoot::IsEditor() || mLifeOver)
        return false;
    // Without this the next `Update` would move the clock on from the chosen time.
    SetEnable(false);
    mLocalTime = time;
    ForEachAction([time](UEActionBase& action) { action.SetActionLocalTime(time); });
    return true;
}

void UELogicActionBar::SetEnable() {
    if (RUDavadoRoot::IsEditor())
        SetEnable(!mEnable);
}

// Changes the record, not the current play: `Start` copies the length, so the new one counts from
// the next start.
void UELogicActionBar::SetLifeTimeByAnimName(float time) {
    if (RUDavadoRoot::IsEditor() && mActData && time > 0)
        mActData->LiftTime = time;
}

Ref<UEEntityActionData> UELogicActionBar::RequireRecord() {
    if (!mActData) {
        mActData = New<UEEntityActionData>();
        mActData->InitClass(this);
    }
    return mActData;
}

bool UELogicActionBar::CloneData(const UELogicActionBar& source) {
    // The data is copied into this bar's own record, so the two bars do not share one.
    const Ref<UEEntityActionData> record = RequireRecord();
    if (source.mActData)
        record->CloneData(*source.mActData);
    return SetActionData(record, true);
}

Ref<UEEntityActionData> UELogicActionBar::AddAction(const Ref<UEActionData>& item) {
    const Ref<UEEntityActionData> record = RequireRecord();
    const Ref<UEActionData> added =
        item ? item : UEMonoHelperUtil::GetActionDataClass(UEActionDataType::AnimationQueue);
    added->InitClass(record);
    record->AddActionData(added);
    // Binds again so that the new item gets a runtime action, which also marks the bar as over
    // until its next start.
    SetActionData(record, true);
    return record;
}

void UELogicActionBar::DelActionData(int index) {
    if (mActData && mActData->LstData.HasIndex(index))
        mActData->DelData(index);
    if (mListComponent.HasIndex(index))
        UEMonoHelperUtil::AddActionBaseClass(TakeItemAt(index));
    else
        UELogMan::LogError(fmt::format("DelActionData error: {}", index));
}

bool UELogicActionBar::Save(const Ref<UEBinaryFile>& file) {
    return mActData && mActData->Save(file);
}

float UELogicActionBar::GetAnimTimeByAnimName(const std::string& name) const {
    const Ref<AnimationClip> clip = UEEntityActionData::FindClip(OwnerModel(), name);
    return clip ? clip->Length() : 0;
}

bool UELogicActionBar::IsAnimLoopOfAnimName(const std::string& name) const {
    const Ref<AnimationClip> clip = UEEntityActionData::FindClip(OwnerModel(), name);
    return clip && clip->Wrap() == WrapMode::Loop;
}

bool UELogicActionBar::SetAnimLoopByAnimName(const std::string& name, WrapMode mode) {
    // The mode is set on the clip itself, so it also holds for other users of the same clip
    // object.
    if (const Ref<AnimationClip> clip = UEEntityActionData::FindClip(OwnerModel(), name))
        clip->Wrap(mode);
    return false;
}

std::optional<List<std::string>> UELogicActionBar::GetAnimationClipPathNameList() const {
    const auto model = ComponentOf<UEEntityModel>(mEntity);
    return model ? model->GetAnimationClipPathNameList() : std::nullopt;
}

std::optional<List<std::string>> UELogicActionBar::GetAnimationClipNameList() const {
    const auto model = ComponentOf<UEEntityModel>(mEntity);
    return model ? model->GetAnimationClipList() : std::nullopt;
}

} // namespace RUDavado
