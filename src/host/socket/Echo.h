#pragma once

#include "host/socket/Address.h"

#include <chrono>
#include <functional>
#include <stop_token>

namespace Host {

enum class EchoStatus : int32_t { Unknown = -1, Success = 0, TimedOut = 11010, TtlExpired = 11013 };

const char* EchoStatusName(EchoStatus status);

struct EchoRequest {
    IpAddress target;
    std::string payload;
    std::chrono::milliseconds timeout{};
    /// The system's default when absent.
    std::optional<int> timeToLive;
    bool dontFragment = false;
};

struct EchoReply {
    EchoStatus status = EchoStatus::Unknown;
    /// The node that answered; all zeros when none did.
    IpAddress address;
    int64_t roundTripMilliseconds = 0;
};

/// ICMP echo, over an unprivileged ping socket where the system allows one and else over a raw one. Any thread.
class Echo {
public:
    /// Blocks until an answer, the time-out or `stop`. Throws `SocketError` when the request cannot be sent.
    static EchoReply Send(const EchoRequest& request, std::stop_token stop = {});

    /// When set, it answers instead of the network: for tests, which have no routers. Set it while nothing is sent.
    static inline std::function<EchoReply(const EchoRequest&)> simulatedNetwork;
};

} // namespace Host
