/*
 * Makes an outgoing connection and hands it to polling. `Open` resolves the manager's host, tries
 * the addresses in order with one socket per family, and builds an `ActiveIO` over the first that
 * connects. The constructor clones the prototype session and registers a `StreamIO` for the clone.
 * It swallows its own failures, so a caller must ask `IsNetSessionValid` even when `Open` answers
 * an object.
 */
#include "net/io/ActiveIO.h"

#include "host/socket/TcpSocket.h"
#include "net/common/NetLog.h"
#include "net/io/NetSession.h"
#include "net/io/StreamIO.h"
#include "net/io/VornManager.h"

namespace VORN::IO {
namespace {

const char* FamilyName(IpFamily family) {
    return family == IpFamily::V4 ? "InterNetwork" : "InterNetworkV6";
}

/// Empty when the host cannot be resolved.
List<IpAddress> Resolve(const std::string& host) {
    try {
        return IpAddress::Resolve(host);
    } catch (const Error& failure) {
        NetLog::Info(std::string("Dns.GetHostAddresses e:") + failure.what());
        // With no addresses, `Open` answers null instead of throwing.
        return {};
    }
}

/// Null when the system has no sockets of that family.
Ref<TcpSocket> MakeSocket(IpFamily family) {
    try {
        return TcpSocket::Supports(family) ? New<TcpSocket>(family) : nullptr;
    } catch (const SocketError& failure) {
        NetLog::Info(fmt::format("Create Scoket,AddressFamily.{} e:{}", FamilyName(family), failure.what()));
        return nullptr;
    }
}

} // namespace

Ref<ActiveIO> ActiveIO::Open(const Ref<NetSession>& session, const Ref<VornManager>& manager) {
    NetLog::Info("ActiveIO::Open");
    if (!session || !manager)
        return nullptr;

    const List<IpAddress> addresses = Resolve(manager->HostName);
    NetLog::Info("Dns.GetHostAddresses pass ");
    Ref<TcpSocket> socketV4 = MakeSocket(IpFamily::V4);
    NetLog::Info("socket2 pass ");
    Ref<TcpSocket> socketV6 = MakeSocket(IpFamily::V6);
    NetLog::Info("socket pass ");
    if (addresses.empty())
        NetLog::Info("hostAddresses is null ");

    std::optional<SocketError> lastFailure;
    for (const IpAddress& address : addresses) {
        // A reference, so that the replacement made after a failure is the socket that the next
        // address of this family uses.
        Ref<TcpSocket>& socket = address.family == IpFamily::V4 ? socketV4 : socketV6;
        if (!socket)
            continue;
        const NetEndpoint peer{address, static_cast<uint16_t>(manager->Port)};
        try {
            socket->EnableKeepAlive();
            // These are the byte counts of this class, 65535 each, and not option names of the
            // socket API.
            socket->SetBufferSizes(SO_SENDBUF, SO_RECVBUF);
            socket->Connect(peer);
        } catch (const SocketError& failure) {
            lastFailure = failure;
            // A socket whose connect failed cannot be relied on for another attempt. If no new one
            // can be made, the remaining addresses of this family are skipped.
            socket = MakeSocket(address.family);
            continue;
        }
        NetLog::Info(fmt::format("ipaddress ={} manager.Port ={} AddressFamily={}", address.ToString(), manager->Port,
                                 FamilyName(address.family)));
        return New<ActiveIO>(socket, peer, session);
    }
    // Set only if a connect was really tried. When each address was skipped for want of a socket,
    // the answer is null.
    if (lastFailure)
        throw *lastFailure;
    return nullptr;
}

ActiveIO::ActiveIO(const Ref<TcpSocket>& socket, const NetEndpoint& peer, const Ref<NetSession>& session)
    : assoc_session(session) {
    try {
        session->InitSession();
        const Ref<NetSession> live = session->Clone();
        // Set before the registration, after which polling may already use the session.
        live->setPeerAddress(peer);
        PollIO::Register(New<StreamIO>(socket, live));
    } catch (const std::exception& failure) {
        if (const auto* socketError = dynamic_cast<const SocketError*>(&failure))
            NetLog::Error(fmt::format("Connect failed, error code {0}", socketError->Code()));
        NetLog::StackThenMessage(failure);
        socket->Close();
        // The prototype is told of the failure, not the clone, which may not exist yet. Dropping
        // the reference afterwards is what makes `IsNetSessionValid` false.
        session->OnClose();
        assoc_session.Reset();
    }
}

ActiveIO::ActiveIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session)
    : ActiveIO(socket, socket->Peer(), session) {}

} // namespace VORN::IO
