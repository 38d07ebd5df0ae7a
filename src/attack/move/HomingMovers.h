#pragma once

// The movers that aim anew at their target in every tick.

#include "attack/move/UEAttackActionMoveBase.h"

namespace RUDavado {

/// Straight, at the fly speed.
class UEAttackActionLinearMove : public UEAttackActionMoveBase {
public:
    using UEAttackActionMoveBase::UEAttackActionMoveBase;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;

protected:
    void Advance(float seconds, const Vector3& target) override;

private:
    float mfSpeed = 0;
};

/// Straight, speeding up from rest.
class UEAttackActionAccMove : public UEAttackActionMoveBase {
public:
    using UEAttackActionMoveBase::UEAttackActionMoveBase;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;
    void SetFlyAccSpeed(float acc) override { m_fAcc = acc; }

protected:
    void Advance(float seconds, const Vector3& target) override;

private:
    float m_fAcc = 0;
    float m_fSpeed = 0;
};

/// Leaves in a random direction away from the target, turns, and flies straight once it points at it.
class UEAttackActionCurvedMove : public UEAttackActionMoveBase {
public:
    using UEAttackActionMoveBase::UEAttackActionMoveBase;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;
    void SetFlyAccSpeed(float acc) override { m_fAcc = acc; }

protected:
    void Advance(float seconds, const Vector3& target) override;

private:
    float m_fLineSpeed = 0;
    float m_fAcc = 0;
    /// The straight phase has begun.
    bool m_bLine = false;
    Vector3 m_vVel;
};

/// Circles a centre that flies straight. The circle shrinks on the way.
class UEAttackActionHelixMove : public UEAttackActionMoveBase {
public:
    using UEAttackActionMoveBase::UEAttackActionMoveBase;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;
    void SetFlyAccSpeed(float acc) override { m_fAcc = acc; }
    void SetFlyAngelVel(float av) override { m_fAngleVel = av; }
    void SetFlyRadius(float radius) override { m_fRadius = radius; }

protected:
    void Advance(float seconds, const Vector3& target) override;

private:
    float m_fRadius = 1.5f;
    float m_fAngle = 0;
    float m_fSpeed = 0;
    float m_fAcc = 0;
    float m_fTotalFlyDis = 0;
    float m_fAngleVel = 0;
    Vector3 m_vCenter;
};

/// Falls on the target from a random point above it.
class UEAttackActionMeteoricMove : public UEAttackActionMoveBase {
public:
    using UEAttackActionMoveBase::UEAttackActionMoveBase;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;

protected:
    void Advance(float seconds, const Vector3& target) override;

private:
    static constexpr float _fall_height = 10;
    static constexpr float m_fRadius = 12;
};

} // namespace RUDavado
