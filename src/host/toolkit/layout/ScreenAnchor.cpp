/*
 * Finds a rectangle in the space of the object's parent and moves the object to a point of it.
 * `Place` asks `Area` for the rectangle, which comes from the container's outline, from the view,
 * or from the average of both. `ViewArea` projects the camera's pixels into the scene, or falls
 * back on the screen's size in root units. Enabled anchors sit in a live list that `UpdateAll`
 * steps through.
 */
#include "host/toolkit/layout/ScreenAnchor.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/render/Camera.h"
#include "host/system/Screen.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/LayoutRect.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/layout/WidgetBounds.h"

namespace Host {

Rect ScreenAnchor::ViewArea(const Vector2& inset) const {
    const Transform* parent = OwnTransform().ParentPointer();
    if (const Handle<Camera> view = camera ? camera : EventCamera::CameraForLayer(OwnObject().Layer())) {
        const Rect pixels(view->PixelRect().Position() + inset, view->PixelRect().Size() - inset * 2);
        // Taken at the object's own depth, since a perspective view widens with distance.
        Corners corners = WidgetBounds::ViewCorners(*view, pixels, OwnTransform().Position());
        for (Vector3& corner : corners)
            corner = parent ? parent->InverseTransformPoint(corner) : corner;
        return EnclosingRect(corners);
    }
    const Handle<RootScaler> root = GetComponentInParent<RootScaler>(true);
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const Vector2 size = (screen - inset * 2) * (root ? root->PixelSizeAdjustment() : 1);
    const Matrix4x4 toParent = root ? WidgetBounds::Between(root->OwnTransform(), parent) : Matrix4x4();
    // Centred on the root's origin: 1280 by 720 units run from (-640, -360) to (640, 360).
    return EnclosingRect(TransformCorners(toParent, CornersOf({size / -2, size})));
}

Rect ScreenAnchor::Area() const {
    if (adaptation == Adaptation::WholeScreen)
        return ViewArea({});
    const Transform* parent = OwnTransform().ParentPointer();
    const Rect safe = container ? WidgetBounds::OutlineOf(container->OwnTransform(), parent, OwnTransform().Position())
                                : ViewArea(safeInset);
    if (adaptation == Adaptation::SafeArea)
        return safe;
    const Rect whole = ViewArea({});
    return {(safe.Position() + whole.Position()) / 2, (safe.Size() + whole.Size()) / 2};
}

void ScreenAnchor::Place() {
    const Rect area = Area();
    // In that rectangle, `TopRight` gives (640, 360); a relative offset of (-0.1, 0) moves it left
    // by 128 units to (512, 360).
    const Vector2 point =
        area.Position() + Vector2::Scale(area.Size(), PivotOffset(side) + relativeOffset) + pixelOffset;
    OwnTransform().LocalPosition({Math::Round(point.x), Math::Round(point.y), OwnTransform().LocalPosition().z});
    // Disabled before the callback runs, so a handler that enables it again has the last word.
    if (runOnlyOnce)
        Enabled(false);
    onUpdated();
}

void ScreenAnchor::UpdateAll() {
    LiveList<ScreenAnchor>::Instance().Step("ScreenAnchor", [](ScreenAnchor& anchor) {
        if (anchor.updates)
            anchor.Place();
    });
}

void ScreenAnchor::OnEnable() {
    LiveList<ScreenAnchor>::Instance().Add(this);
}

void ScreenAnchor::OnDisable() {
    LiveList<ScreenAnchor>::Instance().Remove(this);
}

} // namespace Host
