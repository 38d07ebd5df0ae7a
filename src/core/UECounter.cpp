/*
 * Counts up to a period; a period of 0 is always full.
 */
#include "core/UECounter.h"

bool UECounter::IsFull() const {
    return mCounter >= mPeriod;
}

void UECounter::Reset(bool full) {
    mCounter = full ? mPeriod : 0;
}

bool UECounter::IncCounter(uint32_t cnt) {
    if (!mPause)
        mCounter += cnt;
    return IsFull();
}

void UECounter::DecCounter(uint32_t cnt) {
    // Taking 5 from 3 subtracts 3 and leaves 0.
    if (!mPause)
        mCounter -= std::min(cnt, mCounter);
}
