#pragma once

// The movers that plan an arc at the start, and shift the whole of it when their target moves.

#include "attack/move/UEAttackActionMoveBase.h"

namespace RUDavado {

/// What both arcs share. Without a way to go it arrives at once; without speed it waits for its time to run out.
class ArcMover : public UEAttackActionMoveBase {
public:
    using UEAttackActionMoveBase::UEAttackActionMoveBase;

protected:
    /// Starts towards `aim`, and works out the flight time. False when there is no arc to fly.
    bool PlanFlight(const Vector3& start, const Vector3& aim);
    void Advance(float seconds, const Vector3& target) final;
    virtual void FollowArc(float seconds, const Vector3& target) = 0;

    /// 0 without an arc.
    float m_fTotalTime = 0;
    /// The point aimed at when it started.
    Vector3 mPreTargetPos;
    /// Where it would be without its lift.
    Vector3 m_vDownPos;
};

/// A throw under gravity, advancing over the ground at the fly speed.
class UEAttackActionParabolicMove : public ArcMover {
public:
    using ArcMover::ArcMover;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;

protected:
    void FollowArc(float seconds, const Vector3& target) override;

private:
    Vector3 m_vDownDir;
    float mY = 0;
    float mXVel = 0;
    float mYVel = 0;
    float mZVel = 0;
};

/// A throw in a plane that is rolled and tilted at random, to a random point around the target.
class UEAttackActionMultiDirParabolicMove : public ArcMover {
public:
    using ArcMover::ArcMover;

    void StartMove(const Vector3& vHost, const Vector3& vTarget) override;
    void SetAngleZAxisStart(float v) override { mAngleZAxisStart = v * Math::DegToRad; }
    void SetAngleXAxisStart(float v) override { mAngleXAxisStart = v * Math::DegToRad; }
    void SetAngleZAxisEnd(float v) override { mAngleZAxisEnd = v * Math::DegToRad; }
    void SetAngleXAxisEnd(float v) override { mAngleXAxisEnd = v * Math::DegToRad; }
    void SetOffSetDistance(float v) override { mOffsetDistance = v; }

protected:
    void FollowArc(float seconds, const Vector3& target) override;

private:
    void TurnPlane(const Vector3& line, float roll, float tilt);

    Vector3 m_vUpDir;
    Vector3 m_vForwardDir;
    float m_fForwardSpeed = 0;
    // The lift of the straight line and its speed, and the same of the arc.
    float m_fUpDeltaDisplay = 0;
    float m_fDeltaUpSpeed = 0;
    float mDisplace = 0;
    float mDisplaceVel = 0;

    float mAngleZAxisStart = 0;
    float mAngleXAxisStart = 0;
    float mAngleZAxisEnd = 0;
    float mAngleXAxisEnd = 0;
    float mOffsetDistance = 0;
};

} // namespace RUDavado
