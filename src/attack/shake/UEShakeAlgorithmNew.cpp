/*
 * Offsets an object's local position around a saved rest point. `SetEnable` is the hub: switching
 * on saves the rest point and resets the clock, and switching off writes the point back. `Update`
 * asks `Advance` whether the shake goes on, and `Step` picks the next offset.
 */
#include "attack/shake/UEShakeAlgorithmNew.h"

#include "host/math/Random.h"
#include "host/object/Scene.h"

namespace RUDavado {

void UEShakeAlgorithmNew::SetShakeObj(const Handle<SceneObject>& obj) {
    mShakeObj = obj;
}

void UEShakeAlgorithmNew::BeginShake(const UEShakeParam& param) {
    // Without this a running shake would make the later `SetEnable(true)` return early, keeping
    // the old clock and amplitude.
    SetEnable(false);
    mParam = param;
    m_amplitude = param.Amplitude;
    SetEnable(true);
}

void UEShakeAlgorithmNew::SetEnable(bool bEnable) {
    if (std::exchange(mEnable, bEnable) == bEnable || !mShakeObj)
        return;
    if (!bEnable) {
        mShakeObj->GetTransform()->LocalPosition(std::exchange(m_vIniPoint, {}));
        return;
    }
    mParam.Amplitude = m_amplitude;
    mStartTime = Time::RealSeconds();
    // One period back makes the first step due at once: with a period of 50, 16 ms gives 16 + 50 =
    // 66, which exceeds 50.
    m_fLastTime = -static_cast<double>(mParam.PeriodTime);
    m_vCurRange = {};
    m_vIniPoint = mShakeObj->GetTransform()->LocalPosition();
}

void UEShakeAlgorithmNew::Update(float deltime) {
    if (!mEnable)
        return;
    if (!Advance())
        SetEnable(false);
    else if (mShakeObj)
        mShakeObj->GetTransform()->LocalPosition(m_vIniPoint + m_vCurRange);
}

bool UEShakeAlgorithmNew::Advance() {
    const double milliseconds = (Time::RealSeconds() - mStartTime) * 1000;
    if (mParam.MaxTime == 0 || milliseconds >= mParam.MaxTime)
        return false;
    if (milliseconds - m_fLastTime > mParam.PeriodTime) {
        Step();
        m_fLastTime = milliseconds;
    }
    // With amplitude 1 and weakening 0.4, the steps leave 0.6, 0.2 and -0.2. The third ends the
    // shake, so its offset is never shown.
    return mParam.Amplitude >= 0;
}

void UEShakeAlgorithmNew::Step() {
    const float offset = m_bDir ? mParam.Amplitude : -mParam.Amplitude;
    switch (mParam.ShakeMode) {
    case CameraShakeType::Random:
        for (int axis = 0; axis < 3; ++axis)
            m_vCurRange[axis] = mParam.Amplitude * (2 * Random::Value() - 1);
        break;
    case CameraShakeType::UpAndDown: m_vCurRange.y = offset; break;
    case CameraShakeType::LeftAndRight: m_vCurRange.x = offset; break;
    case CameraShakeType::ForwordAndBack: m_vCurRange.z = offset; break;
    }
    mParam.Amplitude -= mParam.WeakValue;
    m_bDir = !m_bDir;
}

void UEShakeAlgorithmNew::StopShake() {
    // The object must go back before its handle is dropped.
    SetEnable(false);
    mShakeObj.Reset();
}

void UEShakeAlgorithmNew::OnDestroy() {
    StopShake();
}

void UEShakeAlgorithmNew::OnResetClass() {
    m_amplitude = 0;
    m_vIniPoint = m_vCurRange = {};
    mStartTime = m_fLastTime = 0;
    mShakeObj.Reset();
    mEnable = false;
    m_bDir = true;
}

} // namespace RUDavado
