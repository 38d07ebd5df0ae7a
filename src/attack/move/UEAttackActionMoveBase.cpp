/*
 * Makes the mover for a mode and supplies what movers share: the flight clock, the arrival flag
 * and some vector arithmetic. StartMove has to come first, because it sets `m_bIsMoving`; while
 * the flight is on, TickMove hands the tick to the subclass's Advance. CapStep notes an arrival
 * inside Advance, so TickMove reports it one call later.
 */
#include "attack/move/UEAttackActionMoveBase.h"

#include "attack/move/ArcMovers.h"
#include "attack/move/HomingMovers.h"
#include "core/UEMathUtil.h"

namespace RUDavado {

Ref<UEAttackActionMoveBase> UEAttackActionMoveBase::CreateMoveMethod(UEMoveMode mode) {
    switch (mode) {
    case UEMoveMode::enumLinearMove: return New<UEAttackActionLinearMove>(mode);
    case UEMoveMode::enumParabolicMove: return New<UEAttackActionParabolicMove>(mode);
    case UEMoveMode::enumHelixMove: return New<UEAttackActionHelixMove>(mode);
    case UEMoveMode::enumCurvedMove: return New<UEAttackActionCurvedMove>(mode);
    case UEMoveMode::enumAccMove: return New<UEAttackActionAccMove>(mode);
    case UEMoveMode::enumCustomParabolicMove: return New<UEAttackActionMultiDirParabolicMove>(mode);
    case UEMoveMode::enumCustomMeteoricMove: return New<UEAttackActionMeteoricMove>(mode);
    default: return nullptr;
    }
}

void UEAttackActionMoveBase::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    m_vPos = vHost;
    m_vMoveDir = vTarget - vHost;
    m_CurrTime = 0;
    m_bIsMoving = true;
}

bool UEAttackActionMoveBase::TickMove(float dwDeltaTime, const Vector3& vHostPos, const Vector3& vTargetPos) {
    m_CurrTime += dwDeltaTime;
    // Running out of time skips Advance, so the position stays where the previous tick left it.
    // With a limit of 2 and ticks of 0.5, the fourth tick ends the flight.
    if (m_CurrTime >= m_dwMaxFlyTime) {
        m_bIsMoving = false;
        m_CurrTime = 0;
    }
    if (!m_bIsMoving)
        return true;
    Advance(dwDeltaTime, vTargetPos);
    return false;
}

void UEAttackActionMoveBase::OnReset() {
    m_bIsMoving = false;
}

// A step of 3 with a distance of 2 gives 2, so the mover lands on the point instead of passing it.
float UEAttackActionMoveBase::CapStep(float step, float distance) {
    if (distance > step)
        return step;
    m_bIsMoving = false;
    return distance;
}

void UEAttackActionMoveBase::StepTowards(const Vector3& target, float step) {
    m_vMoveDir = target - m_vPos;
    m_vPos += m_vMoveDir.Normalized() * CapStep(step, m_vMoveDir.Magnitude());
}

// The mean of the old and new speed times the time, which is exact for a constant acceleration.
// From speed 2, an acceleration of 4 over 0.5 seconds gives speed 4 and a way of 1.5.
float UEAttackActionMoveBase::Accelerate(float& speed, float acceleration, float seconds) {
    const float before = speed;
    speed += acceleration * seconds;
    return (before + speed) * seconds * 0.5f;
}

float UEAttackActionMoveBase::Normalize(const Vector3& v) {
    return UEMathUtil::FloatEqual(v.Magnitude(), 0) ? 0 : v.Magnitude();
}

// The result is a unit quaternion only if the axis has length 1.
void UEAttackActionMoveBase::AxisAngleToQuad(const Vector3& axis, float angle, Out<Quaternion> rotation) {
    const Vector3 scaled = axis * std::sin(angle / 2);
    rotation = Quaternion(scaled.x, scaled.y, scaled.z, std::cos(angle / 2));
}

Quaternion UEAttackActionMoveBase::ConvertFromAxisAngle(const Vector3& axis, float angle) {
    Quaternion rotation;
    AxisAngleToQuad(axis, angle, rotation);
    return rotation;
}

// `point` is relative to the centre of the area. `m_vSize` holds half extents: a size of 2 admits
// x from -2 to 2. The round shapes compare squares, so `m_fSquare` and `m_fSquareH` are squared
// radii.
bool UEAttackActionMoveBase::IsPosInRange(const Vector3& point) const {
    const Vector3 reach = Vector3::Abs(point);
    switch (m_Shape) {
    case EmitShape::enumBox: return reach.x <= m_vSize.x && reach.y <= m_vSize.y && reach.z <= m_vSize.z;
    case EmitShape::enumSphere: return point.SqrMagnitude() <= m_fSquare;
    case EmitShape::enumCylinder: return reach.y <= m_vSize.y && point.WithY(0).SqrMagnitude() <= m_fSquareH;
    default: return true;
    }
}

} // namespace RUDavado
