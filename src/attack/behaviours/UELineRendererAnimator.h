#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// A steady rate, or a swing along a sine.
enum class aPlayMode { Default = 0, PingPong = 1 };

/// One animated axis.
struct UE_RECORD VECTOR3 {
    bool animate = false;
    aPlayMode playMode = aPlayMode::Default;
    float valMin = 0;
    float valMax = 90;
    /// A swing's radians a second. A steady rate's units a second, where a unit of rotation is 50 degrees.
    float speed = 5;
};

/// A position, rotation or scale, axis by axis.
struct UE_RECORD TRANSFORM {
    VECTOR3 x;
    VECTOR3 y;
    VECTOR3 z;

    bool IsAnimated() const { return x.animate || y.animate || z.animate; }
};

/// Moves, turns and scales its object without a clip. What has no animated axis is left alone. Main thread only.
class UELineRendererAnimator : public Behaviour {
public:
    UE_SAVED TRANSFORM positionAni;
    /// In the world, unlike the other two.
    UE_SAVED TRANSFORM rotationAni;
    UE_SAVED TRANSFORM scaleAni;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 mPosition;
    Vector3 mDegrees;
    Vector3 mScale;
};

} // namespace RUDavado
