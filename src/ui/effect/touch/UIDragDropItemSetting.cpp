/*
 * Adds a script callback to the release of a dragged item, and lets scripts ask which object lies
 * under the current touch or under a given screen point.
 */
#include "ui/effect/touch/UIDragDropItemSetting.h"

#include "host/object/SceneObject.h"
#include "host/toolkit/event/EventCamera.h"

namespace UEDialog {

Handle<SceneObject> UIDragDropItemSetting::GetCurrentHoveredObject() const {
    // During the release itself the lifted finger is still over its surface.
    const PointerTouch* touch = EventCamera::CurrentTouch();
    return touch ? touch->current : EventCamera::HoveredObject();
}

Handle<SceneObject> UIDragDropItemSetting::GetSpecifiedPosHoveredObject(const Vector2& screenTouchPos) const {
    return EventCamera::Raycast(screenTouchPos);
}

void UIDragDropItemSetting::OnDragDropRelease(const Handle<SceneObject>& surface) {
    mDragReleaseCallback();
    // The callback may have destroyed this item, and the base class must not go on with the drop
    // then.
    if (!IsDestroyed())
        DragDropItem::OnDragDropRelease(surface);
}

} // namespace UEDialog
