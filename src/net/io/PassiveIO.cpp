/*
 * Accepts connections on a listening socket, one per `PollIn`, and registers a `StreamIO` with a
 * cloned session for each. `UpdateEvent` keeps asking for input until the prototype session is
 * marked as closing, then closes the socket.
 */
#include "net/io/PassiveIO.h"

#include "host/socket/TcpSocket.h"
#include "net/common/NetLog.h"
#include "net/io/NetSession.h"
#include "net/io/StreamIO.h"

namespace VORN::IO {

Ref<PassiveIO> PassiveIO::Open(const Ref<NetSession>&) {
    return nullptr;
}

PassiveIO::PassiveIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session, Type type)
    : PollIO(socket), assoc_session(session), type(type) {
    session->InitSession();
}

int PassiveIO::UpdateEvent() {
    if (!assoc_session->closing)
        return POLLIN;
    channel->Close();
    assoc_session->closed = true;
    return POLLCLOSE;
}

void PassiveIO::PollIn() {
    try {
        // The short wait keeps `Accept` from blocking the polling thread when nobody is
        // connecting.
        if (!channel->WaitReadable(std::chrono::milliseconds(1)) || type != Type::STREAM)
            return;
        if (const Ref<TcpSocket> accepted = channel->Accept()) {
            const Ref<NetSession> live = assoc_session->Clone();
            live->setPeerAddress(accepted->Peer());
            Register(New<StreamIO>(accepted, live));
        }
    } catch (const std::exception& failure) {
        // A connection that fails is only logged, so the listener goes on with the next one.
        NetLog::StackThenMessage(failure);
    }
}

} // namespace VORN::IO
