#pragma once

#include "attack/move/UEAttackActionMoveParam.h"
#include "host/math/Quaternion.h"
#include "host/object/Out.h"

namespace RUDavado {

enum class EmitShape : int32_t { enumBox = 0, enumSphere = 1, enumCylinder = 2, enumShapeNum = 3 };

/// Works out the path of one projectile, which owns it. Units are metres, seconds and radians. Main thread only.
class UEAttackActionMoveBase : public Object {
public:
    explicit UEAttackActionMoveBase(UEMoveMode mode) : mMode(mode) {}

    /// Null for a mode without a mover.
    static Ref<UEAttackActionMoveBase> CreateMoveMethod(UEMoveMode mode);

    virtual void StartMove(const Vector3& vHost, const Vector3& vTarget);
    /// True when the flight is over: in the tick in which its time runs out, or in the tick after its arrival.
    virtual bool TickMove(float dwDeltaTime, const Vector3& vHostPos, const Vector3& vTargetPos);
    virtual void Clear() {}
    virtual void OnReset();

    void SetFlySpeed(float fSpeed) { m_fFlySpeed = fSpeed; }
    void SetMaxFlyTime(float dwTime) { m_dwMaxFlyTime = dwTime; }
    void SetGravity(float fGravity) { m_fGravity = fGravity; }
    // A mover ignores what it has no use for. The four angles are degrees.
    virtual void SetAngleZAxisStart(float v) {}
    virtual void SetAngleXAxisStart(float v) {}
    virtual void SetAngleZAxisEnd(float v) {}
    virtual void SetAngleXAxisEnd(float v) {}
    virtual void SetFlyAccSpeed(float acc) {}
    virtual void SetFlyAngelVel(float av) {}
    virtual void SetFlyRadius(float radius) {}
    virtual void SetOffSetDistance(float v) {}

    UEMoveMode Mode() const { return mMode; }
    void MoveParam(const Ref<UEAttackActionMoveParam>& param) { m_pMoveParam = param; }
    Vector3 GetPos() const { return m_vPos; }
    /// Of any length.
    Vector3 GetMoveDir() const { return m_vMoveDir; }
    /// From the target to the point aimed at.
    Vector3 GetOffSet() const { return m_vOffSet; }

    /// The length, or 0 for one that is nearly so.
    static float Normalize(const Vector3& v);
    /// The axis is taken as it is.
    static void AxisAngleToQuad(const Vector3& axis, float angle, Out<Quaternion> rotation);
    /// The same rotation, as a result.
    static Quaternion ConvertFromAxisAngle(const Vector3& axis, float angle);
    /// Whether the point lies in the emission area.
    bool IsPosInRange(const Vector3& point) const;

protected:
    /// One tick of a flight that is still on. Arrival clears `m_bIsMoving`.
    virtual void Advance(float seconds, const Vector3& target) {}
    /// `step`, or `distance` when that is no longer, which is the arrival.
    float CapStep(float step, float distance);
    /// Moves straight at the target, facing it.
    void StepTowards(const Vector3& target, float step);
    /// Changes `speed` by the acceleration, and answers the way covered meanwhile.
    static float Accelerate(float& speed, float acceleration, float seconds);

    Vector3 m_vPos;
    Vector3 m_vMoveDir;
    Vector3 m_vOffSet;
    float m_fFlySpeed = 0;
    float m_dwMaxFlyTime = 2;
    float m_fGravity = 0;
    bool m_bIsMoving = false;
    float m_CurrTime = 0;

    // The emission area.
    EmitShape m_Shape = EmitShape::enumBox;
    Vector3 m_vSize;
    float m_fSquare = 0;
    float m_fSquareH = 0;

private:
    UEMoveMode mMode;
    Ref<UEAttackActionMoveParam> m_pMoveParam;
};

} // namespace RUDavado
