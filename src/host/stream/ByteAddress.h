#pragma once

#include "host/stream/SharedBytes.h"

namespace Host {

/// What scripts get in place of a native address: a place in an array, which it keeps alive and never reads beyond.
class UE_SCRIPT ByteAddress : public Object {
public:
    UE_HIDDEN ByteAddress(const Ref<SharedBytes>& array, int offset) : mArray(array), mOffset(offset) {}

    /// Throws when the array does not hold `size` bytes from this place on.
    Bytes Read(int size) const;

private:
    Ref<SharedBytes> mArray;
    int mOffset;
};

} // namespace Host
