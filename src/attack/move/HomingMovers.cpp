/*
 * Moves projectiles that aim at the target's present position in each step. `StartMove` lets the
 * base class set the way, then sets the speeds or the first position that `Advance` works on.
 * Linear and accelerating flight go directly through `StepTowards`, and curved flight joins them
 * once it has turned. The helix circles a centre that homes, and the meteor falls from above the
 * target.
 */
#include "attack/move/HomingMovers.h"

#include "host/math/Random.h"

#include <numbers>

namespace RUDavado {
namespace {

/// In metres: it is compared with the whole way to the target, not with its direction.
constexpr float kSteepHeight = 0.9f;
/// The cosine from which a curving projectile counts as pointing at its target.
constexpr float kAligned = 0.95f;

/// Two unit axes at right angles to a way.
struct SideAxes {
    Vector3 side;
    Vector3 lift;
};

// Crossing with up gives nothing for a vertical way, so steep ones are crossed with right instead:
// (0, -10, 0) still yields two usable axes. A zero way gives zero axes.
SideAxes SideAxesOf(const Vector3& way) {
    if (std::abs(way.y) > kSteepHeight) {
        const Vector3 lift = Vector3::Cross(way, Vector3::Right()).Normalized();
        return {Vector3::Cross(lift, way).Normalized(), lift};
    }
    const Vector3 side = Vector3::Cross(Vector3::Up(), way).Normalized();
    return {side, Vector3::Cross(way, side).Normalized()};
}

} // namespace

void UEAttackActionLinearMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    UEAttackActionMoveBase::StartMove(vHost, vTarget);
    m_vMoveDir.Normalize();
    mfSpeed = m_fFlySpeed;
}

void UEAttackActionLinearMove::Advance(float seconds, const Vector3& target) {
    StepTowards(target, mfSpeed * seconds);
}

void UEAttackActionAccMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    UEAttackActionMoveBase::StartMove(vHost, vTarget);
    m_vMoveDir.Normalize();
    m_fSpeed = 0;
}

void UEAttackActionAccMove::Advance(float seconds, const Vector3& target) {
    StepTowards(target, Accelerate(m_fSpeed, m_fAcc, seconds));
}

void UEAttackActionCurvedMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    UEAttackActionMoveBase::StartMove(vHost, vTarget);
    const auto [side, lift] = SideAxesOf(m_vMoveDir);
    Vector3 direction = side * Random::Range(-1.f, 1.f);
    direction += lift * Random::Range(0.f, 1.f);
    // `side` crossed with `lift` points along the way, and the factor is 0 or less, so the launch
    // direction has no part towards the target.
    direction += Vector3::Cross(side, lift).Normalized() * Random::Range(-1.f, 0.f);
    m_vVel = direction.Normalized() * m_fFlySpeed;
    m_bLine = false;
}

void UEAttackActionCurvedMove::Advance(float seconds, const Vector3& target) {
    m_vMoveDir = target - m_vPos;
    const Vector3 aim = m_vMoveDir.Normalized();
    // A cosine of 0.95 is about 18 degrees. From then on `m_bLine` stays set and the flight goes
    // straight, carrying over the speed it had.
    if (!m_bLine && Vector3::Dot(m_vVel.Normalized(), aim) > kAligned) {
        m_fLineSpeed = m_vVel.Magnitude();
        m_bLine = true;
    }
    if (m_bLine) {
        StepTowards(target, Accelerate(m_fLineSpeed, m_fAcc, seconds));
    } else if (Vector3::Dot(m_vVel, m_vMoveDir) > 0) {
        // Adds the difference between the two directions, which turns the velocity and fades as
        // they align.
        m_vVel += (aim - m_vVel.Normalized()) * m_fAcc * seconds;
        m_vPos += m_vVel * seconds;
    } else {
        // Not yet heading for the target: the pull is added whole, and the position uses the mean
        // of the old and new velocity.
        const Vector3 before = m_vVel;
        m_vVel += aim * m_fAcc * seconds;
        m_vPos += (before + m_vVel) * seconds * 0.5f;
    }
}

void UEAttackActionHelixMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    UEAttackActionMoveBase::StartMove(vHost, vTarget);
    const float distance = m_vMoveDir.Magnitude();
    m_vCenter = vHost;
    // Raises the speed when the normal one is too slow: 100 at speed 10 would take 10 seconds, so
    // with at most 5 it flies at 20.
    m_fSpeed = distance <= m_fFlySpeed * m_dwMaxFlyTime ? m_fFlySpeed : distance / m_dwMaxFlyTime;
    m_vPos = m_vCenter + SideAxesOf(m_vMoveDir).side * m_fRadius;
    m_fAngle = m_fTotalFlyDis = 0;
}

void UEAttackActionHelixMove::Advance(float seconds, const Vector3& target) {
    m_vMoveDir = target - m_vCenter;
    const float distance = m_vMoveDir.Magnitude();
    const float step = CapStep(Accelerate(m_fSpeed, m_fAcc, seconds), distance);
    m_fTotalFlyDis += step;
    m_vCenter += m_vMoveDir.Normalized() * step;
    m_fAngle -= m_fAngleVel * seconds;

    const auto [side, lift] = SideAxesOf(m_vMoveDir);
    // The circle narrows as the centre gets closer: with radius 2, 30 to go and 10 flown it is
    // 1.5. The test avoids dividing 0 by 0.
    const float radius = distance > 0 ? m_fRadius * distance / (distance + m_fTotalFlyDis) : 0;
    m_vPos = m_vCenter + side * radius * std::cos(m_fAngle) + lift * radius * std::sin(m_fAngle);
}

void UEAttackActionMeteoricMove::StartMove(const Vector3& vHost, const Vector3& vTarget) {
    UEAttackActionMoveBase::StartMove(vHost, vTarget);
    const float angle = Random::Value() * 2 * std::numbers::pi_v<float>;
    const float distance = Random::Value() * m_fRadius;
    m_vPos = vTarget + Vector3(distance * std::cos(angle), _fall_height, distance * std::sin(angle));
    m_vMoveDir = Vector3::Down();
}

void UEAttackActionMeteoricMove::Advance(float seconds, const Vector3& target) {
    m_vMoveDir = target - m_vPos;
    m_vPos += m_vMoveDir.Normalized() * m_fFlySpeed * seconds;
    // Closer than that the way has no direction to fall along, and the projectile would hang there.
    if (m_vPos.y <= target.y || Vector3::Distance(m_vPos, target) <= Math::ZeroLength) {
        // A long step may pass below the target, so the height is put back to the target's.
        m_vPos.y = target.y;
        m_bIsMoving = false;
    }
}

} // namespace RUDavado
