/*
 * Exposes the wrapped widget's look, size and tint states, and adds touch gestures for rotating,
 * zooming and moving a target. Plain accessors fetch the widget on each call; when it is missing,
 * writes do nothing and reads give a default. The three gestures are made on demand by one shared
 * template, and their settings go straight to the gesture object. A gesture must therefore have
 * been enabled once before it is set up, or the settings are lost.
 */
#include "ui/control/widget/UEDlgWidget.h"

#include "host/physics/BoxCollider.h"
#include "host/physics/MeshCollider.h"
#include "host/render/Shader.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/effect/control/TouchControls.h"

namespace UEDialog {

namespace {

// Makes the gesture at the first enable and keeps it afterwards, so disabling and enabling again
// works on the same object. Disabling one that was never made does nothing. The reference is to
// the owner's own member, which is filled in here.
template <class Gesture>
void EnableGesture(UEDlgWidget& owner, Ref<Gesture>& gesture, bool enable) {
    if (enable && !gesture) {
        // Without a box collider no gesture is made. The member stays null, so a later call can
        // try again.
        if (!owner.CheckBoxCollider())
            return;
        // A model's own colliders would take the touches.
        owner.RemoveComponentsInChildren<MeshCollider>(false, true, false);
        gesture = New<Gesture>(owner.GetParentDialog(), Ref<UEDlgObjectBase>(&owner));
    }
    // Also reached right after creation, so a new gesture is switched on explicitly.
    if (gesture)
        gesture->enable(enable);
}

} // namespace

Handle<Widget> UEDlgWidget::mWidget() const {
    return Wrapped<Widget>();
}

float UEDlgWidget::alpha() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->Alpha() : 0;
}

void UEDlgWidget::alpha(float value) {
    if (const Handle<Widget> widget = mWidget())
        widget->Alpha(value);
}

Color UEDlgWidget::color() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->Tint() : Color::White();
}

void UEDlgWidget::color(const Color& value) {
    if (const Handle<Widget> widget = mWidget())
        widget->Tint(value);
}

int UEDlgWidget::width() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->Width() : 0;
}

void UEDlgWidget::width(int value) {
    if (const Handle<Widget> widget = mWidget())
        widget->Width(value);
}

int UEDlgWidget::height() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->Height() : 0;
}

void UEDlgWidget::height(int value) {
    if (const Handle<Widget> widget = mWidget())
        widget->Height(value);
}

// TopLeft is also what a missing widget gives, so it does not show that one exists.
WidgetPivot UEDlgWidget::pivot() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->Pivot() : WidgetPivot::TopLeft;
}

void UEDlgWidget::pivot(WidgetPivot value) {
    if (const Handle<Widget> widget = mWidget())
        widget->Pivot(value);
}

int UEDlgWidget::depth() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->Depth() : 0;
}

void UEDlgWidget::depth(int value) {
    if (const Handle<Widget> widget = mWidget())
        widget->Depth(value);
}

Ref<Shader> UEDlgWidget::shader() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->CurrentShader() : nullptr;
}

void UEDlgWidget::shader(const Ref<Shader>& value) {
    if (const Handle<Widget> widget = mWidget())
        widget->CurrentShader(value);
}

// Nullopt means there is no widget, so a caller can tell that apart from real corners. worldCenter
// and localSize give a default vector instead.
std::optional<List<Vector3>> UEDlgWidget::worldCorners() const {
    const Handle<Widget> widget = mWidget();
    if (!widget)
        return std::nullopt;
    const Corners corners = widget->WorldCorners();
    // Copied into a list of its own, so changing the result does not move the widget.
    return List<Vector3>(corners.begin(), corners.end());
}

Vector3 UEDlgWidget::worldCenter() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->WorldCenter() : Vector3();
}

Vector2 UEDlgWidget::localSize() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->LocalSize() : Vector2();
}

// Hands both sides to the widget in one call, where width and height each make their own.
void UEDlgWidget::SetDimensions(int width, int height) {
    if (const Handle<Widget> widget = mWidget())
        widget->SetDimensions(width, height);
}

void UEDlgWidget::SetHighlight(bool isHighlight) {
    if (const Handle<Widget> widget = mWidget())
        widget->SetHighlight(isHighlight);
}

// False also when there is no widget, as with IsGray and IsLowlight.
bool UEDlgWidget::IsHighlight() {
    const Handle<Widget> widget = mWidget();
    return widget && widget->IsHighlight();
}

void UEDlgWidget::SetGray(bool isGray) {
    if (const Handle<Widget> widget = mWidget())
        widget->SetGray(isGray);
}

bool UEDlgWidget::IsGray() {
    const Handle<Widget> widget = mWidget();
    return widget && widget->IsGray();
}

void UEDlgWidget::SetLowlight(bool isLowlight) {
    if (const Handle<Widget> widget = mWidget())
        widget->SetLowlight(isLowlight);
}

bool UEDlgWidget::IsLowlight() {
    const Handle<Widget> widget = mWidget();
    return widget && widget->IsLowlight();
}

// Reads the widget's starting colour, not the tint that color() returns.
Color UEDlgWidget::GetOriColor() const {
    const Handle<Widget> widget = mWidget();
    return widget ? widget->StartingColor() : Color::White();
}

// More than a query, as a failure is logged as an error. An object without a full name is logged
// with an empty one.
bool UEDlgWidget::CheckBoxCollider() const {
    if (GetComponent<BoxCollider>(false))
        return true;
    UELogMan::LogError("CheckBoxCollider Fail, No BoxCollider attached to " + GetFullName().value_or(""));
    return false;
}

// Pass true once before using the setters below, which ignore calls while mDragRotate is null.
void UEDlgWidget::EnableDragRotate(bool enable) {
    EnableGesture(*this, mDragRotate, enable);
}

void UEDlgWidget::SetDragRotateTarget(const Handle<Transform>& target) {
    if (mDragRotate)
        mDragRotate->target(target);
}

// A null control is ignored and leaves the current target in place, while the handle overload
// passes on even an empty handle.
void UEDlgWidget::SetDragRotateTarget(const Ref<UEDlgObjectBase>& target) {
    if (target)
        SetDragRotateTarget(target->GetTransform(false));
}

void UEDlgWidget::SetDragRotateSpeed(float speed) {
    if (mDragRotate)
        mDragRotate->speed(speed);
}

// The script gives a whole number and the gesture takes a float, so 45 goes in as 45.0.
void UEDlgWidget::SetRotateMaxAngle(int maxAngle) {
    if (mDragRotate)
        mDragRotate->maxAngle(static_cast<float>(maxAngle));
}

void UEDlgWidget::SetDefaultRotate(const Quaternion& rotation) {
    if (mDragRotate)
        mDragRotate->defaultRotate(rotation);
}

// Goes through EnableGesture like the other two, so the first enable needs a box collider and
// removes the mesh colliders among the children.
void UEDlgWidget::EnablePinchZoom(bool enable) {
    EnableGesture(*this, mPinchZoom, enable);
}

void UEDlgWidget::SetPinchZoomTarget(const Handle<Transform>& target) {
    if (mPinchZoom)
        mPinchZoom->target(target);
}

// Resolves the control to its transform at the time of the call and hands that to the overload
// above.
void UEDlgWidget::SetPinchZoomTarget(const Ref<UEDlgObjectBase>& target) {
    if (target)
        SetPinchZoomTarget(target->GetTransform(false));
}

void UEDlgWidget::SetPinchZoomSpeed(float speed) {
    if (mPinchZoom)
        mPinchZoom->speed(speed);
}

// Sets all four limits together. None is compared with another here, so keeping each minimum below
// its maximum is up to the caller.
void UEDlgWidget::SetPinchZoomScale(float minScale, float maxScale, float minScaleFinal, float maxScaleFinal) {
    if (!mPinchZoom)
        return;
    mPinchZoom->minScale(minScale);
    mPinchZoom->maxScale(maxScale);
    mPinchZoom->minScaleFinal(minScaleFinal);
    mPinchZoom->maxScaleFinal(maxScaleFinal);
}

// Has a gesture object of its own, so it is switched separately from rotating and zooming.
void UEDlgWidget::EnableDragMove(bool enable) {
    EnableGesture(*this, mDragMove, enable);
}

void UEDlgWidget::SetDragMoveTarget(const Handle<Transform>& target) {
    if (mDragMove)
        mDragMove->target(target);
}

void UEDlgWidget::SetDragMoveTarget(const Ref<UEDlgObjectBase>& target) {
    if (target)
        SetDragMoveTarget(target->GetTransform(false));
}

void UEDlgWidget::SetDragMoveSpeed(float speed) {
    if (mDragMove)
        mDragMove->speed(speed);
}

// Like the size below, it is dropped if EnableDragMove has not made the gesture yet.
void UEDlgWidget::SetDragMoveCenter(const Vector2& center) {
    if (mDragMove)
        mDragMove->center(center);
}

void UEDlgWidget::SetDragMoveSize(const Vector2& size) {
    if (mDragMove)
        mDragMove->size(size);
}

// Each gesture was given a reference to this control when it was made, so dropping them here also
// ends any cycle between the two. Afterwards the gesture setters do nothing, as their members are
// null.
void UEDlgWidget::OnRelease() {
    UEToolkitObject::OnRelease();
    mDragRotate = nullptr;
    mPinchZoom = nullptr;
    mDragMove = nullptr;
}

} // namespace UEDialog
