#pragma once

#include "core/Prelude.h"
#include "host/toolkit/tween/Tween.h"

namespace UEDialog {

/// Moves its object along a Bezier curve. Main thread only.
class UE_SCRIPT TweenBezier : public Tween {
public:
    UE_SAVED Vector3 from;
    UE_SAVED Vector3 point1;
    /// Without it the curve is quadratic.
    UE_SAVED bool usePoint2 = true;
    UE_SAVED Vector3 point2;
    UE_SAVED Vector3 to;
    UE_SAVED bool worldSpace = false;

    UE_PROPERTY Handle<Transform> cachedTransform() const { return GetTransform(); }
    UE_PROPERTY Vector3 value() const;
    /// An anchored rectangle in local space keeps its anchors, and its z.
    UE_PROPERTY void value(const Vector3& position);

    /// From the present position. The control points stay as they are.
    static Handle<TweenBezier> Begin(const Handle<SceneObject>& go, float duration, const Vector3& pos);
    static Handle<TweenBezier> Begin(const Handle<SceneObject>& go, float duration, const Vector3& pos,
                                     bool worldSpace);
    /// Glides from wherever the object is to `pos`. Without a duration it stops at the old end instead.
    void SetDurationAndTargetPosInPlaying(float newDuration, const Vector3& pos);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace UEDialog
