/*
 * Passes pointer events on to a scroll view, and remembers the pressed one so that drags and the
 * release reach the same view.
 */
#include "host/toolkit/scroll/DragScroll.h"

#include "host/object/SceneObject.h"
#include "host/toolkit/scroll/ScrollView.h"

namespace Host {

Handle<ScrollView> DragScroll::Target() const {
    if (!IsActiveAndEnabled())
        return nullptr;
    return scrollView || !findsScrollView ? scrollView : GetComponentInParent<ScrollView>();
}

void DragScroll::ReleasePress() {
    // Emptied before the call, so a second release or a later drag finds nothing.
    if (const Handle<ScrollView> view = std::exchange(mPressed, nullptr))
        view->Press(false);
}

void DragScroll::OnPress(bool isPressed) {
    if (!isPressed)
        return ReleasePress();
    mPressed = Target();
    if (mPressed)
        mPressed->Press(true);
}

void DragScroll::OnDrag(const Vector2&) {
    if (mPressed)
        mPressed->Drag();
}

void DragScroll::OnScroll(float notches) {
    // The wheel needs no press, so the view is looked up anew.
    if (const Handle<ScrollView> view = Target())
        view->Scroll(notches);
}

void DragScroll::OnDisable() {
    // Without an ignoreType the press always ends here.
    if (mPressed && !(ignoreType && mPressed->OwnObject().GetComponentInChildren(ignoreType, true)))
        ReleasePress();
}

} // namespace Host
