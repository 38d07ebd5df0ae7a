/*
 * Forwards a script's reads and writes to the wrapped slider and to its foreground widget.
 * Foreground calls take a second step through Foreground(), which is empty when either the slider
 * or its foreground is missing. Getters then give a default and setters do nothing. The class has
 * no fields of its own, and the scroll bar control inherits its methods and adds a typed handle.
 */
#include "ui/control/widget/UEDlgSlider.h"

#include "core/math/SplitVector.h"
#include "host/toolkit/control/ScrollBar.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/widget/Widget.h"

namespace UEDialog {

Handle<Slider> UEDlgSlider::mSlider() const {
    return Wrapped<Slider>();
}

// Clears the flag once the base class has done its own creation work, so a slider that was set to
// notify on start loses that setting.
void UEDlgSlider::OnCreate() {
    UEToolkitObject::OnCreate();
    if (const Handle<Slider> slider = mSlider())
        slider->notifyOnStart = false;
}

float UEDlgSlider::value() const {
    const Handle<Slider> slider = mSlider();
    return slider ? slider->Value() : 0;
}

void UEDlgSlider::value(float value) {
    if (const Handle<Slider> slider = mSlider())
        slider->Value(value);
}

// A fully transparent slider would read 0 as well, so 0 does not show that the slider is missing.
float UEDlgSlider::alpha() const {
    const Handle<Slider> slider = mSlider();
    return slider ? slider->Alpha() : 0;
}

void UEDlgSlider::alpha(float value) {
    if (const Handle<Slider> slider = mSlider())
        slider->Alpha(value);
}

// A missing slider gives an empty handle here, and a slider without a foreground passes on its own
// empty one, so callers need a single test for both cases.
Handle<Widget> UEDlgSlider::Foreground() const {
    const Handle<Slider> slider = mSlider();
    return slider ? slider->foreground : nullptr;
}

int UEDlgSlider::foregroundWidth() const {
    const Handle<Widget> foreground = Foreground();
    return foreground ? foreground->Width() : 0;
}

void UEDlgSlider::foregroundWidth(int value) {
    if (const Handle<Widget> foreground = Foreground())
        foreground->Width(value);
}

int UEDlgSlider::foregroundHeight() const {
    const Handle<Widget> foreground = Foreground();
    return foreground ? foreground->Height() : 0;
}

void UEDlgSlider::foregroundHeight(int value) {
    if (const Handle<Widget> foreground = Foreground())
        foreground->Height(value);
}

int UEDlgSlider::foregroundDepth() const {
    const Handle<Widget> foreground = Foreground();
    return foreground ? foreground->Depth() : 0;
}

void UEDlgSlider::foregroundDepth(int value) {
    if (const Handle<Widget> foreground = Foreground())
        foreground->Depth(value);
}

Vector3 UEDlgSlider::foregroundLocalPosition() const {
    const Handle<Widget> foreground = Foreground();
    return foreground ? foreground->OwnTransform().LocalPosition() : Vector3();
}

void UEDlgSlider::foregroundLocalPosition(const Vector3& value) {
    if (const Handle<Widget> foreground = Foreground())
        foreground->OwnTransform().LocalPosition(value);
}

// Reads the position once and then splits it, so the three parts belong together. Without a
// foreground they are the parts of a default Vector3.
void UEDlgSlider::GetForegroundLocalPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(foregroundLocalPosition(), x, y, z);
}

// A plain assignment to the slider's delegate, so an earlier one is replaced.
void UEDlgSlider::SetDragFinished(const Delegate<void()>& onDragFinished) {
    if (const Handle<Slider> slider = mSlider())
        slider->onDragFinished = onDragFinished;
}

void UEDlgSlider::AddOnChangeEventDelegate(const Delegate<void()>& onChangeCallBack) {
    if (const Handle<Slider> slider = mSlider())
        slider->onChange.Set(onChangeCallBack);
}

// Clears the slider's whole event, not just a callback that was set through this control.
void UEDlgSlider::ClearOnChangeEventDelegate() {
    if (const Handle<Slider> slider = mSlider())
        slider->onChange.Clear();
}

// Hovering nothing gives false, as does a missing slider. The hovered object is compared with the
// thumb alone, so any other object gives true, even one that is no part of this slider.
bool UEDlgSlider::IsThumbSlider() const {
    const Handle<Slider> slider = mSlider();
    const Handle<SceneObject> hovered = EventCamera::HoveredObject();
    return slider && hovered && hovered->GetTransform() != slider->thumb;
}

Handle<ScrollBar> UEDlgScrollBar::mScrollBar() const {
    return Wrapped<ScrollBar>();
}

} // namespace UEDialog
