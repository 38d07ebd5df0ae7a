#pragma once

#include "core/Prelude.h"

namespace Host {
class TcpSocket;
struct NetEndpoint;
} // namespace Host

namespace VORN::IO {

class NetSession;
class VornManager;

/// The outcome of making an outgoing connection. The connection itself lives on in its registered `StreamIO`.
class ActiveIO : public Object {
public:
    enum class Type { STREAM = 0, DGRAM = 1 };

    static constexpr int SO_SENDBUF = 65535;
    static constexpr int SO_RECVBUF = 65535;

    /// Connects to the first of the manager's host's addresses that answers, blocking the caller. Null when the host
    /// has no usable address; throws the last failure when none answers.
    static Ref<ActiveIO> Open(const Ref<NetSession>& session, const Ref<VornManager>& manager);

    /// Opens and registers a live session, cloned from the prototype `session`, over a connected socket.
    ActiveIO(const Ref<TcpSocket>& socket, const NetEndpoint& peer, const Ref<NetSession>& session);
    /// Asks the socket for its peer.
    ActiveIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session);

    /// False when the live session could not be opened.
    bool IsNetSessionValid() const { return static_cast<bool>(assoc_session); }

private:
    Ref<NetSession> assoc_session;
};

} // namespace VORN::IO
