/*
 * Turns an item's animation name into play requests for the actor's animator. The item keeps the
 * name together with its hash, and the hash is what decides whether there is something to play.
 * Beginning, catching up part-way and setting the time directly all build their request in the
 * same place and differ mainly in the start point. In the editor, naming a clip also refreshes the
 * item's length and loop flag from the clip, so the order in which name and time are assigned
 * matters.
 */
#include "action/items/UEAnimationAction.h"

#include "action/ActionFormat.h"
#include "action/UELogicActionBar.h"
#include "client/RUDavadoRoot.h"
#include "client/RUDavadoUtil.h"
#include "entity/UEActorEntity.h"
#include "host/text/Numbers.h"
#include "model/animation/UEEntityAnimator.h"

namespace RUDavado {
namespace {

constexpr uint32_t kStoredHashVersion = 30;
// Files from before this version lack the flag, so a read leaves it as it was.
constexpr uint32_t kOpenAtEndVersion = 34;

constexpr float kFadeSeconds = 0.3f;
/// Where a loop that has been through once is taken up again, as a fraction of the clip.
constexpr float kLoopResumePoint = 0.99f;

} // namespace

// The hash is renewed before the early return, so name and hash change together outside the editor
// too. A clip time of 0 or less keeps the present AnimTime.
void UEActionAnimationData::SetAnimName(const std::string& name) {
    mAnimPathName = name;
    AnimPathNameHash = RUDavadoUtil::GetStringHashCode(name);
    const Ref<UEEntityActionData> action = GetEntityActionData();
    if (!IsEdited() || !action)
        return;
    const float clipTime = action->GetAnimTimeByAnimName(name);
    if (clipTime > 0)
        AnimTime = clipTime;
    mIsLoop = action->IsAnimLoopOfAnimName(name);
    if (mDynTime)
        action->LiftTime = action->LiftTimeOnMove = clipTime;
}

bool UEActionAnimationData::IsEdited() const {
    return RUDavadoRoot::IsEditor() && !mAnimPathName.empty() && mAnimPathName != "null";
}

// Runs the present name through SetAnimName again, so that switching this on changes the life of
// the action at once. Switching it off leaves the life at its last value.
void UEActionAnimationData::DynTime(bool follows) {
    mDynTime = follows;
    SetAnimName(mAnimPathName);
}

std::string UEActionAnimationData::IsLoop() const {
    return Text::ToString(mIsLoop);
}

void UEActionAnimationData::SetAnimLoop(const std::string& text) {
    const std::optional<bool> loops = Text::ParseBool(text);
    if (!loops)
        throw Error("\"" + text + "\" is neither True nor False.");
    mIsLoop = *loops;
}

void UEActionAnimationData::OnResetClass() {
    *this = {};
}

bool UEActionAnimationData::CloneData(const UEActionData& source) {
    const auto* other = dynamic_cast<const UEActionAnimationData*>(&source);
    if (!other)
        return false;
    // The name must come first: in the editor this call may put the clip's length into AnimTime,
    // and the next line then restores the source's own time. The hash is worked out from the name,
    // not copied.
    SetAnimName(other->mAnimPathName);
    AnimTime = other->AnimTime;
    isOpenAtEnd = other->isOpenAtEnd;
    return UEActionData::CloneData(source);
}

void UEActionAnimationData::TransferFields(KeyedTransfer& io) {
    io("Animation", mAnimPathName);
    // Gives a hash to files from before version 30, which store none. In later files the stored
    // hash then replaces this one.
    if (io.IsReading())
        SetAnimName(mAnimPathName);
    if (io.Since(kStoredHashVersion))
        io("mAnimPathNameHash", AnimPathNameHash);

    // The time goes through a local because a binary read in the editor doesn't simply accept it.
    // Writing, text and reads outside the editor do.
    float time = AnimTime;
    ActionFormat::TransferDecimal(io, "AnimTime", time);
    if (!io.IsReading() || io.IsText() || !RUDavadoRoot::IsEditor()) {
        AnimTime = time;
    } else if (!ActionFormat::HasFixedPoint(io)) {
        // In the editor the length of the clip itself beats the stored one.
        AnimTime = time;
        // Comes after the assignment so that the stored time is the fallback. With 1.2 stored, a
        // clip of 1.5 seconds gives 1.5, and a clip time of 0 leaves 1.2.
        SetAnimName(mAnimPathName);
    }
    if (io.Since(kOpenAtEndVersion))
        io.ByteBool("isOpenAtEnd", isOpenAtEnd);
}

// Callers use Actor() unchecked once this returns an item, so the actor test has to stay here.
Ref<UEActionAnimationData> UEAnimationAction::PlayableItem() const {
    const auto item = GetData<UEActionAnimationData>();
    return item && item->AnimPathNameHash != 0 && Actor() ? item : nullptr;
}

UEAnimationParam UEAnimationAction::MakeRequest(const UEActionAnimationData& item, float startPoint) const {
    UEAnimationParam request(item.Animation());
    request.ClipPathNameHash = item.AnimPathNameHash;
    request.CliptimeInNormalize = startPoint;
    request.SpeedRatio = ActionBar->SpeedRatio();
    request.IsLoop = ActionBar->IsLoop();
    const Ref<UEActorEntity> actor = Actor();
    // An animator that has played nothing yet has no earlier clip to fade from, so its first one
    // starts at full weight.
    const bool isFirstClip = actor && actor->AnimatorComp && !actor->AnimatorComp->EverPlay();
    request.FadeLength = isFirstClip ? 0 : kFadeSeconds;
    return request;
}

void UEAnimationAction::SetLocalTime(float localtime) {
    LocalTime = localtime;
}

bool UEAnimationAction::OnResetSpeed(float speed) {
    const auto item = PlayableItem();
    return item && Actor()->AnimatorComp && Actor()->AnimatorComp->ResetActionAnimSpeed(item->AnimPathNameHash, speed);
}

bool UEAnimationAction::BeginAction() {
    UEActionBase::BeginAction();
    PlayAnim();
    return true;
}

void UEAnimationAction::PlayAnim() {
    if (const auto item = PlayableItem()) {
        Actor()->PlayActionAnimation(MakeRequest(*item, ActionBar->Param().cliptimeInNormalize));
        Enable = true;
    }
}

void UEAnimationAction::OnStop() {
    // Asks for the item directly, not through PlayableItem, so the clip is also stopped when the
    // entity is no longer an actor.
    if (const auto item = GetData<UEActionAnimationData>(); item && ActionBar)
        ActionBar->StopAnim(item->AnimPathNameHash);
    UEActionBase::OnStop();
}

void UEAnimationAction::LoopTrigger() {
    mFirstTriggered = false;
}

// A looping bar starts from the request's own point during its first pass and from 0.99 after
// LoopTrigger. Otherwise the point is the share of the cycle already played: with a cycle of 2, a
// trigger time of 1 and a local time of 1.5, 1.5 remains and the clip starts at 0.25. A cycle that
// is used up returns false.
bool UEAnimationAction::SynchronousMotion() {
    const auto item = PlayableItem();
    if (!item || !mTriggered)
        return false;
    float startPoint = 0;
    if (ActionBar->IsLoop()) {
        startPoint = mFirstTriggered ? ActionBar->Param().cliptimeInNormalize : kLoopResumePoint;
    } else {
        const float cycle = ActionBar->ActionLifeCycleTime;
        const float remaining = cycle - (LocalTime - PlayTriggerTime);
        if (remaining <= 0)
            return false;
        startPoint = cycle > 0 ? 1 - remaining / cycle : 0;
    }
    return Actor()->SynchronousMotion(MakeRequest(*item, startPoint));
}

void UEAnimationAction::SetActionLocalTime(float time) {
    UEActionBase::SetActionLocalTime(time);
    const auto item = GetData<UEActionAnimationData>();
    const Ref<UEEntityAnimator> animator = Entity() ? Entity()->GetComponent<UEEntityAnimator>() : nullptr;
    if (!item || !animator) {
        UELogMan::LogMsg("cant find animcomp in SetActionLocalTime of ");
        return;
    }
    UEAnimationParam request = MakeRequest(*item, time);
    // Replaces the fade of 0 that MakeRequest gives to an animator's first clip.
    request.FadeLength = kFadeSeconds;
    animator->SetAnimationTime(request);
}

bool UEAnimationAction::HasMissing() {
    const auto item = GetData<UEActionAnimationData>();
    return item && item->Animation().empty();
}

void UEAnimationAction::SetAnimName() {
    const auto item = GetData<UEActionAnimationData>();
    if (!item || !item->IsEdited() || !ActionBar)
        return;
    const float clipTime = ActionBar->GetAnimTimeByAnimName(item->Animation());
    if (clipTime > 0)
        item->AnimTime = clipTime;
    // The item's setter takes text, so the flag is written out as text and parsed back there.
    item->IsLoop(Text::ToString(ActionBar->IsAnimLoopOfAnimName(item->Animation())));
    if (item->DynTime())
        ActionBar->SetLifeTimeByAnimName(clipTime);
}

} // namespace RUDavado
