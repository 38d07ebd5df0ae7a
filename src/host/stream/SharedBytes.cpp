#include "host/stream/SharedBytes.h"

namespace Host {

SharedBytes::SharedBytes(int length) {
    if (length < 0)
        throw Error("The length of a byte array cannot be negative.");
    bytes.resize(static_cast<size_t>(length));
}

} // namespace Host
