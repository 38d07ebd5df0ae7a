/*
 * Gives every control its helpers for tweens, effects, pooled copies, timed changes and marks,
 * mostly by handing its scene object to the service that does the work. Effects load one at a
 * time, guarded by `mIsLoadingEffect`. Pooled controls share the pool and the list of controls in
 * use with the control they were drawn from, so each can give itself back through `ReleaseRes`,
 * while `ReleaseAllRes` takes back the whole list.
 */
#include "ui/control/UEDlgObjectBase.h"
#include "host/object/Scene.h"
#include "ui/control/BindWithTransform.h"
#include "ui/dialog/UEUITools.h"
#include "ui/dialog/UIManager.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIEffectNode.h"
#include "ui/effect/UIResPool.h"
#include "ui/effect/change/UIChanges.h"

namespace UEDialog {

// Tween groups

bool UEDlgObjectBase::PlayTween(int groupId, bool playForward, const Delegate<void()>& callback, bool continueIfPlaying,
                                bool useCache) {
    return UEUITools::PlayTween(mGameObject, groupId, playForward, callback, continueIfPlaying, useCache);
}

void UEDlgObjectBase::StopTween(int groupId) {
    UEUITools::StopTween(mGameObject, groupId);
}

void UEDlgObjectBase::StopAllTween(bool invodeCallback) {
    UEUITools::StopAllTween(mGameObject, invodeCallback);
}

void UEDlgObjectBase::ResetTween(int groupId, bool isBegin, bool isForceReset) {
    UEUITools::ResetTween(mGameObject, groupId, isBegin, isForceReset);
}

// Builds a new list on each call, so callers may change `tweenGroup` while they walk it.
List<Handle<Tween>> UEDlgObjectBase::TweensOfGroup(int groupId) const {
    List<Handle<Tween>> tweens = GetComponentsInChildren<Tween>(true, true, false);
    tweens.RemoveAll([&](const Handle<Tween>& tween) { return tween->tweenGroup != groupId; });
    return tweens;
}

void UEDlgObjectBase::SetTweenStyle(int groupId, Tween::Style style) {
    for (const Handle<Tween>& tween : TweensOfGroup(groupId))
        tween->style = style;
}

void UEDlgObjectBase::SetTweenNewID(int oldId, int newId, bool resetToBegin) {
    for (const Handle<Tween>& tween : TweensOfGroup(oldId))
        tween->tweenGroup = newId;
    for (const Handle<Tween>& tween : GetComponentsInChildren<Tween>(true, true, false)) {
        // 0 is the start of a tween and 1 its end.
        if (tween)
            tween->ResetTo(resetToBegin ? 0 : 1);
    }
}

bool UEDlgObjectBase::IsPlayingTween(int groupId) {
    // The group's tweens are gathered at the first question and reused after that, which spares a
    // search through the children when this is asked often. A tween destroyed since then is still
    // listed, hence the null test below.
    if (!mTweenPlayingInfoCache.Contains(groupId))
        mTweenPlayingInfoCache[groupId] = TweensOfGroup(groupId);
    return std::ranges::any_of(mTweenPlayingInfoCache[groupId],
                               [](const Handle<Tween>& tween) { return tween && tween->Enabled(); });
}

// Effects

bool UEDlgObjectBase::AddEffect(const std::string& name, const DelegateAddEffect& callback, const LuaValue& param,
                                bool destoryAllChildren, bool changeLayer) {
    // A second request during a load is refused: it answers false and its callback is not kept.
    if (mIsLoadingEffect)
        return false;
    const Ref<UEDlgObjectBase> self = this;
    // Set before the children are destroyed, so that code run by their end cannot start another
    // effect in between.
    mIsLoadingEffect = true;
    if (destoryAllChildren) {
        // Has to come first, while the effect nodes can still be found below the object.
        NotifyEffectsDestroyed();
        DestroyAllChildren(false);
    }

    // The weak reference allows for an effect that arrives after the control is gone: the flag is
    // then left alone, but the callback still runs.
    const DelegateAddEffect onAdded = [control = Weak<UEDlgObjectBase>(this),
                                       pending = callback](const Ref<UIEffect>& effect) mutable {
        if (control)
            control->mIsLoadingEffect = false;
        // The callback is taken out before it is called, so it is not held on to afterwards. The
        // flag is already down by then, so the callback may itself ask for the next effect.
        std::exchange(pending, nullptr)(effect);
    };
    const bool accepted = UIManager::Instance()->AddEffect(name, self, onAdded, param, changeLayer);
    // A refused request must lower the flag here, or the control would turn down every later
    // effect.
    if (!accepted)
        mIsLoadingEffect = false;
    return accepted;
}

bool UEDlgObjectBase::AddSkeletal2D(const std::string& name, const DelegateAddEffect& callback, const LuaValue& param,
                                    bool destoryAllChildren, bool changeLayer) {
    return AddEffect(name, callback, param, destoryAllChildren, changeLayer);
}

void UEDlgObjectBase::NotifyEffectsDestroyed() {
    UIEffectNode::EndEffectsBelow(mGameObject);
}

// The pool

void UEDlgObjectBase::InitResPool() {
    // Without a parent there is no object to build the pool with, so `mResPool` stays null and
    // `GetResFromPool` answers null.
    if (!mParentDlg)
        return;
    mResPool = New<UIResPool>(mParentDlg->mGameObject, mGameObject);
    // Only the control that makes the pool sets `mOwnedPoolObjs`; the controls drawn from it are
    // given `mPoolObjs` alone.
    mPoolObjs = mOwnedPoolObjs = New<PoolControls>();
}

// The pool is made on the first draw. The new control takes over whether this one comes from a
// script.
Ref<UEDlgObjectBase> UEDlgObjectBase::GetResFromPool() {
    if (!mResPool)
        InitResPool();
    if (!mResPool)
        return nullptr;
    const Handle<SceneObject> copy = mResPool->GetRes();
    const Ref<UEDlgObjectBase> control = CreateControlObject(copy, IsFromLua());
    if (!control)
        return nullptr;
    // With these two the drawn control can call `ReleaseRes` on itself without knowing who drew
    // it.
    control->mResPool = mResPool;
    control->mPoolObjs = mPoolObjs;
    if (mPoolObjs)
        mPoolObjs->controls.Add(control);
    return control;
}

void UEDlgObjectBase::ReleaseRes(bool resetParent) {
    if (!mResPool)
        return;
    // The list may hold the last reference to this control, and removing it there would destroy it
    // before `TryRelease`.
    const Ref<UEDlgObjectBase> self = this;
    mResPool->ReleaseRes(mGameObject, resetParent);
    if (mPoolObjs)
        mPoolObjs->controls.Remove(self);
    TryRelease(false);
}

void UEDlgObjectBase::ReleaseAllRes(bool resetParent) {
    if (!mResPool)
        return;
    // Taken first: a control that a callback draws from the pool meanwhile must stay listed.
    const List<Ref<UEDlgObjectBase>> controls =
        mPoolObjs ? std::exchange(mPoolObjs->controls, {}) : List<Ref<UEDlgObjectBase>>();
    // The objects go back to the pool first, then their controls are released. With three controls
    // listed, the shared list is already empty when the first of them is released.
    mResPool->ReleaseAllRes(resetParent);
    for (const Ref<UEDlgObjectBase>& control : controls)
        control->TryRelease(false);
}

// Drops this control's own references. A later `GetResFromPool` starts a new pool, while controls
// drawn earlier keep their reference to the old one.
void UEDlgObjectBase::ReleasePool() {
    if (mResPool)
        mResPool->ReleasePool();
    mResPool = nullptr;
    mPoolObjs = nullptr;
    mOwnedPoolObjs = nullptr;
}

bool UEDlgObjectBase::IsAnyResInUse() const {
    return mResPool && mResPool->IsAnyResInUse();
}

// Timed changes

void UEDlgObjectBase::StartChangeAlpha(float from, float to, const Ref<UEDlgObjectBase>& target, float duration,
                                       float delay, bool forward, const Delegate<void()>& callback) {
    // The target is optional, and null is passed on without one. The end values are filled in
    // before `StartToChange`, as the change must not start without them; the other two changes
    // follow the same order.
    const auto change = UIChangeBase::CreateUIChange<UIChangeAlpha>(mGameObject, target ? target->mGameObject : nullptr,
                                                                    duration, delay, forward, callback);
    if (!change)
        return;
    change->from = from;
    change->to = to;
    change->StartToChange();
}

void UEDlgObjectBase::StartChangePosition(const Vector3& from, const Vector3& to, bool isLocal,
                                          const Ref<UEDlgObjectBase>& target, float duration, float delay, bool forward,
                                          const Delegate<void()>& callback) {
    const auto change = UIChangeBase::CreateUIChange<UIChangePosition>(
        mGameObject, target ? target->mGameObject : nullptr, duration, delay, forward, callback);
    if (!change)
        return;
    change->from = from;
    change->to = to;
    // Says whether `from` and `to` are local positions, so it has to be set before the start as
    // well.
    change->isLocal = isLocal;
    change->StartToChange();
}

void UEDlgObjectBase::StartChangeScale(const Vector3& from, const Vector3& to, const Ref<UEDlgObjectBase>& target,
                                       float duration, float delay, bool forward, const Delegate<void()>& callback) {
    const auto change = UIChangeBase::CreateUIChange<UIChangeScale>(mGameObject, target ? target->mGameObject : nullptr,
                                                                    duration, delay, forward, callback);
    if (!change)
        return;
    change->from = from;
    change->to = to;
    change->StartToChange();
}

void UEDlgObjectBase::MoveOnRandomBezier(const Vector3& fromPos, const Vector3& toPos, const Vector3& v3,
                                         const Vector3& v4, float flyTime, float delayTime, Easing tweenType) {
    UEUITools::MoveOnRandomBezier(mGameObject, fromPos, toPos, v3, v4, flyTime, delayTime, tweenType);
}

// Marks and bindings

void UEDlgObjectBase::MarkAsIgnoreJoystick(bool isIgnoreJoystick) {
    // Taking the mark off writes "Untagged" and does not bring back a tag the object had before.
    if (mGameObject)
        mGameObject->Tag(isIgnoreJoystick ? "<IgnoreJoystick>" : "Untagged");
}

void UEDlgObjectBase::MarkAsContentIgnore(ContentIgnore mark) {
    if (mGameObject)
        WidgetBounds::Mark(mGameObject, mark);
}

// False also when there is no object, so this does not tell an unmarked object from a missing one.
bool UEDlgObjectBase::IsMarkedAsContentIgnore(ContentIgnore mark) const {
    return mGameObject && WidgetBounds::IsMarked(mGameObject, mark);
}

Handle<UEDialog::BindWithTransform> UEDlgObjectBase::BindWithTransform(const Handle<Transform>& trans) {
    // The class name is qualified because this method has the same name and hides it here. A
    // binder already on the object is reused and bound to the new transform.
    const auto binder = GetOrAddComponent<UEDialog::BindWithTransform>(false);
    if (binder)
        binder->Bind(trans);
    return binder;
}

} // namespace UEDialog
