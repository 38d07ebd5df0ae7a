#pragma once

#include "host/math/Curve.h"
#include "host/object/Basics.h"
#include "host/object/SceneObject.h"

namespace Host {

enum class UE_SCRIPT Easing { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

/// Maps 0..1 onto 0..1.
float Ease(Easing easing, float t);

/// Runs a factor between 0 and 1 while it is enabled, for a subclass to animate something by. One that plays once
/// disables itself at its end. Main thread only.
class UE_SCRIPT Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };

    UE_SAVED Easing method = Easing::Linear;
    UE_SAVED Style style = Style::Once;
    /// If it has keys, it is applied after the easing.
    UE_SAVED Curve curve;
    /// Seconds.
    UE_SAVED float duration = 1;
    UE_SAVED float delay = 0;
    UE_SAVED bool ignoreTimeScale = true;
    /// See `TweenPlayer`.
    UE_SAVED int tweenGroup = 0;
    /// Whether each reset first takes the present value as the start, or as the end.
    UE_SAVED bool startFromCurrent = false;
    UE_SAVED bool endFromCurrent = false;
    /// Whether a player's forced reset shows the first value at once, instead of after the delay.
    UE_SAVED bool resetAtStart = true;
    /// Fires each time a play that is not repeated ends.
    Event<void()> onFinished;

    UE_PROPERTY float Factor() const { return mFactor; }
    UE_PROPERTY void Factor(float factor);
    UE_PROPERTY bool IsPlayingForward() const { return mForward; }

    /// Plays on from the present factor.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// These go to an end of the present direction and show it. The delay counts anew.
    void ResetToBeginning() { ResetTo(mForward ? 0 : 1); }
    void RestToEnd() { ResetTo(mForward ? 1 : 0); }
    /// The same for a factor, whatever the direction.
    void ResetTo(float factor, bool sample = true);
    /// Plays forward from factor 0 with new timing.
    void Restart(float newDuration, float newDelay = 0);
    /// Shows a factor, without changing the tween's own.
    void Sample(float factor, bool isFinished);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    /// Gets or adds a tween of group 0 on `object`, clears its curve and callbacks, and restarts it to play once.
    template <class T>
    static Handle<T> Begin(const Handle<SceneObject>& object, float duration, float delay = 0) {
        const List<Handle<T>> present = object->GetComponents<T>();
        const auto free = std::ranges::find(present, 0, [](const Handle<T>& tween) { return tween->tweenGroup; });
        const Handle<T> tween = free != present.end() ? *free : object->AddComponent<T>();
        tween->style = Style::Once;
        tween->curve = {};
        tween->onFinished.Clear();
        tween->Restart(duration, delay);
        return tween;
    }

    static void UpdateAll();

protected:
    Tween() = default;

    /// `factor` is eased. `isFinished` is true on the sample that ends a play, and never for repeating styles.
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    /// Once, before its first tick.
    virtual void Start() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();
    void Advance(float seconds);

    float mFactor = 0;
    /// What is left of the delay, once a play has begun.
    std::optional<float> mWait;
    bool mForward = true;
    bool mStarted = false;
};

} // namespace Host
