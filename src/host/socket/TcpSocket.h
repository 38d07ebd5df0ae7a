#pragma once

#include "host/socket/Address.h"

#include <chrono>
#include <span>

namespace Host {

/// A TCP socket, closed when its last owner lets go. One thread at a time. Failures throw `SocketError`.
class TcpSocket : public Object {
public:
    static bool Supports(IpFamily family);

    explicit TcpSocket(IpFamily family);
    /// Takes over an open descriptor.
    explicit TcpSocket(int descriptor) : mDescriptor(descriptor) {}
    TcpSocket(const TcpSocket&) = delete;
    ~TcpSocket() override;

    void EnableKeepAlive();
    void SetBufferSizes(int sendBytes, int receiveBytes);
    void MakeNonBlocking();

    /// Blocks until it is done. After a failure the socket cannot be connected again.
    void Connect(const NetEndpoint& peer);
    /// On a listening socket. Null when no connection is waiting.
    Ref<TcpSocket> Accept();
    NetEndpoint Peer() const;

    // An error or a close also ends the wait, so that the next transfer reports it.
    bool WaitReadable(std::chrono::milliseconds timeout) const;
    bool WaitWritable(std::chrono::milliseconds timeout) const;
    // These answer the bytes moved, or nothing when the call would block. Receiving 0 bytes is the peer's close.
    std::optional<size_t> Receive(std::span<uint8_t> into);
    std::optional<size_t> Send(std::span<const uint8_t> bytes);

    /// Ends both directions.
    void Shutdown();
    /// Closing twice is harmless.
    void Close();

private:
    void SetOption(int option, int value);
    bool Wait(short event, std::chrono::milliseconds timeout) const;

    int mDescriptor;
};

} // namespace Host
