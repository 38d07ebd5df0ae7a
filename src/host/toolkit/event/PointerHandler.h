#pragma once

#include "host/math/Vector2.h"
#include "host/object/Basics.h"

namespace Host {

/// A further base for components that want the pointer's events on their object, which needs an enabled collider.
/// Every such component on an active object gets them, enabled or not. `EventCamera::CurrentTouch` tells more.
///
/// A tap gives `OnPress(true)`, `OnPress(false)`, `OnClick` and, if it is a second one, `OnDoubleClick`. A drag puts
/// `OnDragStart`, `OnDrag`s and `OnDragEnd` between the presses.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnHover(bool isOver) {}
    virtual void OnPress(bool isPressed) {}
    /// A press selects an object, and takes the selection from the one that had it.
    virtual void OnSelect(bool isSelected) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnDragStart() {}
    /// `delta` is this frame's movement in screen pixels.
    virtual void OnDrag(const Vector2& delta) {}
    virtual void OnDragEnd() {}
    /// A drag that began on `draggedObject` came over this object, or left it.
    virtual void OnDragOver(const Handle<SceneObject>& draggedObject) {}
    virtual void OnDragOut(const Handle<SceneObject>& draggedObject) {}
    virtual void OnDrop(const Handle<SceneObject>& draggedObject) {}
    virtual void OnScroll(float notches) {}
};

} // namespace Host
