/*
 * Blends the two ends of a tween by its progress factor and writes the result to the object. Apart
 * from the transform tween, which writes a whole pose itself, `OnUpdate` passes the blended value
 * to the same `Value` setter that other code can call. The getters read the live property, so a
 * start or end can be taken from the current state. Without their component, the alpha, width and
 * height getters answer a default and the setters do nothing.
 */
#include "host/toolkit/tween/ValueTweens.h"

#include "host/object/Transform.h"
#include "host/toolkit/widget/Widget.h"

namespace Host {
namespace {

int LerpWhole(int from, int to, float factor) {
    // Unclamped, so a factor above 1 overshoots: 100 to 200 at 1.1 gives 210.
    return Math::RoundToInt(Math::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), factor));
}

} // namespace

float AlphaTween::Value() const {
    const Handle<LayoutRect> rect = GetComponentInChildren<LayoutRect>(true);
    return rect ? rect->Alpha() : 1;
}

void AlphaTween::Value(float alpha) {
    if (const Handle<LayoutRect> rect = GetComponentInChildren<LayoutRect>(true))
        rect->Alpha(alpha);
}

void AlphaTween::OnUpdate(float factor, bool) {
    // Clamped, unlike the other tweens here, so an overshooting factor leaves the alpha at one of
    // its ends.
    Value(Math::Lerp(from, to, factor));
}

int WidthTween::Value() const {
    const Handle<Widget> widget = GetComponent<Widget>();
    return widget ? widget->Width() : 0;
}

void WidthTween::Value(int width) {
    if (const Handle<Widget> widget = GetComponent<Widget>())
        widget->Width(width);
}

void WidthTween::OnUpdate(float factor, bool) {
    Value(LerpWhole(from, to, factor));
}

int HeightTween::Value() const {
    const Handle<Widget> widget = GetComponent<Widget>();
    return widget ? widget->Height() : 0;
}

void HeightTween::Value(int height) {
    if (const Handle<Widget> widget = GetComponent<Widget>())
        widget->Height(height);
}

void HeightTween::OnUpdate(float factor, bool) {
    Value(LerpWhole(from, to, factor));
}

Vector3 PositionTween::Value() const {
    return worldSpace ? OwnTransform().Position() : OwnTransform().LocalPosition();
}

void PositionTween::Value(const Vector3& position) {
    if (worldSpace)
        return OwnTransform().Position(position);
    const Handle<Widget> widget = GetComponent<Widget>();
    if (!widget || !widget->IsAnchored())
        return OwnTransform().LocalPosition(position);
    // The widget is moved by a difference: from a local x of 10 to a target of 25 the offset is
    // 15.
    const Vector3 offset = position - OwnTransform().LocalPosition();
    widget->MoveKeepingAnchors(offset.x, offset.y);
}

void PositionTween::SetDurationAndTargetPosInPlaying(float newDuration, const Vector3& position) {
    Restart(newDuration);
    if (newDuration <= 0) {
        // Sampled before the ends are replaced below, so it shows the old `to`, which `Value` then
        // reads as the new start.
        Sample(1, true);
        Enabled(false);
    }
    from = Value();
    to = position;
}

void PositionTween::OnUpdate(float factor, bool) {
    Value(Vector3::LerpUnclamped(from, to, factor));
}

Vector3 RotationTween::Value() const {
    return OwnTransform().LocalEulerAngles();
}

void RotationTween::Value(const Vector3& degrees) {
    OwnTransform().LocalEulerAngles(degrees);
}

void RotationTween::OnUpdate(float factor, bool) {
    Value(Vector3::LerpUnclamped(from, to, factor));
}

Vector3 ScaleTween::Value() const {
    return OwnTransform().LocalScale();
}

void ScaleTween::Value(const Vector3& scale) {
    OwnTransform().LocalScale(scale);
}

void ScaleTween::OnUpdate(float factor, bool) {
    Value(Vector3::LerpUnclamped(from, to, factor));
}

void TransformTween::OnUpdate(float factor, bool) {
    if (!to)
        return;
    const auto poseOf = [](const Transform& transform) {
        return Pose{transform.Position(), transform.Rotation(), transform.LocalScale()};
    };
    Transform& own = OwnTransform();
    // Taken once, before the first write below. If it were read on each sample, the blend would
    // start from a pose that it had already moved.
    if (!mOwnStart)
        mOwnStart = poseOf(own);
    // Both handles are read again on each sample, so the tween follows ends that move.
    const Pose start = from ? poseOf(*from) : *mOwnStart;
    const Pose end = poseOf(*to);
    own.Position(Vector3::LerpUnclamped(start.position, end.position, factor));
    own.Rotation(Quaternion::SlerpUnclamped(start.rotation, end.rotation, factor));
    own.LocalScale(Vector3::LerpUnclamped(start.scale, end.scale, factor));
}

} // namespace Host
