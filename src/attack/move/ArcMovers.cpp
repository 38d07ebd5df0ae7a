/*
 * Flies projectiles along arcs whose shape is fixed at launch. `StartMove` gets the flight time
 * from `PlanFlight` and derives its speeds from that; `Advance` then passes each step to
 * `FollowArc`, which integrates the lift, moves the base point and adds them up. A moving target
 * does not change the planned speeds: its displacement from the point first aimed at is added to
 * the position.
 */
#include "attack/move/ArcMovers.h"

#include "host/math/Random.h"

namespace RUDavado {

bool ArcMover::PlanFlight(const Vector3& start, const Vector3& aim) {
    UEAttackActionMoveBase::StartMove(start, aim);
    mPreTargetPos = aim;
    m_vDownPos = start;
    // A way of 30 at speed 15 takes 2 seconds. No speed or no distance gives 0, and the callers
    // then return before they divide by it.
    m_fTotalTime = m_fFlySpeed > 0 ? m_vMoveDir.Magnitude() / m_fFlySpeed : 0;
    return m_fTotalTime > 0;
}

void ArcMover::Advance(float seconds, const Vector3& target) {
    if (m_fTotalTime > 0)
        FollowArc(seconds, target);
    else if (m_vPos == mPreTargetPos)
        m_bIsMoving = false;
}

void UEAttackActionParabolicMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    if (!PlanFlight(vHost, vTarget))
        return;
    const Vector3 straight = m_vMoveDir / m_fTotalTime;
    mXVel = straight.x;
    // Half the gravity times the flight time brings the lift back to the straight line just as the
    // time ends: with 2 seconds, gravity 10 and a level way it starts at 10 and peaks after 1
    // second.
    mYVel = m_fTotalTime * m_fGravity * 0.5f + straight.y;
    mZVel = straight.z;
    mY = vHost.y;
    m_vDownDir = m_vMoveDir.WithY(0).Normalized();
}

void UEAttackActionParabolicMove::FollowArc(float seconds, const Vector3& target) {
    mY += Accelerate(mYVel, -m_fGravity, seconds);
    m_vMoveDir = {mXVel, mYVel, mZVel};
    float step = CapStep(m_fFlySpeed * seconds, (target - m_vDownPos).WithY(0).Magnitude());
    if (Vector3::Dot(target - m_vPos, m_vDownDir) < 0) {
        m_bIsMoving = false;
        step = 0;
    }
    m_vDownPos += m_vDownDir * step;
    m_vPos = m_vDownPos.WithY(mY) + (target - mPreTargetPos);
}

void UEAttackActionMultiDirParabolicMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    const float roll = Random::Range(mAngleZAxisStart, mAngleZAxisEnd);
    const float tilt = Random::Range(mAngleXAxisStart, mAngleXAxisEnd);
    m_vOffSet.x = Random::Range(-mOffsetDistance, mOffsetDistance);
    m_vOffSet.z = Random::Range(-mOffsetDistance, mOffsetDistance);
    if (!PlanFlight(vHost, vTarget + m_vOffSet))
        return;
    TurnPlane(m_vMoveDir.Normalized(), roll, tilt);
    m_fForwardSpeed = Vector3::Dot(m_vMoveDir, m_vForwardDir) / m_fTotalTime;
    m_fDeltaUpSpeed = Vector3::Dot(m_vMoveDir, m_vUpDir) / m_fTotalTime;
    mDisplaceVel = m_fDeltaUpSpeed + m_fTotalTime * m_fGravity * 0.5f;
    m_fUpDeltaDisplay = mDisplace = 0;
}

void UEAttackActionMultiDirParabolicMove::TurnPlane(const Vector3& line, float roll, float tilt) {
    Vector3 right = Vector3::Cross(Vector3::Up(), line).Normalized();
    // A vertical line has no side of its own.
    if (right == Vector3::Zero())
        right = Vector3::Right();
    const Vector3 above = Vector3::Cross(line, right).Normalized();
    const Vector3 beside = Vector3::Cross(above, line).Normalized();
    const Vector3 rolled = beside * std::cos(roll) + above * std::sin(roll);
    // With roll and tilt both at 90 degrees the lift points along `above`, as in an upright throw;
    // with tilt 0 it points along the way itself.
    m_vUpDir = line * std::cos(tilt) + rolled * std::sin(tilt);
    m_vForwardDir = Vector3::Cross(Vector3::Cross(rolled, line), m_vUpDir);
}

void UEAttackActionMultiDirParabolicMove::FollowArc(float seconds, const Vector3& target) {
    mDisplace += Accelerate(mDisplaceVel, -m_fGravity, seconds);
    m_vMoveDir = m_vForwardDir * m_fForwardSpeed + m_vUpDir * mDisplaceVel;
    m_vDownPos += m_vForwardDir * m_fForwardSpeed * seconds;
    m_fUpDeltaDisplay += m_fDeltaUpSpeed * seconds;
    // The arc has come down to the straight line, which ends the flight there.
    if (mDisplace < m_fUpDeltaDisplay) {
        mDisplace = m_fUpDeltaDisplay;
        m_bIsMoving = false;
    }
    // The offset is part of `mPreTargetPos` too, so a target that stands still adds no shift.
    m_vPos = m_vDownPos + m_vUpDir * mDisplace + (target + m_vOffSet - mPreTargetPos);
}

} // namespace RUDavado
