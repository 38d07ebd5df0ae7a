#pragma once

#include "host/math/Color.h"
#include "host/object/Component.h"

namespace Host {

enum class LightKind { Directional, Point };

/// Lights the scene while it is active and enabled. A camera uses the brightest directional light, which shines along
/// its object's forward axis, and the eight nearest point lights that reach into its view.
class UE_SCRIPT Light : public Component {
public:
    UE_SAVED LightKind kind = LightKind::Directional;
    UE_SAVED Color color = Color::White();
    UE_SAVED float intensity = 1;
    /// Where a point light has faded to nothing, in metres.
    UE_SAVED float range = 10;

    UE_HIDDEN static const List<Light*>& Running();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Host
