#pragma once

#include "ui/control/UEToolkitObject.h"

namespace Host {
class ScrollBar;
class Slider;
class Widget;
} // namespace Host

namespace UEDialog {

/// The control over a slider. Its callbacks live on the slider, and outlast the control.
class UE_SCRIPT UEDlgSlider : public UEToolkitObject {
public:
    using UEToolkitObject::UEToolkitObject;

    void OnCreate() override;

    UE_PROPERTY float value() const;
    UE_PROPERTY void value(float value);
    UE_PROPERTY float alpha() const;
    UE_PROPERTY void alpha(float value);
    UE_PROPERTY int foregroundWidth() const;
    UE_PROPERTY void foregroundWidth(int value);
    UE_PROPERTY int foregroundHeight() const;
    UE_PROPERTY void foregroundHeight(int value);
    UE_PROPERTY int foregroundDepth() const;
    UE_PROPERTY void foregroundDepth(int value);
    UE_PROPERTY Vector3 foregroundLocalPosition() const;
    UE_PROPERTY void foregroundLocalPosition(const Vector3& value);
    void GetForegroundLocalPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const;

    void SetDragFinished(const Delegate<void()>& onDragFinished);
    /// Replaces whatever listened before.
    void AddOnChangeEventDelegate(const Delegate<void()>& onChangeCallBack);
    void ClearOnChangeEventDelegate();
    /// True while the pointer is over anything but the thumb.
    bool IsThumbSlider() const;

protected:
    Handle<Slider> mSlider() const;

private:
    Handle<Widget> Foreground() const;
};

/// The control over a scroll bar.
class UE_SCRIPT UEDlgScrollBar : public UEDlgSlider {
public:
    using UEDlgSlider::UEDlgSlider;

protected:
    Handle<ScrollBar> mScrollBar() const;
};

} // namespace UEDialog
