#pragma once

#include "core/Prelude.h"

/// Counts up to a period, typically in milliseconds. A value; main thread only.
class UECounter {
public:
    uint32_t counter() const { return mCounter; }
    void counter(uint32_t value) { mCounter = value; }
    uint32_t period() const { return mPeriod; }
    void period(uint32_t value) { mPeriod = value; }
    bool pause() const { return mPause; }
    void pause(bool value) { mPause = value; }

    bool IsFull() const;
    /// Sets the counter to the period or to 0.
    void Reset(bool full);
    /// Wraps round. Answers `IsFull`, also while paused.
    bool IncCounter(uint32_t cnt);
    /// Stops at 0.
    void DecCounter(uint32_t cnt);

private:
    uint32_t mCounter = 0;
    uint32_t mPeriod = 0;
    bool mPause = false;
};
