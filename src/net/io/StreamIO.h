#pragma once

#include "net/io/NetIO.h"

namespace VORN::IO {

/// Moves bytes between a connected socket and its session. Making one opens the session. Any failure closes it.
class StreamIO : public NetIO {
public:
    StreamIO(const Ref<TcpSocket>& socket, const Ref<NetSession>& session);

    /// Runs the session's receive and send steps, and closes the socket once the session is closing and has nothing
    /// left to flush.
    int UpdateEvent() override;
    void PollIn() override;
    void PollOut() override;

protected:
    void OnConstructed() override;

private:
    void RunSessionSteps();
    void CloseChannel();
    // These answer false when the connection has ended.
    bool Receive();
    bool Transmit();
    void Abandon(const char* logLine);

    Bytes Buffer;
};

} // namespace VORN::IO
