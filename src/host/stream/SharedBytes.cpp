/*
 * Creates shared arrays, either zero-filled or from existing bytes.
 */
#include "host/stream/SharedBytes.h"

#include "host/object/HeldMemory.h"

namespace Host {
namespace {

const bool kFreedWhenCollected = HeldMemory::FreedWhenCollected(typeid(SharedBytes));

} // namespace

SharedBytes::SharedBytes(int length) {
    // Must come before the cast, which would turn a negative length into a huge one.
    if (length < 0)
        throw Error("The length of a byte array cannot be negative.");
    bytes.resize(static_cast<size_t>(length));
}

SharedBytes::SharedBytes(Bytes contents) : bytes(std::move(contents)) {}

} // namespace Host
