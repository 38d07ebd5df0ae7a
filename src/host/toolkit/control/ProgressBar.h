#pragma once

#include "host/math/Math.h"
#include "host/object/Basics.h"
#include "host/object/Component.h"

namespace Host {

class Widget;

/// Shows a value of 0..1 as the drawn share of a foreground widget. Main thread only.
class UE_SCRIPT ProgressBar : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UE_SAVED Handle<Widget> foreground;
    UE_SAVED Handle<Widget> background;
    /// Kept at the foreground's moving end.
    UE_SAVED Handle<Transform> thumb;
    UE_SAVED Direction direction = Direction::LeftToRight;
    /// With two or more, the value snaps to that many evenly spaced ones.
    UE_SAVED int numberOfSteps = 0;
    /// Whether `onChange` fires once for the first value.
    UE_SAVED bool notifyOnStart = true;
    /// Fires only once it has started, and while it is active and enabled.
    Event<void()> onChange;

    UE_PROPERTY float Value() const;
    /// Clamps the value, and ignores one that is not a number.
    UE_PROPERTY void Value(float value) { SetValue(value, true); }
    void SetValue(float value, bool notify);
    /// The alpha of its widgets. Their colliders are off while it is 0.
    UE_PROPERTY float Alpha() const;
    UE_PROPERTY void Alpha(float alpha);

    /// Shows the value now, instead of in the next tick.
    void Refresh();
    static void UpdateAll();

protected:
    /// Once, in the first tick that reaches it.
    virtual void OnStart();
    /// The stretch of the track that the foreground covers, as (from, to) along `direction`.
    virtual Vector2 CoveredSpan() const { return {0, Value()}; }
    /// Where the thumb belongs along `direction`.
    virtual float ThumbShare() const { return Value(); }

    bool IsHorizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool IsReversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void MarkChanged() { mChanged = true; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();

    UE_SAVED float mValue = 1;
    Vector2 mShownTrackSize;
    bool mChanged = true;
    bool mStarted = false;
};

} // namespace Host
