#pragma once

#include "core/Prelude.h"
#include "host/toolkit/event/DragDropItem.h"

namespace UEDialog {

/// A drag-and-drop item that tells a script of its release, before it drops. Main thread only.
class UE_SCRIPT UIDragDropItemSetting : public DragDropItem {
public:
    using DragReleaseDelegate = Delegate<void()>;

    void SetDragReleaseCallback(const DragReleaseDelegate& callback) { mDragReleaseCallback = callback; }
    Handle<SceneObject> GetCurrentHoveredObject() const;
    Handle<SceneObject> GetSpecifiedPosHoveredObject(const Vector2& screenTouchPos) const;

protected:
    void OnDragDropRelease(const Handle<SceneObject>& surface) override;

private:
    DragReleaseDelegate mDragReleaseCallback;
};

} // namespace UEDialog
