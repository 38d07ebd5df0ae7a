#pragma once

#include "attack/shake/UEShakeParam.h"

namespace RUDavado {

/// Moves one object's local position in steps around where it stood, by the real clock, and then puts it back.
/// Its owner takes it from `UEMonoHelperUtil` and ticks it. Main thread only.
class UEShakeAlgorithmNew : public Object {
public:
    void SetShakeObj(const Handle<SceneObject>& obj);
    /// A running shake ends first, so the rest position never drifts.
    void BeginShake(const UEShakeParam& param);
    /// `deltime` is not used.
    void Update(float deltime);

    bool Enable() const { return mEnable; }
    void Enable(bool enable) { SetEnable(enable); }
    void SetEnable(bool bEnable);

    // These end the shake and forget the object.
    void StopShake();
    void OnDestroy();
    /// Touches no object.
    void OnResetClass();

private:
    /// Takes a step when one is due. False when the shake is over.
    bool Advance();
    void Step();

    /// Its amplitude weakens with every step.
    UEShakeParam mParam;
    float m_amplitude = 0;
    Vector3 m_vIniPoint;
    Vector3 m_vCurRange;
    /// Real seconds.
    double mStartTime = 0;
    /// Milliseconds from the start to the last step.
    double m_fLastTime = 0;
    Handle<SceneObject> mShakeObj;
    bool mEnable = false;
    /// The next step goes to the positive side.
    bool m_bDir = true;
};

} // namespace RUDavado
