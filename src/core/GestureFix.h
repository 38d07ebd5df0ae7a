#pragma once

#include "core/Prelude.h"
#include "host/gesture/Gesture.h"

#include <unordered_map>

namespace RUDavado {

/// Gives each owner at most one subscription to the recognizer's touch-start event. Main thread only.
class GestureFix {
public:
    using Callback = Delegate<void(const Gesture&)>;

    /// An owner that has a callback already keeps it. Throws for an empty owner.
    static void AddOnTouchStart(const Weak<Object>& obj, const Callback& act);
    /// Removes the owner's callback, whatever `act` is.
    static void RemoveOnTouchStart(const Weak<Object>& obj, const Callback& act);
    /// Forgets every owner, when the host shuts down.
    static void Clear();

private:
    /// Subscribed from its construction until `Release`.
    class OnTouchStartInfo : public Object {
    public:
        explicit OnTouchStartInfo(const Callback& act);

        void OnTouchStart(const Gesture& gesture);
        void Release();

    private:
        Callback mOnTouchStart;
    };

    static inline std::unordered_map<Weak<Object>, Ref<OnTouchStartInfo>> mOnTouchStartDict;
};

} // namespace RUDavado
