#include "net/io/StreamIO.h"

#include "host/socket/TcpSocket.h"
#include "net/common/NetLog.h"
#include "net/io/NetSession.h"

namespace VORN::IO {
namespace {

constexpr std::chrono::milliseconds kReadinessWait(1);

} // namespace

StreamIO::StreamIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session)
    : NetIO(socket, session), Buffer(NetSession::INPUT_BUFFER_MAX) {}

void StreamIO::OnConstructed() {
    session->assoc_io = this;
    session->OnOpen();
}

int StreamIO::UpdateEvent() {
    const std::lock_guard lock(session->ilock);
    RunSessionSteps();

    int mask = session->obuffer.get_size() > 0 ? POLLOUT : 0;
    if (session->closing && !session->IsFlushing()) {
        CloseChannel();
        session->closed = true;
        mask = AddEvent(mask, POLLCLOSE);
    }
    if (session->ibuffer.get_size() < session->ibuffer.get_capacity())
        mask = AddEvent(mask, POLLIN);
    return mask;
}

void StreamIO::RunSessionSteps() {
    try {
        if (session->ibuffer.get_size() > 0)
            session->OnRecv();
        if (!session->closing || session->IsFlushing())
            session->OnSend();
    } catch (const std::exception& failure) {
        NetLog::MessageThenStack(failure);
        session->Close();
    }
}

void StreamIO::CloseChannel() {
    for (const auto& [name, step] : {std::pair("Shutdown", &TcpSocket::Shutdown), {"Close", &TcpSocket::Close}}) {
        NetLog::Error(fmt::format("session.closing ~~~~ channel.{} !", name));
        try {
            (*channel.*step)();
        } catch (const SocketError& failure) {
            NetLog::Error(fmt::format("channel.{}() {}", name, failure.what()));
        }
    }
}

void StreamIO::PollIn() {
    try {
        if (Receive())
            return;
        NetLog::Error("Sesson Receive Error ! recvcount == 0");
    } catch (const std::exception& failure) {
        NetLog::Error("ReceiveDataException!");
        NetLog::StackThenMessage(failure);
    }
    Abandon("PollIn Closing!");
}

bool StreamIO::Receive() {
    const std::optional<size_t> count = channel->WaitReadable(kReadinessWait) ? channel->Receive(Buffer) : std::nullopt;
    if (!count)
        return true;
    const std::lock_guard lock(session->ilock);
    session->ibuffer.Append(std::span(Buffer).first(*count));
    return *count > 0;
}

void StreamIO::PollOut() {
    try {
        if (Transmit())
            return;
    } catch (const std::exception& failure) {
        NetLog::Error("SendDataException!");
        NetLog::StackThenMessage(failure);
    }
    Abandon("PollOut Closing!");
}

bool StreamIO::Transmit() {
    if (!channel->WaitWritable(kReadinessWait))
        return true;
    const std::lock_guard lock(session->ilock);
    const std::optional<size_t> count = channel->Send(session->obuffer.View());
    if (!count)
        return true;
    session->obuffer.erase(0, static_cast<int>(*count));
    return *count > 0;
}

void StreamIO::Abandon(const char* logLine) {
    const std::lock_guard lock(session->ilock);
    session->obuffer.clear();
    session->Close();
    NetLog::Error(logLine);
}

} // namespace VORN::IO
