#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Host {

/// What the host throws for misuse. The frame loop and the script binding catch it, log it and go on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowEmptyReference();
[[noreturn]] void ThrowIndexOutOfRange(std::ptrdiff_t index, std::size_t count);
[[noreturn]] void ThrowMissingKey();

} // namespace Host
