#pragma once

#include "host/math/Math.h"
#include "host/object/Basics.h"
#include "host/object/Component.h"

namespace Host {

class Camera;

/// One finger, or the mouse, as the interface follows it. Positions are screen pixels from the bottom left.
struct PointerTouch {
    enum class ClickNotification {
        None,
        /// Lifting it over the pressed object clicks, however far it went.
        Always,
        /// Moving too far turns this into `None`.
        BasedOnDelta
    };

    /// A finger's id, or `EventCamera::kMouseId`.
    int id = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 totalDelta;
    /// The object under it.
    Handle<SceneObject> current;
    Handle<SceneObject> pressed;
    /// The camera through which it pressed.
    Handle<Camera> camera;
    ClickNotification clickNotification = ClickNotification::Always;
    bool isDown = false;
    bool dragStarted = false;
};

/// Makes the camera on its object send pointer events to the colliders that it sees; see `PointerHandler`. Cameras of
/// greater depth are asked first. Main thread only.
class UE_SCRIPT EventCamera : public Component {
public:
    enum class HitOrder { WidgetDepth, Distance };

    static constexpr int kMouseId = -1;

    /// Only objects on these layers that the camera also draws get events.
    UE_SAVED int eventReceiverMask = -1;
    UE_SAVED HitOrder hitOrder = HitOrder::WidgetDepth;

    /// Fires in the late step when the screen has another size than before, after the anchors have followed.
    static inline Event<void()> onScreenResize;

    /// The pointer whose event is being sent; null outside the sending.
    UE_HIDDEN static PointerTouch* CurrentTouch();
    // These keep the values of the last event.
    UE_PROPERTY static int CurrentTouchId();
    UE_PROPERTY static Handle<Camera> CurrentCamera();
    UE_PROPERTY static Vector2 LastEventPosition();
    /// Where the last ray cast that hit something hit it.
    UE_PROPERTY static Vector3 LastWorldPosition();
    /// What the last ray cast hit, if anything.
    UE_PROPERTY static Handle<SceneObject> LastHitObject();
    /// The object under the pointer that was last used. A lifted finger is over nothing.
    UE_PROPERTY static Handle<SceneObject> HoveredObject();
    UE_PROPERTY static Handle<SceneObject> SelectedObject();
    UE_PROPERTY static void SelectedObject(const Handle<SceneObject>& object);
    /// Whether the finger or the mouse button of that id is down.
    static bool IsTouchDown(int touchId);
    static bool IsPressed(const Handle<SceneObject>& object);

    /// The object that would get a press there. What is transparent or clipped away is passed by.
    static Handle<SceneObject> Raycast(const Vector2& screenPosition);
    /// The frontmost event camera that draws the layer.
    static Handle<Camera> CameraForLayer(int layer);
    /// Where the current touch meets the plane through `point` that faces as `facing` does.
    UE_HIDDEN static std::optional<Vector3> TouchOnPlane(const Transform& facing, const Vector3& point);

    /// Turns this frame's input into events.
    static void UpdateAll();
    static void LateUpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Host
