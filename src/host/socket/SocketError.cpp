#include "host/socket/SocketError.h"

#include <system_error>

namespace Host {

SocketError::SocketError(const std::string& message) : Error(message) {}

SocketError::SocketError(const std::string& action, int code)
    : Error(action + ": " + std::generic_category().message(code)), mCode(code) {}

} // namespace Host
