#include "net/io/Session.h"

#include "net/OctetsStreamPool.h"
#include "net/Protocol.h"
#include "net/ReceivedBytes.h"
#include "net/common/NetLog.h"
#include "net/io/ProtocolException.h"
#include "net/io/State.h"
#include "net/io/Task.h"
#include "net/io/VornManager.h"

namespace VORN::IO {
namespace {

std::atomic<int64_t> unsentLimit = Session::kDefaultUnsentLimit;

/// What a frame takes while it waits in the queue.
int64_t UnsentCost(const Common::OctetsStream& frame) {
    return frame.get_capacity() + Session::kUnsentBookkeepingBytes;
}

} // namespace

using Common::OctetsStream;

int64_t Session::UnsentLimit() {
    return unsentLimit;
}

void Session::UnsentLimit(int64_t bytes) {
    unsentLimit = bytes;
}

Session::Session(const Ref<VornManager>& manager) : manager(manager), state(State::InitState) {}

Session::Session(const Session* prototype)
    : NetSession(prototype->ibuffer.get_capacity(), prototype->obuffer.get_capacity(),
                 prototype->isecbuf.get_capacity(), *prototype->isec, *prototype->osec),
      manager(prototype->manager) {
    if (!prototype->state)
        throw Error("State.InitState must be set before connecting.");
    state = New<State>(*prototype->state);
    ism = New<Stream>(this);
}

Ref<NetSession> Session::Clone() const {
    try {
        return New<Session>(this);
    } catch (const std::exception& failure) {
        NetLog::Error(failure.what());
        return nullptr;
    }
}

bool Session::Send(Protocol& protocol) {
    const std::lock_guard lock(ilock);
    const Ref<OctetsStream> frame = OctetsStreamPool::Get(protocol.getProtocolType(), protocol.MarshalSelf());
    protocol.EncodeSelf(*frame);
    return protocol.SizePolicy(frame->get_size()) && Queue(frame);
}

bool Session::Send(const OctetsStream& stream) {
    return Queue(stream.to_OctetsStream());
}

bool Session::Queue(const Ref<OctetsStream>& frame) {
    if (frame->get_size() > kLongestFrameSent) {
        NetLog::Error(fmt::format("Session Send Error: a frame of {} bytes is longer than {}", frame->get_size(),
                                  kLongestFrameSent));
        return false;
    }
    const std::lock_guard lock(ilock);
    if (isOverUnsentLimit)
        return false;
    if (unsentBytes + UnsentCost(*frame) > UnsentLimit()) {
        // The peer takes nothing, or far too little: what is queued would not go out in any useful time.
        NetLog::Error(
            fmt::format("Session Send Error: the frames that wait to be sent would pass the limit of {} bytes "
                        "(VornLinkClient.UnsentBytesLimit)",
                        UnsentLimit()));
        isOverUnsentLimit = true;
        Close();
        DropUnsent();
        return false;
    }
    unsentBytes += UnsentCost(*frame);
    os.push_back(frame);
    return true;
}

void Session::DropUnsent() {
    for (const Ref<OctetsStream>& frame : std::exchange(os, {}))
        OctetsStreamPool::Release(frame);
    unsentBytes = 0;
}

void Session::OnSend() {
    const std::lock_guard lock(ilock);
    if (const int64_t quietSeconds = timer.Elapse(); !state->TimePolicy(quietSeconds)) {
        NetLog::Error(fmt::format("Session OnSend Error, elapse_sec:{}", quietSeconds));
        Close();
        return;
    }
    if (os.empty())
        return;
    while (!os.empty()) {
        // Counted before the output security, which may change the frame.
        const int64_t cost = UnsentCost(*os.front());
        if (!Output(*os.front()))
            break;
        unsentBytes -= cost;
        OctetsStreamPool::Release(os.front());
        os.pop_front();
    }
    timer.Reset();
}

void Session::OnRecv() {
    const std::lock_guard lock(ilock);
    timestamp = Common::WatchDog::GetTime();
    timer.Reset();
    try {
        // A compressed stream can unpack a thousandfold, so the input goes through the security a slice at a time, and
        // is cut into frames as it comes out rather than held whole.
        for (int from = 0; from < ibuffer.get_size(); from += kInputSliceBytes) {
            ism->Append(Input(from, std::min(kInputSliceBytes, ibuffer.get_size() - from)).View());
            while (!ism->eos() && CutFrame()) {
            }
        }
        if (isec->IsCorrupt())
            throw ProtocolException("Protocol Receive Error: the compressed stream is corrupt");
    } catch (const ProtocolException& refusal) {
        NetLog::Error(refusal.what());
        NetLog::Error("Session OnRecv Exception!");
        Close();
    }
    ibuffer.clear();
    isecbuf.clear();
    ShrinkEmptyStreams();
}

bool Session::CutFrame() {
    uint32_t type = 0;
    try {
        ism->Begin();
        if (ism->check_policy) {
            type = ism->uncompact_uint32();
            const uint32_t size = ism->uncompact_uint32();
            ism->Rollback();
            CheckHeader(type, size);
            ism->check_policy = false;
            ism->checked_size = static_cast<int>(size);
        }
        // Room for the payload is made only once it has come.
        if (ism->get_remain_size() < ism->checked_size)
            return false;
        tempStream.SetStream(ism->session, ism->checked_size);
        type = ism->uncompact_uint32();
        ism->unmarshal_Octets(tempStream);
    } catch (const Common::MarshalException&) {
        ism->Rollback();
        return false;
    }
    ism->Commit();
    ism->check_policy = true;
    Dispatch(type);
    return true;
}

/// Hands on the payload in `tempStream` as a whole frame, unless too much waits for the main thread already.
void Session::Dispatch(uint32_t type) {
    const Ref<OctetsStream> frame = OctetsStreamPool::Get(type, tempStream);
    frame->compact_uint32(type).marshal_Octets(tempStream);
    if (!ReceivedBytes::Charge(*frame)) {
        OctetsStreamPool::Release(frame);
        throw ProtocolException(fmt::format(
            "Protocol Receive Error: type={} would make the received protocols that wait for the game pass the "
            "limit of {} bytes (VornLinkClient.WaitingBytesLimit)",
            type, ReceivedBytes::Limit()));
    }
    Task::Dispatch(manager.Lock(), this, type, frame);
}

void Session::ShrinkEmptyStreams() {
    if (tempStream.get_capacity() > kKeptStreamCapacity)
        tempStream.reset(true);
    if (isecbuf.get_capacity() > kKeptStreamCapacity)
        isecbuf.reset(true);
    if (ism->eos() && ism->get_capacity() > kKeptStreamCapacity) {
        ism->reset(true);
        ism->SetSession(this);
    }
}

void Session::CheckHeader(uint32_t type, uint32_t size) const {
    if (!StatePolicy(type))
        throw ProtocolException(fmt::format("Protocol Receive State Check Error: type={}", type));
    if (size > kLongestPayloadReceived)
        throw ProtocolException(fmt::format("Protocol Receive Size Check Error: type={} size={}", type, size));
}

void Session::OnOpen() {
    timer.Reset();
    manager.Lock()->AddSession(this);
}

void Session::OnClose() {
    if (const Ref<VornManager> owner = manager.Lock())
        owner->DelSession(this);
}

void Session::OnAbort() {
    if (const Ref<VornManager> owner = manager.Lock())
        owner->AbortSession(this);
}

std::string Session::Identification() const {
    return manager.Lock()->Identification();
}

NetEndpoint Session::OnCheckAddress(const NetEndpoint& address) {
    return manager.Lock()->OnCheckAddress(address);
}

bool Session::NoMoreData() const {
    const std::lock_guard lock(ilock);
    return obuffer.get_size() == 0 && os.empty();
}

void Session::ChangeState(const Ref<State>& newState) {
    if (!newState)
        ThrowEmptyReference();
    const std::lock_guard lock(ilock);
    state = newState;
}

Ref<State> Session::GetCurState() const {
    const std::lock_guard lock(ilock);
    return state;
}

bool Session::StatePolicy(uint32_t type) const {
    return GetCurState()->TypePolicy(type);
}

std::string Session::GetHostName() const {
    return manager.Lock()->HostName;
}

int Session::GetPort() const {
    return manager.Lock()->Port;
}

} // namespace VORN::IO
