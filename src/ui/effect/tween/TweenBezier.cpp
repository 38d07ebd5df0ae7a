/*
 * Moves an object along a curve by passing each Bezier point to the value setter. That setter
 * picks world position, plain local position or an anchored layout move, and the getter reads in
 * the same space, so `worldSpace` must be settled before a start is captured.
 */
#include "ui/effect/tween/TweenBezier.h"

#include "core/TransformExtensions.h"
#include "host/toolkit/layout/LayoutRect.h"
#include "ui/effect/tween/Bezier.h"
#include "ui/effect/tween/TweenStart.h"

namespace UEDialog {

Vector3 TweenBezier::value() const {
    return worldSpace ? OwnTransform().Position() : OwnTransform().LocalPosition();
}

void TweenBezier::value(const Vector3& position) {
    if (worldSpace)
        return TransformExtensions::SetPosition(GetTransform(), position);
    const Handle<LayoutRect> rect = GetComponent<LayoutRect>();
    if (!rect || !rect->IsAnchored())
        return TransformExtensions::SetLocalPosition(GetTransform(), position);
    // Anchored rectangles are moved by a difference, not placed: from local (10, 20), a target of
    // (15, 18) moves by (5, -2).
    const Vector3 offset = position - value();
    rect->MoveKeepingAnchors(offset.x, offset.y);
}

Handle<TweenBezier> TweenBezier::Begin(const Handle<SceneObject>& go, float duration, const Vector3& pos) {
    return RunFromCurrent(Tween::Begin<TweenBezier>(go, duration), pos);
}

Handle<TweenBezier> TweenBezier::Begin(const Handle<SceneObject>& go, float duration, const Vector3& pos,
                                       bool worldSpace) {
    const Handle<TweenBezier> tween = Tween::Begin<TweenBezier>(go, duration);
    // Has to precede RunFromCurrent, which reads the start through value() in the space chosen
    // here.
    tween->worldSpace = worldSpace;
    return RunFromCurrent(tween, pos);
}

void TweenBezier::SetDurationAndTargetPosInPlaying(float newDuration, const Vector3& pos) {
    Restart(newDuration);
    // Must run before the ends are replaced: it samples at factor 1 while `to` still holds the old
    // target. `from` then takes the position that results.
    FinishIfInstant(*this);
    from = value();
    to = pos;
}

void TweenBezier::OnUpdate(float factor, bool) {
    value(usePoint2 ? Bezier::GetPoint(from, point1, point2, to, factor) : Bezier::GetPoint(from, point1, to, factor));
}

} // namespace UEDialog
