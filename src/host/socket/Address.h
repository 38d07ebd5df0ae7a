#pragma once

#include "host/object/Basics.h"
#include "host/socket/SocketError.h"

#include <array>

struct sockaddr_storage;

namespace Host {

enum class IpFamily { V4, V6 };

/// An IPv4 or IPv6 address; 0.0.0.0 by default.
struct IpAddress {
    IpFamily family = IpFamily::V4;
    /// In network order; IPv4 uses the first four.
    std::array<uint8_t, 16> bytes{};
    /// The interface of a link-local IPv6 address.
    uint32_t scope = 0;

    /// The addresses of a host name or an address text, best first. Blocks; throws `UnknownHost` when there are none. A
    /// localhost name answers 127.0.0.1 and ::1 without asking the system.
    static List<IpAddress> Resolve(const std::string& host);
    std::string ToString() const;
    bool operator==(const IpAddress&) const = default;
};

/// An address with a port.
struct NetEndpoint {
    IpAddress address;
    uint16_t port = 0;

    static NetEndpoint FromNative(const sockaddr_storage& native);
    /// Answers how many bytes of `native` are in use.
    unsigned ToNative(sockaddr_storage& native) const;
    /// "10.0.0.1:80" or "[::1]:80".
    std::string ToString() const;
};

} // namespace Host
