#include "host/socket/Echo.h"

#include "host/math/Random.h"

#include <linux/errqueue.h>
#include <netinet/icmp6.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

namespace Host {
namespace {

using Clock = std::chrono::steady_clock;

/// The longest that a stop request goes unnoticed.
constexpr int kWaitSliceMilliseconds = 20;
constexpr size_t kHeaderBytes = 8;
constexpr size_t kChecksumOffset = 2;
constexpr size_t kSequenceOffset = 6;

/// The numbers in which ICMP for IPv4 and for IPv6 differ.
struct Dialect {
    int domain, protocol, level;
    int errorOption, hopsOption, fragmentOption;
    uint8_t request, reply, expired;
};

constexpr Dialect kV4 = {AF_INET,         IPPROTO_ICMP, IPPROTO_IP,     IP_RECVERR,        IP_TTL,
                         IP_MTU_DISCOVER, ICMP_ECHO,    ICMP_ECHOREPLY, ICMP_TIME_EXCEEDED};
constexpr Dialect kV6 = {AF_INET6,          IPPROTO_ICMPV6,     IPPROTO_IPV6,     IPV6_RECVERR,       IPV6_UNICAST_HOPS,
                         IPV6_MTU_DISCOVER, ICMP6_ECHO_REQUEST, ICMP6_ECHO_REPLY, ICMP6_TIME_EXCEEDED};

void WriteBigEndian(Bytes& packet, size_t offset, uint16_t value) {
    packet[offset] = static_cast<uint8_t>(value >> 8);
    packet[offset + 1] = static_cast<uint8_t>(value);
}

/// RFC 1071.
uint16_t Checksum(const Bytes& packet) {
    uint32_t sum = 0;
    for (size_t i = 0; i < packet.size(); ++i)
        sum += i % 2 == 0 ? packet[i] << 8 : packet[i];
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

/// One request on a socket of its own.
class Exchange {
public:
    explicit Exchange(const Dialect& dialect) : mDialect(dialect) {
        mDescriptor = socket(dialect.domain, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, dialect.protocol);
        if (mDescriptor < 0) {
            mDescriptor = socket(dialect.domain, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, dialect.protocol);
            mGetsIpHeader = dialect.domain == AF_INET;
        }
        if (mDescriptor < 0)
            throw SocketError("Cannot make an echo socket", errno);
    }
    Exchange(const Exchange&) = delete;
    ~Exchange() { close(mDescriptor); }

    void Send(const EchoRequest& request) {
        SetOption(mDialect.errorOption, 1);
        if (request.timeToLive)
            SetOption(mDialect.hopsOption, *request.timeToLive);
        if (request.dontFragment)
            SetOption(mDialect.fragmentOption, IP_PMTUDISC_DO);

        Bytes packet(kHeaderBytes);
        packet[0] = mDialect.request;
        WriteBigEndian(packet, kSequenceOffset, mSequence);
        packet.insert(packet.end(), request.payload.begin(), request.payload.end());
        // For IPv6 the system replaces it.
        WriteBigEndian(packet, kChecksumOffset, Checksum(packet));

        sockaddr_storage target;
        const socklen_t length = NetEndpoint{request.target}.ToNative(target);
        if (sendto(mDescriptor, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target), length) < 0)
            throw SocketError("Cannot send an echo request", errno);
    }

    /// Waits one slice. Nothing when no answer to this request came.
    std::optional<EchoReply> Receive() {
        pollfd wait{mDescriptor, POLLIN, 0};
        if (poll(&wait, 1, kWaitSliceMilliseconds) <= 0)
            return std::nullopt;

        // A router's complaint comes through the error queue, together with the request that it is about.
        const bool isComplaint = wait.revents & POLLERR;
        std::array<uint8_t, 256> packet;
        alignas(cmsghdr) std::array<uint8_t, 256> control;
        sockaddr_storage sender{};
        iovec buffer{packet.data(), packet.size()};
        msghdr message{&sender, sizeof sender, &buffer, 1, control.data(), control.size(), 0};
        const ssize_t length = recvmsg(mDescriptor, &message, isComplaint ? MSG_ERRQUEUE : 0);
        if (length <= 0)
            return std::nullopt;

        const size_t start = mGetsIpHeader && !isComplaint ? (packet[0] & 0x0F) * 4u : 0;
        if (start + kHeaderBytes > static_cast<size_t>(length) ||
            (packet[start + kSequenceOffset] << 8 | packet[start + kSequenceOffset + 1]) != mSequence)
            return std::nullopt;
        if (isComplaint)
            return ReadComplaint(message);
        if (packet[start] != mDialect.reply)
            return std::nullopt;
        return EchoReply{EchoStatus::Success, NetEndpoint::FromNative(sender).address};
    }

private:
    void SetOption(int option, int value) {
        if (setsockopt(mDescriptor, mDialect.level, option, &value, sizeof value) != 0)
            throw SocketError("Cannot set an echo option", errno);
    }

    EchoReply ReadComplaint(msghdr& message) const {
        for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry; entry = CMSG_NXTHDR(&message, entry)) {
            if (entry->cmsg_level != mDialect.level || entry->cmsg_type != mDialect.errorOption)
                continue;
            const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(entry));
            sockaddr_storage router{};
            std::memcpy(&router, SO_EE_OFFENDER(error), entry->cmsg_len - CMSG_LEN(sizeof *error));
            return {error->ee_type == mDialect.expired ? EchoStatus::TtlExpired : EchoStatus::Unknown,
                    NetEndpoint::FromNative(router).address};
        }
        return {};
    }

    const Dialect& mDialect;
    const uint16_t mSequence = static_cast<uint16_t>(Random::Next());
    int mDescriptor;
    bool mGetsIpHeader = false;
};

} // namespace

const char* EchoStatusName(EchoStatus status) {
    switch (status) {
    case EchoStatus::Success: return "Success";
    case EchoStatus::TimedOut: return "TimedOut";
    case EchoStatus::TtlExpired: return "TtlExpired";
    default: return "Unknown";
    }
}

EchoReply Echo::Send(const EchoRequest& request, std::stop_token stop) {
    if (simulatedNetwork)
        return simulatedNetwork(request);

    Exchange exchange(request.target.family == IpFamily::V4 ? kV4 : kV6);
    const Clock::time_point start = Clock::now();
    exchange.Send(request);
    while (!stop.stop_requested() && Clock::now() - start < request.timeout) {
        if (std::optional<EchoReply> reply = exchange.Receive()) {
            reply->roundTripMilliseconds = (Clock::now() - start) / std::chrono::milliseconds(1);
            return *reply;
        }
    }
    return {EchoStatus::TimedOut, {}};
}

} // namespace Host
