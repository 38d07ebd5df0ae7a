#pragma once

#include "host/object/Basics.h"

#include <span>

namespace Host {

/// Thrown by a read that needs more bytes than are left.
class EndOfData : public Error {
public:
    EndOfData() : Error("Unable to read beyond the end of the stream.") {}
};

/// Bytes with a position. Shared by its readers and writers; one thread at a time. Using it after `Close` throws.
class UE_SCRIPT ByteStream : public Object {
public:
    UE_PROPERTY virtual int64_t Length() const = 0;
    /// May lie beyond the end, where reads give nothing.
    UE_PROPERTY virtual int64_t Position() const = 0;
    UE_PROPERTY virtual void Position(int64_t position) = 0;
    UE_PROPERTY int64_t Remaining() const;

    /// Answers how many bytes were read: fewer than asked only at the end of the data.
    UE_HIDDEN virtual size_t Read(std::span<uint8_t> into) = 0;
    /// Writes everything, or throws.
    UE_HIDDEN virtual void Write(std::span<const uint8_t> bytes) = 0;
    /// The next `count` bytes, or those that are left. Never allocates for more than are left.
    Bytes ReadUpTo(int64_t count);

    virtual void Flush() {}
    /// Closing twice is harmless.
    virtual void Close() = 0;

protected:
    [[noreturn]] static void ThrowClosed();
};

} // namespace Host
