#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

namespace UEDialog {

/// Recognises a swipe in what its areas report, and tells its direction when the finger lifts. Main thread only.
class UE_SCRIPT UIDragRelease : public Behaviour {
public:
    enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    using DelegateDragRelease = Delegate<void(Direction)>;

    Event<void(Direction)> _callback;
    /// The pixels that the whole drag must exceed on its main axis.
    UE_SAVED Vector2 minAddDelta{40, 40};

    void OnDragArea(const Vector2& delta);
    void OnPressArea(bool isPress);

protected:
    void OnDestroy() override { _callback.Clear(); }

private:
    /// Once recognised, a swipe stays so until the next press.
    bool isDragHappen = false;
    Vector2 addDelta;
    Direction dir = Direction::Up;
};

/// Passes the presses and drags on its collider to a `UIDragRelease`.
class UE_SCRIPT UIDragReleaseArea : public Behaviour, public PointerHandler {
public:
    /// Without one, the nearest on its object or above.
    UE_SAVED Handle<UIDragRelease> _dragRelase;

    void OnDrag(const Vector2& delta) override;
    void OnPress(bool isPress) override;

protected:
    void Start() override;
};

} // namespace UEDialog
