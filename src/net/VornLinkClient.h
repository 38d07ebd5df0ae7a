#pragma once

#include "net/io/VornManager.h"

#include <atomic>

namespace VORN {

class KeepAlive;
class PingCounter;

/// The answer to the server's login challenge.
struct UE_SCRIPT ResponseParam {
    Ref<Common::Octets> response;
    std::string accountname;
};

/// The client's one link to the game server. Scripts drive it on the main thread; the network worker ticks it each
/// second, hands it the received frames and tells it when its session has closed.
class UE_SCRIPT VornLinkClient : public IO::VornManager {
public:
    /// Takes the session and an event code. The answer is ignored.
    using IOCallback = Delegate<int(const Ref<IO::Session>&, int)>;

    // Link states. Only scripts set `CONNECTED`.
    static constexpr int CLOSED = 0;
    static constexpr int CONNECTING = 1;
    static constexpr int CONNECTED = 2;

    // Event codes. The link itself raises the first three.
    static constexpr int EVENT_ADDSESSION = 1;
    static constexpr int EVENT_DELSESSION = 2;
    static constexpr int EVENT_ABORTSESSION = 3;
    static constexpr int EVENT_PINGRETURN = 4;
    static constexpr int EVENT_DISCONNECT = 5;

    VornLinkClient();
    static Ref<VornLinkClient> GetInstance();

    /// The keys of the last key exchange.
    Ref<Common::Octets> osKey;
    Ref<Common::Octets> isKey;
    /// For the scripts' own use.
    int idZone = 0;

    UE_PROPERTY int LinkState() const { return mLinkState; }
    UE_PROPERTY void LinkState(int state) { mLinkState = state; }
    /// Whether the key exchange is done. Pings go out only then.
    UE_PROPERTY bool OutKeyUpdated() const { return mOutKeyUpdated; }
    UE_PROPERTY void OutKeyUpdated(bool updated) { mOutKeyUpdated = updated; }
    /// Null while there is no connection.
    UE_PROPERTY Ref<IO::Session> session() const;
    /// The most memory, in bytes, that received protocols may take while they wait for the game's scripts: their
    /// frames rounded up to a power of two, and a little for each. A connection whose next frame would pass it is
    /// closed like one that the server ends. 64 MiB unless a script changes it; it counts for every connection.
    UE_PROPERTY static int64_t WaitingBytesLimit();
    UE_PROPERTY static void WaitingBytesLimit(int64_t bytes);
    /// The most memory, in bytes, that the frames queued on the connection and not yet sent may take: their storage
    /// and a little for each. A send that would pass it is refused and closes the connection like one that the server
    /// ends, since a server that reads nothing would otherwise make the client keep all that it sends. 16 MiB unless a
    /// script changes it; it counts for every connection.
    UE_PROPERTY static int64_t UnsentBytesLimit();
    UE_PROPERTY static void UnsentBytesLimit(int64_t bytes);

    /// Replaces the IO callback. It runs on the main thread: an event of the worker waits for the next frame.
    void Attach(const IOCallback& callback);
    /// Replaces the IO callback with one that runs at once on any thread, under the link's lock.
    UE_HIDDEN void AttachOnAnyThread(const IOCallback& callback);
    void Detach();

    /// Closes any former connection without an event, and blocks while it connects. Whatever the answer, the link
    /// state is then `CONNECTING`.
    bool Connect(const std::string& host, uint16_t port);
    /// The connecting alone.
    bool ConnectTo(const std::string& host, uint16_t port);
    /// Closes the connection without an event, once what was queued has gone out, and stops the worker. With a
    /// connection it blocks for 0.1 to 3 seconds.
    void Disconnect();

    bool SendProtocol(Protocol& protocol);
    /// `stream` holds whole frames, and is copied.
    bool SendProtocolData(const Common::OctetsStream& stream);
    void CleanUnHandledProtocol();

    /// HMAC-MD5 over the server's nonce, keyed with the MD5 of name and password. It is also the secret of the keys.
    ResponseParam GenResponseParam(const std::string& nameStr, const std::string& pwdStr, Common::Octets& nonce);
    /// With `realDo`, keys the output from the server's nonce and the input from a fresh nonce, which replaces the
    /// contents of `nonce` and is for the server. Answers `nonce`.
    Common::Octets& GenKeyExchangeNonce(Common::Octets& nonce, bool realDo);
    // With `realDo`, these install the stored key, and throw when that is empty.
    void SetOutKeyExchange(bool realDo);
    void SetInKeyExchange(bool realDo);

    /// One tick: a ping, and every fifteenth time a keep-alive.
    void Update() override;
    std::string Identification() const override;
    void OnRecvProtocol(const Ref<IO::Session>& source, uint32_t id, const Ref<Common::OctetsStream>& data) override;

    /// Runs the main-thread callback for the events that wait for it. The frame loop calls it.
    UE_HIDDEN void DeliverWaitingEvents();

protected:
    void OnConstructed() override;
    void OnAddSession(const Ref<IO::Session>& added) override;
    void OnDelSession(const Ref<IO::Session>& deleted) override;
    void OnAbortSession(const Ref<IO::Session>& aborted) override;

private:
    struct ProtocolInfo {
        uint32_t id;
        Ref<Common::OctetsStream> data;
    };
    struct WaitingEvent {
        Ref<IO::Session> session;
        int code;
    };

    /// The caller holds `_locker`.
    void Raise(const Ref<IO::Session>& about, int code, const char* name);
    void WaitUntilClosed();

    std::atomic<int> mLinkState = CLOSED;
    std::atomic<bool> mOutKeyUpdated = false;
    /// Main thread only.
    Ref<Common::Octets> _nonce;

    /// Guards all below. It is never held while a script runs, nor while the main thread waits for the network.
    mutable std::recursive_mutex _locker;
    Ref<IO::Session> mSession;
    IOCallback _callback;
    bool mCallbackNeedsMainThread = true;
    List<WaitingEvent> mWaitingEvents;
    int64_t _aliveCnt = 0;
    const Ref<PingCounter> mPingCounter;
    const Ref<KeepAlive> mKeepAlive;
    /// What came while there was no session bridge.
    List<ProtocolInfo> _delayedProtocolList;
};

} // namespace VORN
