#pragma once

#include "host/object/Component.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

class Tween;

/// Plays, stops and resets the tweens of one group on an object and below it, inactive ones included, and tells when
/// they have ended. Main thread only.
class UE_SCRIPT TweenPlayer : public Component, public PointerHandler {
public:
    /// What plays it, apart from `Play`. Presses and hovers play it backward when they end.
    enum class Trigger { None, Click, Press, Hover };
    enum class Direction { Forward, Reverse };

    /// Without one, its own object.
    UE_SAVED Handle<SceneObject> tweenTarget;
    UE_SAVED int tweenGroup = 0;
    UE_SAVED bool includeChildren = false;
    UE_SAVED Trigger trigger = Trigger::None;
    /// `Reverse` turns the direction given to `Play` around.
    UE_SAVED Direction playDirection = Direction::Forward;
    /// Whether each tween first goes back to its beginning: always, or when it is not running.
    UE_SAVED bool resetOnPlay = false;
    UE_SAVED bool resetIfDisabled = false;
    Event<void()> onFinished;

    UE_PROPERTY bool IsPlaying() const { return !mAwaited.empty(); }

    /// `onFinished` fires when the tweens that end by themselves have ended, or within the call when there are none.
    /// Answers true when there are some, and also when the object has no tweens at all. With `useCache`, the tweens
    /// found by the first such play are used again.
    bool Play(bool forward, bool forceResetToBeginning = false, bool useCache = false);
    /// Disables the group's tweens. If it was playing, `onFinished` fires.
    void Stop();
    /// Disables the tweens of every group.
    void StopAll(bool invokeCallback);
    /// Shows the group's tweens at their start or end: of the whole tween with `force`, else of its direction.
    void Reset(bool toBeginning, bool force);
    /// Replaces `onFinished`, which first fires if it is playing.
    void SetOnFinished(const Delegate<void()>& callback);

    static void UpdateAll();

protected:
    void OnClick() override;
    void OnPress(bool isPressed) override;
    void OnHover(bool isOver) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject& Target() const;
    List<Handle<Tween>> FindTweens() const;
    List<Handle<Tween>> InGroup(List<Handle<Tween>> tweens) const;
    void PlayIf(Trigger cause, bool forward);
    void EndPlay(bool invokeCallback);

    std::optional<List<Handle<Tween>>> mCachedTweens;
    List<Handle<Tween>> mAwaited;
};

} // namespace Host
