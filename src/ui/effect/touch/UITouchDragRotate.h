#pragma once

#include "core/Prelude.h"
#include "host/math/Quaternion.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

namespace UEDialog {

/// Turns a target about its parent's vertical axis as its collider is dragged sideways. Main thread only.
class UE_SCRIPT UITouchDragRotate : public Behaviour, public PointerHandler {
public:
    /// Without one, its own transform.
    UE_SAVED Handle<Transform> target;
    UE_SAVED float speed = 1;
    UE_SAVED bool enable = true;
    /// Degrees from `defaultRotate`. A step that would end beyond is dropped whole.
    UE_SAVED float maxAngle = 180;
    UE_SAVED Quaternion defaultRotate;

    void OnDrag(const Vector2& delta) override;

protected:
    void Start() override { mTrans = GetTransform(); }

private:
    Handle<Transform> mTrans;
};

} // namespace UEDialog
