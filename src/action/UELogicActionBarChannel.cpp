/*
 * Moves bars between waiting, playing and idle for one action layer. A request takes a bar from
 * `GetActionBar`, and `PlayAction` starts it at once or parks it until the entity has loaded,
 * while `QueueAction` lines it up behind the active one. `Update` drives the active bar, retires
 * it when its life is over and starts the next in the queue. Stopping a bar may lead back into the
 * channel, so `PlayAction` compares `mResetCount` to learn whether a later call has overtaken it.
 */
#include "action/UELogicActionBarChannel.h"

#include "action/UELogicActionBarMan.h"
#include "core/UELogMan.h"
#include "core/UEMonoHelperUtil.h"
#include "host/reflect/EnumNames.h"

namespace RUDavado {

UELogicActionBarChannel::UELogicActionBarChannel(UEACTIONLAYER layer, const Ref<UELogicActionBarMan>& parent)
    : Layer(layer), mParent(parent) {}

// A bar that does not come from this channel's idle ones may have no record yet. It needs
// `SetActionData` before `PlayAction` or `QueueAction`, which refuse a bar without one.
Ref<UELogicActionBar> UELogicActionBarChannel::GetActionBar(const UEActionParam& param, const Ref<UEEntityModel>& model,
                                                            uint32_t actnamehashcode) {
    const Ref<UELogicActionBar> bar = GetActionBarFromCache(actnamehashcode);
    bar->SetParam(param, model);
    return bar;
}

Ref<UELogicActionBar> UELogicActionBarChannel::GetActionBarFromCache(uint32_t actnamehashcode) {
    for (int i = 0; i < mCachedActs.Count(); ++i) {
        // The bar leaves the idle list here, so a second request cannot be given the same one.
        if (mCachedActs[i]->IsActionBar(actnamehashcode))
            return mCachedActs.TakeAt(i);
    }
    return UEMonoHelperUtil::GetActionBarClass();
}

void UELogicActionBarChannel::KeepSpareBar(const Ref<UELogicActionBar>& bar) {
    bar->ClearData();
    mCachedActs.Add(bar);
}

void UELogicActionBarChannel::Retire(const Ref<UELogicActionBar>& bar) {
    // Runs while the bar is in no list, so a script that the stop sets off cannot be handed this
    // bar halfway through.
    bar->Reset();
    mCachedActs.Add(bar);
}

bool UELogicActionBarChannel::CanPlayAction(const UEActionParam& param) const {
    return !ActiveAct || ActiveAct->CanPlayAction(param);
}

bool UELogicActionBarChannel::PlayAction(const Ref<UELogicActionBar>& bar, bool restart) {
    if (!bar || !bar->ActionData())
        return false;
    // The action already playing goes on untouched, and the caller still gets true.
    if (!restart && IsActionPlaying(bar->ActionData()->ActionNameHashCode())) {
        KeepSpareBar(bar);
        return true;
    }

    const uint32_t continued = bar->Param().lastactNameHashCode;
    // The value that the count has if only the reset below takes place. With a count of 4 this is
    // 5; a script that plays something during the stop brings it to 6, and this bar then goes
    // idle.
    const uint32_t ownReset = mResetCount + 1;
    OnReset(continued);
    if (mResetCount != ownReset) {
        // A script that heard of the stop has made a later request, or has given the entity back.
        KeepSpareBar(bar);
    } else if (mParent && mParent->IsEntityLoaded()) {
        // The fraction is used up once. If the former action stopped at 0.4 of its life, a
        // continuing one of 3 seconds starts at 1.2.
        if (continued != 0 && mLastActNormalize != 0)
            bar->SetActClipTimeInNormalize(std::exchange(mLastActNormalize, 0));
        StartBar(bar);
    } else {
        CacheAct = bar;
    }
    return true;
}

void UELogicActionBarChannel::StartBar(const Ref<UELogicActionBar>& bar) {
    ActiveAct = bar;
    bar->Start();
}

void UELogicActionBarChannel::StartNextWhenIdle() {
    if (!ActiveAct && !QueuedActs.empty())
        StartBar(QueuedActs.TakeAt(0));
}

bool UELogicActionBarChannel::CanAddToQueueAction(uint32_t actnamehashcode) const {
    if (QueuedActs.Count() >= MaxQueuedNum)
        return false;
    // Only the last entry is compared: A, B, A can be queued, but A, A cannot.
    if (!QueuedActs.empty() && QueuedActs.back()->IsActionBar(actnamehashcode)) {
        UELogMan::LogError("Do not queue the same action more than once! channel: " + EnumName(Layer));
        return false;
    }
    return true;
}

bool UELogicActionBarChannel::QueueAction(const Ref<UELogicActionBar>& bar) {
    if (!bar || !bar->ActionData() || !CanAddToQueueAction(bar->ActionData()->ActionNameHashCode()))
        return false;
    QueuedActs.Add(bar);
    return true;
}

void UELogicActionBarChannel::StartCacheAction() {
    // `CacheAct` is emptied first, because `PlayAction` resets the channel and would otherwise
    // retire the very bar it is about to start.
    if (const Ref<UELogicActionBar> bar = std::exchange(CacheAct, nullptr))
        PlayAction(bar, false);
}

bool UELogicActionBarChannel::IsActionPlaying(uint32_t actnamehashcode) const {
    return ActiveAct && ActiveAct->IsActionBar(actnamehashcode);
}

void UELogicActionBarChannel::Update(float deltatime) {
    if (const Ref<UELogicActionBar> bar = ActiveAct) {
        bar->Update(deltatime);
        // Looks at `ActiveAct` again, as the update may have run a script that stopped or replaced
        // the bar.
        if (ActiveAct && ActiveAct->LifeOver()) {
            ResetActiveAct(0);
            if (mParent)
                mParent->ActionChanged = true;
        }
    }
    StartNextWhenIdle();
}

// Answers true even when the channel holds no action with that hash.
bool UELogicActionBarChannel::StopAction(uint32_t actnamehashcode) {
    if (actnamehashcode == 0)
        return false;
    if (CacheAct && CacheAct->IsActionBar(actnamehashcode)) {
        ResetCachedAct();
        OnActionChanged();
        return true;
    }
    if (IsActionPlaying(actnamehashcode)) {
        ResetActiveAct(0);
        OnActionChanged();
    }
    StartNextWhenIdle();
    return true;
}

void UELogicActionBarChannel::StopAllAction() {
    StopBars(true);
}

void UELogicActionBarChannel::StopAllLoopAction() {
    StopBars(ActiveAct && ActiveAct->IsLoop());
}

void UELogicActionBarChannel::StopBars(bool activeToo) {
    if (CacheAct) {
        ResetCachedAct();
        OnActionChanged();
    }
    if (ActiveAct && activeToo) {
        ResetActiveAct(0);
        OnActionChanged();
    }
    RemoveQueuedActs();
}

void UELogicActionBarChannel::OnReset(uint32_t lastacthashcode) {
    // Counted before a bar is stopped, so that a reset made from inside a stop shows up as an
    // extra one.
    ++mResetCount;
    ResetCachedAct();
    ResetActiveAct(lastacthashcode);
    RemoveQueuedActs();
}

void UELogicActionBarChannel::ResetCachedAct() {
    if (const Ref<UELogicActionBar> bar = std::exchange(CacheAct, nullptr))
        Retire(bar);
}

void UELogicActionBarChannel::ResetActiveAct(uint32_t lastacthashcode) {
    const Ref<UELogicActionBar> bar = std::exchange(ActiveAct, nullptr);
    if (!bar)
        return;
    const bool isContinued = lastacthashcode != 0 && bar->IsActionBar(lastacthashcode);
    // Must be read before `Retire`, which sets the clock back to 0. A bar other than the one to be
    // continued leaves 0, so the next action starts at its own fraction.
    mLastActNormalize = isContinued ? bar->GetActionLocalTimePercent() : 0;
    Retire(bar);
}

void UELogicActionBarChannel::RemoveQueuedActs() {
    // Tests the queue anew after each bar, since a stop may change it.
    while (!QueuedActs.empty())
        Retire(QueuedActs.TakeAt(0));
}

void UELogicActionBarChannel::OnDestroy() {
    // Moves the active, waiting and queued bars into the idle list, so the loop below gives those
    // back as well.
    OnReset(0);
    for (const Ref<UELogicActionBar>& bar : std::exchange(mCachedActs, {}))
        UEMonoHelperUtil::AddActionBarClass(bar);
}

void UELogicActionBarChannel::OnActionChanged() {
    if (mParent)
        mParent->OnActionChanged();
}

} // namespace RUDavado
