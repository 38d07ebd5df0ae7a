#pragma once

#include "core/Prelude.h"

namespace VORN::Common {

/// The network library's clock of whole seconds, usable from any thread. It starts at the Unix time and then counts
/// on regardless of changes to the system's date. An instance is a timer, for one thread at a time.
class WatchDog {
public:
    /// Told on the network worker when the second has advanced.
    class UE_SCRIPT Observer : public Object {
    public:
        virtual void Update() = 0;
    };

    /// The observer is held weakly.
    static void Attach(const Ref<Observer>& observer);
    /// With `updateobservers`, tells the observers unless they were told in this second already.
    static void Update(bool updateobservers);
    static int64_t GetTime();
    /// Moves the clock on, for tests.
    static void Advance(int seconds);

    WatchDog() { Reset(); }
    void Reset() { t = GetTime(); }
    int64_t Elapse() const { return GetTime() - t; }

private:
    int64_t t;
};

} // namespace VORN::Common
