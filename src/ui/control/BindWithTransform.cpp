/*
 * Copies the target's position to its own object, once in `Bind` and then at each
 * `UpdateBindWithTransform`, which steps through the binders that are enabled.
 */
#include "ui/control/BindWithTransform.h"

#include "core/TransformExtensions.h"
#include "host/object/Scene.h"
#include "host/toolkit/LiveList.h"

namespace UEDialog {

void BindWithTransform::Bind(const Handle<Transform>& trans) {
    target = trans;
    _Update();
}

void BindWithTransform::_Update() {
    // Without a target, or before the first enable, the object stays where it is.
    if (target && mTrans)
        TransformExtensions::SetPosition(mTrans, target->Position());
}

void BindWithTransform::UpdateBindWithTransform() {
    LiveList<BindWithTransform>::Instance().Step("BindWithTransform",
                                                 [](BindWithTransform& binder) { binder._Update(); });
}

void BindWithTransform::OnEnable() {
    mTrans = GetTransform();
    LiveList<BindWithTransform>::Instance().Add(this);
}

void BindWithTransform::OnDisable() {
    LiveList<BindWithTransform>::Instance().Remove(this);
}

} // namespace UEDialog
