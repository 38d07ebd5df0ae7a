/*
 * Gives blocking calls on top of a non-blocking socket. Connecting, sending and receiving each try
 * the system call first and go to `WaitFor` when it cannot finish yet, so timeouts and cancelling
 * are handled in that one place.
 */
#include "host/system/TcpConnection.h"

#include "host/socket/Address.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Host {
namespace {

constexpr int kCancelCheckMilliseconds = 50;

// Takes the code as an argument because not every failure comes from `errno`: `Connect` also reads
// one from the socket.
[[noreturn]] void Fail(const char* action, int code) {
    throw SocketError(fmt::format("Cannot {}", action), code);
}

bool WouldBlock(int code) {
    return code == EAGAIN || code == EINTR;
}

} // namespace

TcpConnection::TcpConnection(const std::string& host, int port, std::chrono::milliseconds timeout,
                             std::function<bool()> isCancelled)
    : mTimeout(timeout), mIsCancelled(std::move(isCancelled)) {
    const List<IpAddress> addresses = IpAddress::Resolve(host);
    for (int i = 0; mSocket < 0; ++i) {
        sockaddr_storage native{};
        const unsigned size = NetEndpoint{addresses[i], static_cast<uint16_t>(port)}.ToNative(native);
        try {
            Connect(native.ss_family, &native, size);
        } catch (const SocketError&) {
            // Resets `mSocket` to -1, which keeps the loop going with the next address. Each
            // address gets the full timeout, and the error of the last one is what the caller
            // sees.
            Close();
            if (i + 1 == addresses.Count())
                throw;
        } catch (...) {
            // The destructor does not run when a constructor throws, so the socket is closed here.
            // Cancelling ends up here and tries no further address.
            Close();
            throw;
        }
    }
}

TcpConnection::~TcpConnection() {
    Close();
}

void TcpConnection::Connect(int family, const void* address, unsigned addressSize) {
    mSocket = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mSocket < 0)
        Fail("open a socket", errno);
    if (connect(mSocket, static_cast<const sockaddr*>(address), addressSize) == 0)
        return;
    if (errno != EINPROGRESS)
        Fail("connect", errno);
    WaitFor(POLLOUT);
    int failure = 0;
    socklen_t size = sizeof failure;
    // A socket becomes writable when the attempt ends, whether it worked or not; only this option
    // tells which.
    getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &failure, &size);
    if (failure != 0)
        Fail("connect", failure);
}

void TcpConnection::Send(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // Without the flag, sending to a peer that has closed would raise SIGPIPE, which by
        // default ends the process. A call may take only part: of 10000 bytes, 4000 may go now and
        // 6000 in later rounds.
        const ssize_t sent = send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0)
            bytes = bytes.subspan(static_cast<size_t>(sent));
        else if (WouldBlock(errno))
            WaitFor(POLLOUT);
        else
            Fail("send", errno);
    }
}

size_t TcpConnection::Receive(std::span<uint8_t> into) {
    for (;;) {
        const ssize_t received = recv(mSocket, into.data(), into.size(), 0);
        if (received >= 0)
            return static_cast<size_t>(received);
        if (!WouldBlock(errno))
            Fail("receive", errno);
        WaitFor(POLLIN);
    }
}

void TcpConnection::WaitFor(short events) const {
    const auto deadline = std::chrono::steady_clock::now() + mTimeout;
    pollfd watched{.fd = mSocket, .events = events, .revents = 0};
    // Waits in short slices to ask about cancelling in between. An interrupted poll counts as an
    // empty slice. With a timeout of 120 ms and full slices, the deadline is noticed after the
    // third, at about 150 ms.
    while (poll(&watched, 1, kCancelCheckMilliseconds) <= 0) {
        if (mIsCancelled && mIsCancelled())
            throw TransferCancelled();
        if (std::chrono::steady_clock::now() >= deadline)
            Fail("hear from the peer", ETIMEDOUT);
    }
}

void TcpConnection::Close() {
    if (mSocket >= 0)
        close(std::exchange(mSocket, -1));
}

} // namespace Host
