#pragma once

#include "host/object/Error.h"
#include "host/socket/SocketError.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Host {

class TransferCancelled : public Error {
public:
    TransferCancelled() : Error("The transfer was cancelled.") {}
};

/// A blocking TCP connection over IPv4 or IPv6, for one thread at a time. Failures throw.
class TcpConnection {
public:
    /// Tries each address of `host`, as `IpAddress::Resolve` finds them, for at most `timeout`. `isCancelled` is asked
    /// several times a second during every wait, now and later; its true throws `TransferCancelled`.
    TcpConnection(const std::string& host, int port, std::chrono::milliseconds timeout,
                  std::function<bool()> isCancelled);
    TcpConnection(const TcpConnection&) = delete;
    ~TcpConnection();

    /// How long one wait of `Send` or `Receive` may last.
    void SetTimeout(std::chrono::milliseconds timeout) { mTimeout = timeout; }
    void Send(std::span<const uint8_t> bytes);
    /// Waits for at least one byte. Answers 0 once the peer has closed the connection.
    size_t Receive(std::span<uint8_t> into);

private:
    void Connect(int family, const void* address, unsigned addressSize);
    void WaitFor(short events) const;
    void Close();

    int mSocket = -1;
    std::chrono::milliseconds mTimeout;
    std::function<bool()> mIsCancelled;
};

} // namespace Host
