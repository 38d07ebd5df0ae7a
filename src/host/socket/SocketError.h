#pragma once

#include "host/object/Error.h"

#include <string>

namespace Host {

/// A socket could not be opened, a connection could not be made, broke, or stayed silent for too long. Thrown by
/// every socket of the host, on any thread; the message says what was tried and why it failed.
class SocketError : public Error {
public:
    /// A failure that carries no system error code, such as one that a web library describes; `Code` answers 0.
    explicit SocketError(const std::string& message);
    /// `code` is an `errno` value; the message is "action: what the code means".
    SocketError(const std::string& action, int code);
    /// The `errno` value, or 0 when the failure carries none.
    int Code() const { return mCode; }

private:
    int mCode = 0;
};

/// A host name that has no address.
class UnknownHost : public Error {
public:
    using Error::Error;
};

} // namespace Host
