/*
 * Keeps one relay object per owner between the toolkit's resize event and the owner's callback.
 * Adding an owner creates the relay, which subscribes itself; removing the owner unsubscribes it
 * before dropping it from the dictionary.
 */
#include "ui/control/UICameraFix.h"

#include "host/object/FrameLoop.h"
#include "host/toolkit/event/EventCamera.h"

namespace UEDialog {

namespace {
const FrameHook kClear(FramePhase::Shutdown, &UICameraFix::Clear);
}

void UICameraFix::AddOnScreenResize(const Weak<Object>& obj, const Delegate<void()>& act) {
    if (!obj)
        ThrowEmptyReference();
    // Nothing reports an owner's end, so each call first drops the relays of owners that have
    // gone.
    for (const Weak<Object>& owner : mOnScreenResizeDict.Keys()) {
        if (!owner)
            RemoveOnScreenResize(owner);
    }
    if (!mOnScreenResizeDict.Contains(obj))
        mOnScreenResizeDict[obj] = New<OnScreenResizeInfo>(act);
}

void UICameraFix::RemoveOnScreenResize(const Weak<Object>& obj, const Delegate<void()>&) {
    if (const Ref<OnScreenResizeInfo> info = mOnScreenResizeDict.ValueOr(obj)) {
        info->Release();
        mOnScreenResizeDict.Remove(obj);
    }
}

void UICameraFix::Clear() {
    for (const Weak<Object>& owner : mOnScreenResizeDict.Keys())
        RemoveOnScreenResize(owner);
}

UICameraFix::OnScreenResizeInfo::OnScreenResizeInfo(const Delegate<void()>& act) : mOnScreenResize(act) {
    EventCamera::onScreenResize.Add({this, &OnScreenResizeInfo::OnScreenResize});
}

void UICameraFix::OnScreenResizeInfo::OnScreenResize() {
    mOnScreenResize();
}

void UICameraFix::OnScreenResizeInfo::Release() {
    // Has to name the same object and method as the constructor did, or the event would keep
    // calling this relay.
    EventCamera::onScreenResize.Remove({this, &OnScreenResizeInfo::OnScreenResize});
    mOnScreenResize.Reset();
}

} // namespace UEDialog
