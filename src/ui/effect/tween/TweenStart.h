#pragma once

#include "core/Prelude.h"
#include "host/toolkit/tween/Tween.h"

namespace UEDialog {

/// Ends a tween that was given no time to run, at its end value.
inline void FinishIfInstant(Tween& tween) {
    if (tween.duration > 0)
        return;
    tween.Sample(1, true);
    tween.Enabled(false);
}

/// Runs a begun tween from its present value to `end`.
template <class T, class Value>
Handle<T> RunFromCurrent(const Handle<T>& tween, const Value& end) {
    tween->from = tween->value();
    tween->to = end;
    FinishIfInstant(*tween);
    return tween;
}

} // namespace UEDialog
