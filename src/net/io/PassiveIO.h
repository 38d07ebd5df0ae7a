#pragma once

#include "net/io/PollIO.h"

namespace VORN::IO {

class NetSession;

/// A listening socket that gives each connection a clone of a prototype session.
class PassiveIO : public PollIO {
public:
    enum class Type { STREAM = 0, DGRAM = 1 };

    /// The client has no listening side: always null.
    static Ref<PassiveIO> Open(const Ref<NetSession>& session);

    PassiveIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session, Type type);

    int UpdateEvent() override;
    /// Accepts one connection.
    void PollIn() override;

private:
    const Ref<NetSession> assoc_session;
    const Type type;
};

} // namespace VORN::IO
