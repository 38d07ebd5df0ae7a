#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"

namespace RUDavado {

/// The level's light, which it hands to the shaders as global values. The scene owns it, across maps. Times are in
/// seconds. Main thread only.
class UE_SCRIPT UELightMan : public Object {
public:
    // The values in force. Writing them publishes nothing.
    Color diffuseColor = Color::White();
    Color diffuseBackColor = Color::Black();
    float diffuseFactor = 1;
    /// Before the sky's rotation.
    Vector3 originSunDir = Vector3::Up();

    /// Sets the level's own light, and publishes it even over the interface's.
    void Init(const Color& difColor, const Color& difBackColor, float difFactor, const Vector3& sunDir);

    /// Turns with the sky.
    UE_PROPERTY Vector3 SunDir() const;
    UE_PROPERTY void SunDir(const Vector3& direction) { originSunDir = direction; }
    /// `speed` is in degrees a second, and the angle goes on from where it was. The last two have no effect.
    void SetRotateSky(bool rotate, const Vector3& axis, float speed, const Vector3& secondAxis, float secondSpeed);

    /// Shows another light, as for a character in a dialog. The level's goes on changing unseen.
    void SetUIDiffuseParam(const Color& difColor, const Color& difBackColor, float difFactor, const Vector3& sunDir);
    void RecoverDiffuseParamFromUI();

    void SetDiffuseColor(const Color& difColor, const Color& difBackColor, float time);
    /// Back to the colours of `Init`.
    void ResetDiffuseColor(float time);

    void Update(float dt);
    void UnLoad();

private:
    void ApplyColors(const Color& diffuse, const Color& back);
    void StepColorFade(float dt);
    void StepRotation(float dt);

    bool UIDiffuseIsRunning = false;
    Color diffuseColorScene = Color::White();
    Color diffuseBackColorScene = Color::Black();

    Color diffuseColorSrc = Color::White();
    Color diffuseBackColorSrc = Color::Black();
    Color diffuseColorDst = Color::White();
    Color diffuseBackColorDst = Color::Black();
    /// 1 over the fade's whole time.
    float _diffColorTimeScale = 0;
    /// What is left of it.
    float _diffColorFadeTime = 0;
    bool _isDiffColorFade = false;

    bool mIsRotate = false;
    Vector3 mAxis = Vector3::Up();
    float mRotateSpeed = 1;
    Quaternion mCurRotate;
    float mCurAngle = 0;
};

} // namespace RUDavado
