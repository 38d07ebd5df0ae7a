#include "host/socket/Address.h"

#include "host/text/Strings.h"

#include <arpa/inet.h>
#include <netdb.h>

namespace Host {
namespace {

/// "localhost" and the names under it always mean this machine, so the system is not asked: a system without a
/// hosts file knows no such name, and a name server must never be asked for one.
bool IsLocalhostName(std::string host) {
    if (host.ends_with('.'))
        host.pop_back();
    return Text::EqualsIgnoreCase(host, "localhost") || Text::EndsWithIgnoreCase(host, ".localhost");
}

List<IpAddress> LoopbackAddresses() {
    IpAddress v4;
    v4.bytes[0] = 127;
    v4.bytes[3] = 1;
    IpAddress v6{.family = IpFamily::V6};
    v6.bytes[15] = 1;
    return {v4, v6};
}

} // namespace

List<IpAddress> IpAddress::Resolve(const std::string& host) {
    if (IsLocalhostName(host))
        return LoopbackAddresses();
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* first = nullptr;
    if (const int result = getaddrinfo(host.c_str(), nullptr, &hints, &first); result != 0)
        throw UnknownHost(fmt::format("Cannot resolve \"{}\": {}", host, gai_strerror(result)));
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(first, freeaddrinfo);

    List<IpAddress> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        sockaddr_storage native{};
        std::memcpy(&native, entry->ai_addr, entry->ai_addrlen);
        addresses.Add(NetEndpoint::FromNative(native).address);
    }
    return addresses;
}

std::string IpAddress::ToString() const {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(family == IpFamily::V4 ? AF_INET : AF_INET6, bytes.data(), text, sizeof text);
    return text;
}

NetEndpoint NetEndpoint::FromNative(const sockaddr_storage& native) {
    NetEndpoint endpoint;
    if (native.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(native);
        endpoint.address.family = IpFamily::V6;
        endpoint.address.scope = v6.sin6_scope_id;
        std::memcpy(endpoint.address.bytes.data(), &v6.sin6_addr, sizeof v6.sin6_addr);
        endpoint.port = ntohs(v6.sin6_port);
    } else {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(native);
        std::memcpy(endpoint.address.bytes.data(), &v4.sin_addr, sizeof v4.sin_addr);
        endpoint.port = ntohs(v4.sin_port);
    }
    return endpoint;
}

unsigned NetEndpoint::ToNative(sockaddr_storage& native) const {
    native = {};
    if (address.family == IpFamily::V6) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(native);
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        v6.sin6_scope_id = address.scope;
        std::memcpy(&v6.sin6_addr, address.bytes.data(), sizeof v6.sin6_addr);
        return sizeof v6;
    }
    auto& v4 = reinterpret_cast<sockaddr_in&>(native);
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    std::memcpy(&v4.sin_addr, address.bytes.data(), sizeof v4.sin_addr);
    return sizeof v4;
}

std::string NetEndpoint::ToString() const {
    if (address.family == IpFamily::V6)
        return fmt::format("[{}]:{}", address.ToString(), port);
    return fmt::format("{}:{}", address.ToString(), port);
}

} // namespace Host
