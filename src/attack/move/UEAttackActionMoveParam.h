#pragma once

#include "attack/data/AttackTypes.h"
#include "core/Prelude.h"
#include "host/object/Ref.h"

namespace RUDavado {

/// Further settings of a mover, for editing tools. No mover reads them.
class UEAttackActionMoveParam : public Object {
public:
    explicit UEAttackActionMoveParam(UEMoveMode mode) : m_nMode(mode) {}

    UEMoveMode MoveMode() const { return m_nMode; }
    /// Takes the settings of a record of the same class, and keeps its own mode.
    virtual void Clone(const Ref<UEAttackActionMoveParam>& other) {}

private:
    UEMoveMode m_nMode;
};

struct MissileMoveFields {
    float m_fInitYaw = 0;
    int m_nCurveTime = 400;
    float m_fCurveAmplitude = 1;
    bool m_bAverage = false;
    bool m_bHalfAverage = false;
    int m_nCurveStayTime = 0;
    float m_fCurveStayAmplitude = 1;
    float m_fAngleSpeedStay = 1;
    bool m_bSelfRotate = false;
};

class UEAttackActionMissileMoveParam : public UEAttackActionMoveParam, public MissileMoveFields {
public:
    using UEAttackActionMoveParam::UEAttackActionMoveParam;

    void Clone(const Ref<UEAttackActionMoveParam>& other) override;
};

} // namespace RUDavado
