/*
 * Sums up the drag since the last press, picks a direction from the sum, and raises the callback
 * on release if the sum ever passed the threshold. The areas only forward their input, so several
 * can feed one recogniser.
 */
#include "ui/effect/touch/UIDragRelease.h"

#include "host/object/SceneObject.h"

namespace UEDialog {

void UIDragRelease::OnDragArea(const Vector2& delta) {
    addDelta += delta;
    const Vector2 length = Vector2::Abs(addDelta);
    const bool isHorizontal = length.x > length.y;
    // With a threshold of 40, a sum of (50, 30) is a swipe to the right, and (40, 30) is none yet.
    // Equal lengths count as vertical.
    if (isHorizontal ? length.x <= minAddDelta.x : length.y <= minAddDelta.y)
        return;
    isDragHappen = true;
    if (isHorizontal)
        dir = addDelta.x > 0 ? Direction::Right : Direction::Left;
    else
        dir = addDelta.y > 0 ? Direction::Up : Direction::Down;
}

void UIDragRelease::OnPressArea(bool isPress) {
    if (isPress) {
        isDragHappen = false;
        addDelta = {};
    } else if (isDragHappen) {
        _callback(dir);
    }
}

void UIDragReleaseArea::Start() {
    if (!_dragRelase)
        _dragRelase = GetComponentInParent<UIDragRelease>();
}

void UIDragReleaseArea::OnDrag(const Vector2& delta) {
    if (_dragRelase)
        _dragRelase->OnDragArea(delta);
}

void UIDragReleaseArea::OnPress(bool isPress) {
    if (_dragRelase)
        _dragRelase->OnPressArea(isPress);
}

} // namespace UEDialog
