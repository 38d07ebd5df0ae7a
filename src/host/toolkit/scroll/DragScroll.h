#pragma once

#include "host/object/Component.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

class ScrollView;

/// Makes presses, drags and the wheel on its object's collider move a scroll view. Main thread only.
class UE_SCRIPT DragScroll : public Component, public PointerHandler {
public:
    UE_SAVED Handle<ScrollView> scrollView;
    /// Whether, lacking a scroll view, it takes the nearest one above it.
    UE_SAVED bool findsScrollView = true;

    /// Deactivated while pressed, it lets go of its scroll view, unless that has a component of this class below it:
    /// a list that recycles its cells in mid-drag goes on being dragged.
    static inline const Type* ignoreType = nullptr;

    /// Lets go of the scroll view now, for the rest of this press.
    void ReleasePress();

protected:
    void OnPress(bool isPressed) override;
    void OnDrag(const Vector2& delta) override;
    void OnScroll(float notches) override;
    void OnDisable() override;

private:
    Handle<ScrollView> Target() const;

    Handle<ScrollView> mPressed;
};

} // namespace Host
