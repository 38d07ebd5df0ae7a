#pragma once

#include "host/socket/Address.h"
#include "net/security/Security.h"

#include <atomic>
#include <mutex>

namespace VORN::IO {

class PollIO;

/// The byte level of one connection: its buffers, its two securities and its closing. Its I/O and its manager own it.
/// The worker and the main thread share it under `ilock`.
class NetSession : public Object {
public:
    using Security = Common::Security::Security;

    static constexpr int DEFAULTIOBUF = 8192;
    static constexpr int INPUT_BUFFER_MAX = 65535;
    static constexpr int OUTPUT_BUFFER_MAX = 65535;
    /// How long a manual close may go on sending what was queued before it, in whole seconds of the watchdog: less
    /// than the link's `Disconnect` waits.
    static constexpr int64_t kFlushSeconds = 2;

    /// Guards the buffers, the securities and the peer address.
    mutable std::recursive_mutex ilock;
    /// Read from the socket, and not yet through the input security.
    Common::Octets ibuffer;
    /// Through the output security, and waiting for the socket. It never grows.
    Common::Octets obuffer;
    /// The next poll step closes the socket, unless `IsFlushing`. Never cleared.
    std::atomic<bool> closing = false;
    std::atomic<bool> closed = false;
    /// The client asked for the close.
    std::atomic<bool> isCloseManually = false;
    Weak<PollIO> assoc_io;

    /// The live session of a prototype; null, with a log line, when it cannot be made.
    virtual Ref<NetSession> Clone() const = 0;
    virtual void OnRecv() = 0;
    virtual void OnSend() = 0;
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
    virtual void OnAbort() {}
    virtual std::string Identification() const = 0;
    virtual NetEndpoint OnCheckAddress(const NetEndpoint& address) { return address; }
    virtual bool NoMoreData() const = 0;

    /// Prepares a prototype for a connection.
    void InitSession();
    // A key that the kind refuses throws, and the former security stays.
    void SetISecurity(const std::string& kind, const Common::Octets& key);
    void SetOSecurity(const std::string& kind, const Common::Octets& key);
    /// Closes at the next poll step, whatever is still queued.
    void Close();
    /// Closes once what was queued is sent, unless that takes `kFlushSeconds` or the connection fails first.
    void CloseManually();
    /// A manual close that has something left to send and time to send it. Under `ilock`.
    bool IsFlushing();
    void setPeerAddress(const NetEndpoint& address);
    NetEndpoint getPeerAddress() const;

protected:
    NetSession();
    NetSession(int isize, int osize, int ssize, Security& inputSecurity, Security& outputSecurity);

    /// Puts `length` bytes of `ibuffer` from `from` on through the input security into `isecbuf`, and answers that.
    Common::Octets& Input(int from, int length);
    /// Moves `data` through the output security, which changes it, into `obuffer`. False when it does not fit.
    bool Output(Common::Octets& data);

    Common::Octets isecbuf;
    Ref<Security> isec;
    Ref<Security> osec;

private:
    void Install(Ref<Security>& slot, const std::string& kind, const Common::Octets& key);

    NetEndpoint peeraddress;
    std::atomic<bool> flushing = false;
    /// The watchdog's clock when the manual close was asked for.
    std::atomic<int64_t> flushStart = 0;
};

} // namespace VORN::IO
