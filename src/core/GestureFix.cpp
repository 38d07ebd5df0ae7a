/*
 * Keeps one record per owner. A record subscribes in its constructor and unsubscribes in
 * `Release`, so whoever takes a record out of the map must also release it.
 */
#include "core/GestureFix.h"

#include "host/gesture/GestureRecognizer.h"
#include "host/object/FrameLoop.h"

namespace RUDavado {

namespace {
const FrameHook kClear(FramePhase::Shutdown, &GestureFix::Clear);
}

void GestureFix::AddOnTouchStart(const Weak<Object>& obj, const Callback& act) {
    if (!obj)
        ThrowEmptyReference();
    // Looked up first, because merely constructing a record subscribes it.
    if (!mOnTouchStartDict.contains(obj))
        mOnTouchStartDict.emplace(obj, New<OnTouchStartInfo>(act));
}

void GestureFix::RemoveOnTouchStart(const Weak<Object>& obj, const Callback& act) {
    // An unknown owner yields an empty node, and nothing happens.
    if (const auto entry = mOnTouchStartDict.extract(obj))
        entry.mapped()->Release();
}

void GestureFix::Clear() {
    for (const auto& entry : std::exchange(mOnTouchStartDict, {}))
        entry.second->Release();
}

GestureFix::OnTouchStartInfo::OnTouchStartInfo(const Callback& act) : mOnTouchStart(act) {
    GestureRecognizer::Ordinary().touchStart.Add({this, &OnTouchStartInfo::OnTouchStart});
}

void GestureFix::OnTouchStartInfo::OnTouchStart(const Gesture& gesture) {
    mOnTouchStart(gesture);
}

void GestureFix::OnTouchStartInfo::Release() {
    // Must name the same object and method as the constructor's `Add`.
    GestureRecognizer::Ordinary().touchStart.Remove({this, &OnTouchStartInfo::OnTouchStart});
    mOnTouchStart.Reset();
}

} // namespace RUDavado
