/*
 * Prints the four byte channels as whole decimal numbers.
 */
#include "host/math/Color32.h"

#include <fmt/format.h>

namespace Host {

std::string Color32::ToString() const {
    return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a);
}

} // namespace Host
