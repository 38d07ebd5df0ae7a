/*
 * Declares the control through which one toolkit Widget is worked on: its look, size and depth,
 * its highlight, gray and lowlight states, and three touch gestures. The gestures share one
 * pattern: a call that enables them, a target given as a transform or as another control, and then
 * the tuning. Their classes are only forward-declared here, so code that reaches into them needs
 * their own headers.
 */
#pragma once

#include "host/toolkit/layout/Pivot.h"
#include "ui/control/UEToolkitObject.h"

namespace Host {
class Shader;
class Widget;
} // namespace Host

namespace UEDialog {

class UEDlgTouchDragMove;
class UEDlgTouchDragRotate;
class UEDlgTouchPinchZoom;

/// The control over any widget.
class UE_SCRIPT UEDlgWidget : public UEToolkitObject, public UEDlgIState {
public:
    using UEToolkitObject::UEToolkitObject;

    UE_PROPERTY float alpha() const;
    UE_PROPERTY void alpha(float value);
    UE_PROPERTY Color color() const;
    UE_PROPERTY void color(const Color& value);
    UE_PROPERTY int width() const;
    UE_PROPERTY void width(int value);
    UE_PROPERTY int height() const;
    UE_PROPERTY void height(int value);
    UE_PROPERTY WidgetPivot pivot() const;
    UE_PROPERTY void pivot(WidgetPivot value);
    UE_PROPERTY int depth() const;
    UE_PROPERTY void depth(int value);
    UE_PROPERTY Ref<Shader> shader() const;
    UE_PROPERTY void shader(const Ref<Shader>& value);
    // May hold no value, so test it before reading the corners.
    UE_PROPERTY std::optional<List<Vector3>> worldCorners() const;
    UE_PROPERTY Vector3 worldCenter() const;
    UE_PROPERTY Vector2 localSize() const;
    void SetDimensions(int width, int height);

    void SetHighlight(bool isHighlight) override;
    bool IsHighlight() override;
    void SetGray(bool isGray) override;
    bool IsGray() override;
    // Not an override, unlike the highlight and gray pairs, so it cannot be reached through
    // UEDlgIState.
    void SetLowlight(bool isLowlight);
    bool IsLowlight();
    /// The colour it had before its colour first changed.
    Color GetOriColor() const;

    /// Whether its object has the box collider that gestures need; logs when it has not.
    bool CheckBoxCollider() const;

    // A gesture's setters do nothing until it has been switched on once.
    void EnableDragRotate(bool enable);
    // A bare nullptr fits both overloads and does not compile; pass a typed empty Handle or Ref.
    void SetDragRotateTarget(const Handle<Transform>& target);
    void SetDragRotateTarget(const Ref<UEDlgObjectBase>& target);
    void SetDragRotateSpeed(float speed);
    void SetRotateMaxAngle(int maxAngle);
    void SetDefaultRotate(const Quaternion& rotation);

    void EnablePinchZoom(bool enable);
    void SetPinchZoomTarget(const Handle<Transform>& target);
    void SetPinchZoomTarget(const Ref<UEDlgObjectBase>& target);
    void SetPinchZoomSpeed(float speed);
    // Four floats in a row: the compiler does not notice a swapped order.
    void SetPinchZoomScale(float minScale, float maxScale, float minScaleFinal, float maxScaleFinal);

    void EnableDragMove(bool enable);
    void SetDragMoveTarget(const Handle<Transform>& target);
    void SetDragMoveTarget(const Ref<UEDlgObjectBase>& target);
    void SetDragMoveSpeed(float speed);
    void SetDragMoveCenter(const Vector2& center);
    void SetDragMoveSize(const Vector2& size);

protected:
    void OnRelease() override;
    Handle<Widget> mWidget() const;

private:
    // The inherited constructors leave all three of these empty.
    Ref<UEDlgTouchDragRotate> mDragRotate;
    Ref<UEDlgTouchPinchZoom> mPinchZoom;
    Ref<UEDlgTouchDragMove> mDragMove;
};

} // namespace UEDialog
