/*
 * Moves the bytes of a connection through its securities and decides when it may close. Received
 * bytes go from `ibuffer` through `Input` into `isecbuf`, and outgoing ones through `Output` into
 * `obuffer`. Both closing calls only set flags, which polling acts on later.
 */
#include "net/io/NetSession.h"

#include "net/common/NetLog.h"
#include "net/common/WatchDog.h"

namespace VORN::IO {

using Common::Octets;

NetSession::NetSession()
    : ibuffer(DEFAULTIOBUF), obuffer(DEFAULTIOBUF), isecbuf(DEFAULTIOBUF), isec(Security::Create("NULLSECURITY")),
      osec(Security::Create("NULLSECURITY")) {}

NetSession::NetSession(int isize, int osize, int ssize, Security& inputSecurity, Security& outputSecurity)
    : ibuffer(isize), obuffer(osize), isecbuf(ssize), isec(inputSecurity.Clone()), osec(outputSecurity.Clone()) {}

void NetSession::InitSession() {
    ibuffer.reserve(INPUT_BUFFER_MAX);
    // `Output` tests against the capacity, so this reservation decides how much can be queued.
    obuffer.reserve(OUTPUT_BUFFER_MAX);
    SetISecurity("", Octets());
    SetOSecurity("", Octets());
}

void NetSession::Install(Ref<Security>& slot, const std::string& kind, const Octets& key) {
    const Ref<Security> security = Security::Create(kind);
    security->SetParameter(key);
    // Locked only once the security has its key, so a holder of `ilock` finds either the former
    // one or the finished new one.
    const std::lock_guard lock(ilock);
    slot = security;
}

void NetSession::SetISecurity(const std::string& kind, const Octets& key) {
    Install(isec, kind, key);
}

void NetSession::SetOSecurity(const std::string& kind, const Octets& key) {
    Install(osec, kind, key);
}

Octets& NetSession::Input(int from, int length) {
    // The securities work in place.
    isecbuf.Assign(ibuffer.View().subspan(from, length));
    // The result lasts only until the next call, which overwrites `isecbuf`.
    return isec->Update(isecbuf);
}

bool NetSession::Output(Octets& data) {
    // Tested before the security changes `data`, so refused data is intact and can be offered
    // again. With a capacity of 65535 and 65000 bytes queued, 535 more fit and 536 do not.
    if (obuffer.get_size() + data.get_size() > obuffer.get_capacity())
        return false;
    obuffer.Append(osec->Update(data).View());
    return true;
}

void NetSession::Close() {
    // Also ends the grace of an earlier manual close.
    flushing = false;
    closing = true;
}

void NetSession::CloseManually() {
    // In this order, or the worker could close the session before it sends, or take it for lost.
    isCloseManually = true;
    // If `flushing` were set first, `IsFlushing` could measure from an old start and give up at
    // once.
    flushStart = Common::WatchDog::GetTime();
    flushing = true;
    closing = true;
}

bool NetSession::IsFlushing() {
    if (!flushing)
        return false;
    const bool sent = NoMoreData();
    // The clock counts whole seconds: a close asked for at 100 still flushes at 101 and gives up
    // at 102, so the real wait is between one and two seconds.
    if (!sent && Common::WatchDog::GetTime() - flushStart < kFlushSeconds)
        return true;
    if (!sent)
        NetLog::Error(
            fmt::format("Session Close: what was queued before the close did not go out within {} s", kFlushSeconds));
    flushing = false;
    return false;
}

void NetSession::setPeerAddress(const NetEndpoint& address) {
    const std::lock_guard lock(ilock);
    peeraddress = address;
}

NetEndpoint NetSession::getPeerAddress() const {
    const std::lock_guard lock(ilock);
    return peeraddress;
}

} // namespace VORN::IO
