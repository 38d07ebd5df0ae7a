#pragma once

#include "host/math/Matrix4x4.h"
#include "host/object/Component.h"

namespace Host {

class Material;

/// While it is active and enabled, the opaque surfaces that reach into its box are drawn once more with its material.
/// The box lies along the object's forward axis; the projection is orthographic.
class UE_SCRIPT Projector : public Component {
public:
    UE_SAVED Ref<Material> material;
    /// Half the box's height.
    UE_SAVED float orthographicSize = 2;
    UE_SAVED float aspect = 1;
    UE_SAVED float nearClip = 0.1f;
    UE_SAVED float farClip = 100;
    /// Bit i spares layer i.
    UE_SAVED int ignoreLayers = 0;

    /// From the world to -1..1 in the box.
    UE_PROPERTY Matrix4x4 WorldToBox() const;

    UE_HIDDEN static const List<Projector*>& Running();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Host
