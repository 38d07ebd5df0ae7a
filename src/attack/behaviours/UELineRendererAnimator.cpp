/*
 * Animates a transform by keeping its own copy of position, angles and scale. Start takes the
 * copies, and each Update advances them and writes back those with an animated axis. Outside
 * changes to a written value are lost, as the transform is not read again.
 */
#include "attack/behaviours/UELineRendererAnimator.h"

#include "host/object/Scene.h"

namespace RUDavado {
namespace {

constexpr float kDegreesPerSpeedUnit = 50;

float Advance(float value, const VECTOR3& axis, bool isAngle) {
    if (!axis.animate)
        return value;
    if (axis.playMode == aPlayMode::PingPong) {
        // A swing ignores the old value: with limits 0 and 90, a sine of -1, 0 or 1 gives 0, 45 or
        // 90.
        const auto swing = static_cast<float>(std::sin(Time::GameSeconds() * axis.speed));
        return (swing + 1) * (axis.valMax - axis.valMin) * 0.5f + axis.valMin;
    }
    const float step = Time::Delta() * axis.speed;
    // At speed 5, a frame of 0.02 seconds adds 0.1 units, or 5 degrees for an angle. The limits
    // play no part.
    return value + (isAngle ? std::fmod(step * kDegreesPerSpeedUnit, 360.f) : step);
}

/// Answers whether any axis is animated.
bool Advance(Vector3& value, const TRANSFORM& axes, bool isAngle = false) {
    value = {Advance(value.x, axes.x, isAngle), Advance(value.y, axes.y, isAngle), Advance(value.z, axes.z, isAngle)};
    return axes.IsAnimated();
}

} // namespace

void UELineRendererAnimator::Start() {
    mPosition = OwnTransform().LocalPosition();
    mDegrees = OwnTransform().EulerAngles();
    mScale = OwnTransform().LocalScale();
}

void UELineRendererAnimator::Update() {
    if (Advance(mPosition, positionAni))
        OwnTransform().LocalPosition(mPosition);
    if (Advance(mDegrees, rotationAni, true))
        OwnTransform().EulerAngles(mDegrees);
    if (Advance(mScale, scaleAni))
        OwnTransform().LocalScale(mScale);
}

} // namespace RUDavado
