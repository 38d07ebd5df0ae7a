#pragma once

#include "host/object/Basics.h"
#include "host/object/Component.h"
#include "host/toolkit/layout/Pivot.h"

namespace Host {

class Camera;

/// Puts its object at a side or corner of the screen, or of a container's rectangle. Main thread only.
class UE_SCRIPT ScreenAnchor : public Component {
public:
    enum class Adaptation {
        /// The camera's whole view, whatever the container.
        WholeScreen,
        /// The container, or without one the part of the view that no notch covers.
        SafeArea,
        /// Halfway between the two.
        Flexible
    };

    /// Without one, the camera that sends events to the object's layer.
    UE_SAVED Handle<Camera> camera;
    UE_SAVED Handle<SceneObject> container;
    UE_SAVED WidgetPivot side = WidgetPivot::Center;
    UE_SAVED Adaptation adaptation = Adaptation::SafeArea;
    /// It disables itself after placing the object; enabling it places the object again.
    UE_SAVED bool runOnlyOnce = true;
    /// In fractions of the rectangle's size.
    UE_SAVED Vector2 relativeOffset;
    /// In units of the object's parent.
    UE_SAVED Vector2 pixelOffset;
    /// While off, `UpdateAll` passes this anchor by.
    bool updates = true;
    Delegate<void()> onUpdated;

    /// Screen pixels that a notch or a rounded corner covers on each side: (left and right, bottom and top).
    static inline Vector2 safeInset;

    void Place();
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ViewArea(const Vector2& inset) const;
    Rect Area() const;
};

} // namespace Host
