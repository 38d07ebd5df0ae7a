/*
 * Carries an object with the pointer from the start of a drag to its end. The start records the
 * touch, the home place and the grip; later events count only if they come from that same touch.
 * On release the object under the pointer decides between a new parent and the way home, while
 * disabling the item ends the carrying without a drop.
 */
#include "host/toolkit/event/DragDropItem.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/physics/Collider.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/scroll/DragScroll.h"

namespace Host {

void DragDropItem::EnableCollider(bool enabled) {
    if (const Handle<Collider> collider = GetComponent<Collider>())
        collider->Enabled(enabled);
}

void DragDropItem::OnDragStart() {
    PointerTouch* touch = EventCamera::CurrentTouch();
    Transform& transform = OwnTransform();
    const std::optional<Vector3> pointer = EventCamera::TouchOnPlane(transform, transform.Position());
    if (!IsActiveAndEnabled() || IsDragging() || !pointer)
        return;
    const bool sideways = std::abs(touch->totalDelta.x) > std::abs(touch->totalDelta.y);
    // A drag of (12, 5) is sideways: `Horizontal` accepts it and `Vertical` refuses it.
    if (restriction != Restriction::None && sideways != (restriction == Restriction::Horizontal))
        return;

    mTouchId = touch->id;
    // Without this, letting go over the item itself would also click it.
    touch->clickNotification = PointerTouch::ClickNotification::None;
    mHome = transform.Parent();
    mHomePosition = transform.LocalPosition();
    mHomeIndex = transform.SiblingIndex();
    mGrip = transform.Position() - *pointer;
    if (const Handle<DragScroll> scroll = GetComponent<DragScroll>())
        scroll->ReleasePress();
    // Rays must reach what lies beneath it.
    EnableCollider(false);
    if (carrier)
        transform.SetParent(carrier);
}

void DragDropItem::OnDrag(const Vector2&) {
    // An empty id equals no touch, so drags that were refused at the start end here too.
    if (mTouchId != EventCamera::CurrentTouchId())
        return;
    if (const std::optional<Vector3> pointer = EventCamera::TouchOnPlane(OwnTransform(), OwnTransform().Position()))
        OwnTransform().Position(*pointer + mGrip);
}

void DragDropItem::OnDragEnd() {
    if (mTouchId != EventCamera::CurrentTouchId())
        return;
    // Cleared before the drop, so that an `OnDisable` during it finds nothing left to undo.
    mTouchId.reset();
    EnableCollider(true);
    OnDragDropRelease(EventCamera::HoveredObject());
}

void DragDropItem::OnDragDropRelease(const Handle<SceneObject>& surface) {
    Transform& transform = OwnTransform();
    if (const Handle<DragDropContainer> container =
            surface ? surface->GetComponentInParent<DragDropContainer>() : nullptr) {
        transform.SetParent(container->reparentTarget ? container->reparentTarget : container->GetTransform());
        return;
    }
    transform.SetParent(mHome);
    // Index and local position are relative to the parent, so they follow its return.
    transform.SiblingIndex(mHomeIndex);
    transform.LocalPosition(mHomePosition);
}

void DragDropItem::OnDisable() {
    if (!IsDragging())
        return;
    mTouchId.reset();
    EnableCollider(true);
    if (OwnTransform().Parent() == mHome)
        OwnTransform().LocalPosition(mHomePosition);
}

} // namespace Host
