#pragma once

#include "host/object/Basics.h"

namespace Host {

/// A byte array with an identity, for storage that several holders read and write. One thread at a time.
class UE_SCRIPT SharedBytes : public Object {
public:
    // Both count as memory that a script may hold (`HeldMemory`).
    /// `length` zero bytes.
    explicit SharedBytes(int length);
    explicit SharedBytes(Bytes contents);

    UE_PROPERTY int Length() const { return bytes.Count(); }
    uint8_t Get(int index) const { return bytes[index]; }
    void Set(int index, uint8_t value) { bytes[index] = value; }
    /// A copy of the contents.
    Bytes ToBytes() const { return bytes; }

    UE_HIDDEN Bytes bytes;
};

} // namespace Host
