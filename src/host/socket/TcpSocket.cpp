#include "host/socket/TcpSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Host {
namespace {

int OpenDescriptor(IpFamily family) {
    return socket(family == IpFamily::V4 ? AF_INET : AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

int Checked(int result, const char* action) {
    if (result < 0)
        throw SocketError(action, errno);
    return result;
}

/// Nothing for a call that only needs to be tried again.
std::optional<size_t> Completed(ssize_t result, const char* action) {
    if (result >= 0)
        return static_cast<size_t>(result);
    if (errno == EAGAIN || errno == EINTR)
        return std::nullopt;
    throw SocketError(action, errno);
}

} // namespace

bool TcpSocket::Supports(IpFamily family) {
    const int descriptor = OpenDescriptor(family);
    if (descriptor < 0)
        return errno != EAFNOSUPPORT;
    close(descriptor);
    return true;
}

TcpSocket::TcpSocket(IpFamily family) : mDescriptor(Checked(OpenDescriptor(family), "Cannot make a socket")) {}

TcpSocket::~TcpSocket() {
    if (mDescriptor >= 0)
        close(mDescriptor);
}

void TcpSocket::SetOption(int option, int value) {
    Checked(setsockopt(mDescriptor, SOL_SOCKET, option, &value, sizeof value), "Cannot set a socket option");
}

void TcpSocket::EnableKeepAlive() {
    SetOption(SO_KEEPALIVE, 1);
}

void TcpSocket::SetBufferSizes(int sendBytes, int receiveBytes) {
    SetOption(SO_SNDBUF, sendBytes);
    SetOption(SO_RCVBUF, receiveBytes);
}

void TcpSocket::MakeNonBlocking() {
    constexpr char kAction[] = "Cannot make a socket non-blocking";
    Checked(fcntl(mDescriptor, F_SETFL, Checked(fcntl(mDescriptor, F_GETFL), kAction) | O_NONBLOCK), kAction);
}

void TcpSocket::Connect(const NetEndpoint& peer) {
    sockaddr_storage native;
    const socklen_t length = peer.ToNative(native);
    // After a signal the attempt goes on, and asking again waits for it.
    while (connect(mDescriptor, reinterpret_cast<const sockaddr*>(&native), length) != 0 && errno != EISCONN) {
        if (const int code = errno; code != EINTR)
            throw SocketError("Cannot connect to " + peer.ToString(), code);
    }
}

Ref<TcpSocket> TcpSocket::Accept() {
    const auto descriptor = Completed(accept4(mDescriptor, nullptr, nullptr, SOCK_CLOEXEC), "Cannot accept");
    return descriptor ? New<TcpSocket>(static_cast<int>(*descriptor)) : nullptr;
}

NetEndpoint TcpSocket::Peer() const {
    sockaddr_storage native{};
    socklen_t length = sizeof native;
    Checked(getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&native), &length), "Cannot name the peer");
    return NetEndpoint::FromNative(native);
}

bool TcpSocket::Wait(short event, std::chrono::milliseconds timeout) const {
    pollfd request{mDescriptor, event, 0};
    return Completed(poll(&request, 1, static_cast<int>(timeout.count())), "Cannot poll").value_or(0) > 0;
}

bool TcpSocket::WaitReadable(std::chrono::milliseconds timeout) const {
    return Wait(POLLIN, timeout);
}

bool TcpSocket::WaitWritable(std::chrono::milliseconds timeout) const {
    return Wait(POLLOUT, timeout);
}

std::optional<size_t> TcpSocket::Receive(std::span<uint8_t> into) {
    return Completed(recv(mDescriptor, into.data(), into.size(), 0), "Cannot receive");
}

std::optional<size_t> TcpSocket::Send(std::span<const uint8_t> bytes) {
    return Completed(send(mDescriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL), "Cannot send");
}

void TcpSocket::Shutdown() {
    Checked(shutdown(mDescriptor, SHUT_RDWR), "Cannot shut a socket down");
}

void TcpSocket::Close() {
    if (mDescriptor >= 0)
        Checked(close(std::exchange(mDescriptor, -1)), "Cannot close a socket");
}

} // namespace Host
