/*
 * Runs the client's link to the server: it opens and closes the session, derives the keys, sends
 * periodic pings and passes events and frames on. Connect sets the state to CONNECTING and
 * OnAddSession stores the new session. GenResponseParam must then run before GenKeyExchangeNonce,
 * which uses the secret it leaves; after that Update begins to send. The lock guards the session,
 * the callback and the waiting events, as callers and session hooks may be on different threads.
 * Frames go to the current UESession, or wait here until there is one.
 */
#include "net/VornLinkClient.h"

#include "host/object/FrameLoop.h"
#include "host/object/Time.h"
#include "net/ProtocolList.h"
#include "net/ReceivedBytes.h"
#include "net/UESession.h"
#include "net/common/NetLog.h"
#include "net/io/ActiveIO.h"
#include "net/io/PollIO.h"
#include "net/io/Session.h"
#include "net/io/State.h"
#include "net/security/MD5Hash.h"

#include <unistd.h>

namespace VORN {
namespace {

using Common::Octets;
using IO::Session;

constexpr int kTicksPerKeepAlive = 15;
constexpr int kNonceBytes = 16;
constexpr int kCloseStepMilliseconds = 100;
// At 100 ms a step, closing is waited for in at most 30 steps.
constexpr int kCloseLimitMilliseconds = 3000;

Ref<VornLinkClient> instance;
/// The client's run time as of the current frame, for the worker to read.
std::atomic<int64_t> runMilliseconds = 0;

const FrameHook everyFrame(FramePhase::Deliveries, [] {
    runMilliseconds = std::llround(Time::RealSeconds() * 1000);
    // The local reference keeps the link alive while its callbacks run.
    if (const Ref<VornLinkClient> link = instance)
        link->DeliverWaitingEvents();
});

const FrameHook dropLink(FramePhase::Shutdown, [] {
    // IO is closed before the link is let go, since its sessions report to the link. The limits
    // are put back last, so a later start begins with the defaults.
    if (instance)
        IO::PollIO::CloseIO();
    instance.Reset();
    IO::State::InitState.Reset();
    RUDavado::ReceivedBytes::Limit(RUDavado::ReceivedBytes::kDefaultLimit);
    Session::UnsentLimit(Session::kDefaultUnsentLimit);
});

// The key is the HMAC-MD5 of the nonce under the secret. The nonce is just read here.
Ref<Octets> GenerateKey(const Octets& secret, Octets& nonce) {
    Common::Security::HMAC_MD5Hash hmac;
    hmac.SetParameter(secret);
    hmac.Update(nonce);
    const Ref<Octets> key = New<Octets>();
    hmac.Final(*key);
    return key;
}

} // namespace

VornLinkClient::VornLinkClient()
    : osKey(New<Octets>()), isKey(New<Octets>()), _nonce(New<Octets>()), mPingCounter(New<PingCounter>()),
      mKeepAlive(New<KeepAlive>()) {}

void VornLinkClient::OnConstructed() {
    Common::WatchDog::Attach(this);
}

Ref<VornLinkClient> VornLinkClient::GetInstance() {
    if (!instance)
        instance = New<VornLinkClient>();
    return instance;
}

std::string VornLinkClient::Identification() const {
    return "VornLinkClient";
}

Ref<Session> VornLinkClient::session() const {
    // The caller gets its own reference, so the session outlives a hook that resets the member
    // meanwhile.
    const std::lock_guard lock(_locker);
    return mSession;
}

int64_t VornLinkClient::WaitingBytesLimit() {
    return RUDavado::ReceivedBytes::Limit();
}

void VornLinkClient::WaitingBytesLimit(int64_t bytes) {
    RUDavado::ReceivedBytes::Limit(bytes);
}

int64_t VornLinkClient::UnsentBytesLimit() {
    return Session::UnsentLimit();
}

void VornLinkClient::UnsentBytesLimit(int64_t bytes) {
    Session::UnsentLimit(bytes);
}

void VornLinkClient::Attach(const IOCallback& callback) {
    const std::lock_guard lock(_locker);
    _callback = callback;
    // Events then wait for DeliverWaitingEvents instead of being raised on the thread that noticed
    // them.
    mCallbackNeedsMainThread = true;
}

void VornLinkClient::AttachOnAnyThread(const IOCallback& callback) {
    const std::lock_guard lock(_locker);
    _callback = callback;
    mCallbackNeedsMainThread = false;
}

void VornLinkClient::Detach() {
    Attach(nullptr);
}

// Called with the lock held. A callback attached for any thread therefore runs under it and should
// do little, as UESession's does by queueing the code.
void VornLinkClient::Raise(const Ref<Session>& about, int code, const char* name) {
    // Only the main thread may ask a script's function whether it is alive.
    if (!_callback.Target())
        return;
    NetLog::Info(fmt::format("IOCallback {}, Thread: {}", name, gettid()));
    if (mCallbackNeedsMainThread)
        mWaitingEvents.Add({about, code});
    else
        _callback(about, code);
}

void VornLinkClient::DeliverWaitingEvents() {
    // The lock is let go around each callback, which may therefore attach another callback or
    // connect anew, and is taken again before the list is tested. An event goes to the callback
    // attached at delivery, not to the one attached when it was raised.
    for (std::unique_lock lock(_locker); !mWaitingEvents.empty(); lock.lock()) {
        const WaitingEvent event = mWaitingEvents.TakeAt(0);
        const IOCallback callback = _callback;
        lock.unlock();
        callback(event.session, event.code);
    }
}

bool VornLinkClient::Connect(const std::string& host, uint16_t port) {
    {
        const std::lock_guard lock(_locker);
        // At once: beside the new connection the poll step would not write for the former one.
        if (const Ref<Session> former = std::exchange(mSession, nullptr); CloseSession(former))
            former->Close();
        // Holds back the pings until the keys of the new connection are set.
        mOutKeyUpdated = false;
        // Has to be set before connecting, because OnAddSession raises its event in this state
        // alone. The lock ends here too, as connecting blocks and that hook needs it.
        mLinkState = CONNECTING;
    }
    return ConnectTo(host, port);
}

bool VornLinkClient::ConnectTo(const std::string& host, uint16_t port) {
    Port = port;
    HostName = host;
    try {
        const Ref<VornLinkClient> link = GetInstance();
        const Ref<IO::ActiveIO> connection = Protocol::Client(link);
        if (!connection || !connection->IsNetSessionValid())
            return false;
        IO::PollIO::Init();
        // A callback that needs the main thread learns of the new session before Connect returns,
        // not at the next frame.
        link->DeliverWaitingEvents();
        return true;
    } catch (const std::exception& failure) {
        // An exception while connecting is logged and answered with false, like a connection
        // without a valid session.
        NetLog::Info(failure.what());
        return false;
    }
}

void VornLinkClient::Disconnect() {
    NetLog::Error("Disconnect1");
    if (const Ref<Session> live = session()) {
        NetLog::Error("Disconnect2");
        CloseSession(live);
        NetLog::Error("Disconnect3");
        // Waits without the lock, which OnDelSession needs to report the link closed.
        WaitUntilClosed();
    }
    IO::PollIO::CloseIO();

    // Stopping runs no hook, so a session that the worker did not get to close is dropped here.
    ForgetSessions();
    const std::lock_guard lock(_locker);
    if (std::exchange(mSession, nullptr))
        mOutKeyUpdated = false;
}

void VornLinkClient::WaitUntilClosed() {
    int waited = 0;
    // Sleeps at least once, then tests every 100 ms until the link is closed or 3000 ms have been
    // counted.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(kCloseStepMilliseconds));
        waited += kCloseStepMilliseconds;
        NetLog::Error(fmt::format("Disconnect loop {}", waited));
    } while (mLinkState != CLOSED && waited < kCloseLimitMilliseconds);

    // The state is forced to CLOSED on a timeout; the exchange tells whether that was needed.
    if (mLinkState.exchange(CLOSED) != CLOSED)
        NetLog::Error("ssssssssssssssssssssss Disconnect and linkState != LinkState.CLOSED");
}

void VornLinkClient::OnAddSession(const Ref<Session>& added) {
    const std::lock_guard lock(_locker);
    NetLog::Info("VornLinkClient::OnAddSession");
    mSession = added;
    if (mLinkState == CONNECTING)
        Raise(added, EVENT_ADDSESSION, "EVENT_ADDSESSION");
}

void VornLinkClient::OnDelSession(const Ref<Session>& deleted) {
    const std::lock_guard lock(_locker);
    // A session that Connect has replaced ends here, without touching the state of its successor.
    if (deleted != mSession) {
        NetLog::Info("OnDelSession session != this.session");
        return;
    }
    NetLog::Info("VornLinkClient::OnDelSession " + deleted->getPeerAddress().ToString());
    mSession.Reset();
    mOutKeyUpdated = false;
    // Set before the event is raised, so a callback that asks for the state finds the link closed.
    mLinkState = CLOSED;
    if (!deleted->isCloseManually)
        Raise(deleted, EVENT_DELSESSION, "EVENT_DELSESSION");
}

void VornLinkClient::OnAbortSession(const Ref<Session>& aborted) {
    const std::lock_guard lock(_locker);
    if (mSession)
        NetLog::Info("VornLinkClient::OnAbortSession " + mSession->getPeerAddress().ToString());
    mSession.Reset();
    if (mLinkState == CONNECTED)
        Raise(aborted, EVENT_ABORTSESSION, "EVENT_ABORTSESSION");
}

void VornLinkClient::Update() {
    const std::lock_guard lock(_locker);
    const int state = mLinkState;
    // Nothing is sent before the key exchange is through, even though a session may exist already.
    if (mOutKeyUpdated && (state == CONNECTING || state == CONNECTED)) {
        // A float holds whole milliseconds exactly up to 16777216, about 4.7 hours; larger values
        // are rounded.
        mPingCounter->counter = static_cast<float>(runMilliseconds);
        Send(mSession, *mPingCounter);
        // The ping goes out at each tick, this one when the count is a multiple of 15. Ticks that
        // send nothing are counted too, so the first may come up to 14 ticks after the pings
        // begin.
        if (_aliveCnt % kTicksPerKeepAlive == 0)
            Send(mSession, *mKeepAlive);
    }
    ++_aliveCnt;
}

bool VornLinkClient::SendProtocol(Protocol& protocol) {
    const Ref<Session> live = session();
    // Without a session the answer is false and nothing is logged; a send that fails is logged
    // below.
    if (!live)
        return false;
    if (Send(live, protocol))
        return true;
    NetLog::Error(fmt::format("Protocol Send Error: {}", protocol.getProtocolType()));
    return false;
}

bool VornLinkClient::SendProtocolData(const Common::OctetsStream& stream) {
    return Send(session(), stream);
}

void VornLinkClient::OnRecvProtocol(const Ref<Session>& source, uint32_t id, const Ref<Common::OctetsStream>& data) {
    const std::lock_guard lock(_locker);
    // Frames that a former session still delivers are dropped.
    if (!data || source != mSession)
        return;
    // Each frame passes through this list, so the order of arrival holds. If three came while
    // there was no bridge, the fourth finds one and all four are handed over, oldest first.
    _delayedProtocolList.Add({id, data});
    if (const Ref<UESession> bridge = UESession::Current()) {
        for (const ProtocolInfo& protocol : _delayedProtocolList)
            bridge->AddNewProtocol(protocol.id, protocol.data);
        _delayedProtocolList.Clear();
    }
}

void VornLinkClient::CleanUnHandledProtocol() {
    if (const Ref<UESession> bridge = UESession::Current())
        bridge->CleanUnHandledProtocols();
}

ResponseParam VornLinkClient::GenResponseParam(const std::string& nameStr, const std::string& pwdStr, Octets& nonce) {
    Octets credentials;
    credentials.set_string_single(nameStr + pwdStr);
    // The digest of name and password is the secret for the server's nonce. The result is kept for
    // GenKeyExchangeNonce, and the caller gets a clone of it.
    _nonce = GenerateKey(*Common::Security::MD5Hash::Digest(credentials), nonce);
    return {_nonce->Clone(), nameStr};
}

Octets& VornLinkClient::GenKeyExchangeNonce(Octets& nonce, bool realDo) {
    if (realDo) {
        // The outgoing key comes from the nonce as it was passed in, so it must be derived before
        // the next line overwrites that with 16 random bytes. The incoming key comes from the new
        // bytes, which are returned to the caller.
        osKey = GenerateKey(*_nonce, nonce);
        Common::Security::Random().Update(nonce.resize(kNonceBytes));
        isKey = GenerateKey(*_nonce, nonce);
    }
    SetInKeyExchange(realDo);
    // With realDo false no keys or ciphers are set, but this still lets Update start sending.
    SetOutKeyExchange(realDo);
    return nonce;
}

void VornLinkClient::SetOutKeyExchange(bool realDo) {
    if (realDo)
        SetOSecurity(session(), "ARCFOURSECURITY", *osKey);
    // Set after the outgoing security, or Update could send a ping ahead of it.
    mOutKeyUpdated = true;
}

void VornLinkClient::SetInKeyExchange(bool realDo) {
    if (realDo)
        SetISecurity(session(), "DECOMPRESSARCFOURSECURITY", *isKey);
}

} // namespace VORN
