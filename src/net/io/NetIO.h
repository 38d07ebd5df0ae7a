#pragma once

#include "net/io/PollIO.h"

namespace VORN::IO {

class NetSession;

/// A polled socket that serves a session, which it keeps alive.
class NetIO : public PollIO {
public:
    /// The session hears of the close only after the frames that it has dispatched are handed on.
    bool Close() override;

protected:
    NetIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session) : PollIO(socket), session(session) {}

    const Ref<NetSession> session;
};

} // namespace VORN::IO
