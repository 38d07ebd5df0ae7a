#pragma once

#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

/// Marks an object whose collider, or whose children's, takes dropped items.
class UE_SCRIPT DragDropContainer : public Component {
public:
    /// The items' new parent; without one, its own object.
    UE_SAVED Handle<Transform> reparentTarget;
};

/// Lets the pointer carry its object around. Dropped on a container it moves into that, and otherwise it goes back.
/// Main thread only.
class UE_SCRIPT DragDropItem : public Behaviour, public PointerHandler {
public:
    /// The way in which a drag must begin to pick the item up; other drags are left to the list that it is in.
    enum class Restriction { None, Horizontal, Vertical };

    UE_SAVED Restriction restriction = Restriction::None;
    /// Its parent while it is carried, such as a panel above all others that does not clip. Optional.
    UE_SAVED Handle<Transform> carrier;

    UE_PROPERTY bool IsDragging() const { return mTouchId.has_value(); }

protected:
    /// `surface` is the object that it was let go over, if any.
    virtual void OnDragDropRelease(const Handle<SceneObject>& surface);

    void OnDragStart() override;
    void OnDrag(const Vector2& delta) override;
    void OnDragEnd() override;
    void OnDisable() override;

private:
    void EnableCollider(bool enabled);

    std::optional<int> mTouchId;
    Handle<Transform> mHome;
    Vector3 mHomePosition;
    int mHomeIndex = 0;
    /// From the pointer to the item, in the world.
    Vector3 mGrip;
};

} // namespace Host
