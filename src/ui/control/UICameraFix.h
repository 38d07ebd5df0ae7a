#pragma once

#include "core/Prelude.h"

namespace UEDialog {

/// Gives each owner at most one subscription to the toolkit's screen-resize event. Main thread only.
class UICameraFix {
public:
    /// An owner that has a callback already keeps it. Throws for an empty owner.
    static void AddOnScreenResize(const Weak<Object>& obj, const Delegate<void()>& act);
    /// Removes the owner's callback, whatever `act` is.
    static void RemoveOnScreenResize(const Weak<Object>& obj, const Delegate<void()>& act = nullptr);
    /// Forgets every owner, when the host shuts down.
    static void Clear();

private:
    /// Subscribed from its construction until `Release`.
    class OnScreenResizeInfo : public Object {
    public:
        explicit OnScreenResizeInfo(const Delegate<void()>& act);
        void OnScreenResize();
        void Release();

    private:
        Delegate<void()> mOnScreenResize;
    };

    static inline OrderedMap<Weak<Object>, Ref<OnScreenResizeInfo>> mOnScreenResizeDict;
};

} // namespace UEDialog
