#pragma once

#include "net/common/OctetsStream.h"
#include "net/security/Security.h"

namespace DevServer {

using namespace Host;
using VORN::Common::OctetsStream;

/// One client's socket: its frames, and its ciphers once the keys are exchanged. The game server owns it.
class Connection {
public:
    struct Frame {
        uint32_t type = 0;
        Bytes payload;
    };

    /// Takes over a socket that does not block.
    explicit Connection(int socket) : mSocket(socket) {}
    Connection(const Connection&) = delete;
    ~Connection();

    int Socket() const { return mSocket; }
    bool IsOpen() const { return mOpen; }
    void Close() { mOpen = false; }

    /// Reads what has arrived.
    void Receive();
    /// The next whole frame, if there is one.
    std::optional<Frame> TakeFrame();
    /// A client that has fallen so far behind that the frame does not fit is closed.
    void Send(uint32_t type, const Bytes& payload);

    void DecryptWith(const Bytes& key);
    void CompressAndEncryptWith(const Bytes& key);

private:
    int mSocket;
    bool mOpen = true;
    Bytes mReceived;
    Ref<VORN::Common::Security::Security> mIncoming;
    Ref<VORN::Common::Security::Security> mOutgoing;
};

} // namespace DevServer
