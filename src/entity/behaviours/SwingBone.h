#pragma once

#include "core/Prelude.h"
#include "host/math/Quaternion.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

/// Makes a bone and all below it lag behind their parents' movement, like a tail or a ribbon. It adds itself to its
/// children, and works on the pose that the animation has written.
class SwingBone : public Behaviour {
public:
    // How fast the lag of the position, and of the rotation, is pulled back: shares in a second.
    UE_SAVED float drag = 50;
    UE_SAVED float angelDrag = 50;
    /// Passes these three settings on to the bones below.
    UE_SAVED bool affectChild = true;
    /// Only the root is ticked; it moves the others.
    UE_SAVED bool IsRoot = true;

    void UpdateBone();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Lag(Transform& bone);

    Handle<Transform> baseTransform;
    Vector3 m_LastPos;
    Quaternion m_LastRot;
    List<Handle<SwingBone>> m_Bones;
};

} // namespace RUDavado
