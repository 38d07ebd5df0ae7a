/*
 * Holds what streams share, built on their own `Length`, `Position` and `Read`.
 */
#include "host/stream/ByteStream.h"

namespace Host {

int64_t ByteStream::Remaining() const {
    // A position beyond the end would otherwise give a negative count.
    return std::max<int64_t>(Length() - Position(), 0);
}

Bytes ByteStream::ReadUpTo(int64_t count) {
    if (count < 0)
        throw Error("The number of bytes to read cannot be negative.");
    Bytes bytes(static_cast<size_t>(std::min(count, Remaining())));
    // Cuts off what `Read` did not fill.
    bytes.resize(Read(bytes));
    return bytes;
}

void ByteStream::ThrowClosed() {
    throw Error("Cannot access a closed stream.");
}

} // namespace Host
