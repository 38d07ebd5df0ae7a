/*
 * Copies a checked range of bytes out of a shared array.
 */
#include "host/stream/ByteAddress.h"

namespace Host {

Bytes ByteAddress::Read(int size) const {
    const Bytes& bytes = mArray->bytes;
    // Subtracting the offset, rather than adding it to `size`, keeps a huge `size` from
    // overflowing.
    if (mOffset < 0 || size < 0 || size > bytes.Count() - mOffset)
        throw Error(fmt::format("{} bytes at offset {} lie outside an array of {}.", size, mOffset, bytes.size()));
    return Bytes(bytes.begin() + mOffset, bytes.begin() + mOffset + size);
}

} // namespace Host
