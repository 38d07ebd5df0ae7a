/*
 * Throws `Error` with a message for each common kind of misuse, out of line, so that the header
 * needs no fmt.
 */
#include "host/object/Error.h"

#include <fmt/format.h>

namespace Host {

void ThrowEmptyReference() {
    throw Error("an empty reference or a destroyed object was used");
}

void ThrowIndexOutOfRange(std::ptrdiff_t index, std::size_t count) {
    throw Error(fmt::format("index {} is out of range (the count is {})", index, count));
}

void ThrowMissingKey() {
    throw Error("the key is not in the map");
}

} // namespace Host
