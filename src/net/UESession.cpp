/*
 * Carries link events and received frames from other threads to Lua handlers on the main thread.
 * The other threads append to queues, and Tick drains them: events first, then postponed frames,
 * then new ones. The handler's answer decides whether a frame goes back to the pool or waits for
 * another pass. A new bridge replaces the former one as the link's callback and as the current
 * bridge; Release takes the script functions away, though the object may live on.
 */
#include "net/UESession.h"

#include "client/UEMainFrame.h"
#include "core/UELogMan.h"
#include "net/ProtocolDataPool.h"
#include "net/VornLinkClient.h"

namespace RUDavado {
namespace {

using VORN::VornLinkClient;

/// A server can make every frame fail in the game's handler, tens of thousands within a tick, and each report takes a
/// stack trace and a kilobyte of the log file. So only this many a minute are written in full, and the rest counted.
constexpr int kReportsPerMinute = 20;
constexpr double kReportMinuteSeconds = 60;

std::mutex currentMutex;
Weak<UESession> current;

} // namespace

UESession::UESession(const LuaTable& sessionTable)
    : mTableSession(sessionTable), mLuaFuncProcess(sessionTable.GetFunction("ProcessProtocol")),
      mLuaFuncNetEvent(sessionTable.GetFunction("OnNetworkEvent")), mNetManager(VornLinkClient::GetInstance()),
      mFailureReports(kReportsPerMinute, kReportMinuteSeconds, [](int64_t unwritten, const std::string&) {
          UELogMan::LogError(
              fmt::format("UELuaSession Process Exception: {} more in the last minute were not logged", unwritten));
      }) {}

void UESession::OnConstructed() {
    // The callback just queues the event, so it may run on whichever thread raises it.
    mNetManager->AttachOnAnyThread({this, &UESession::NetworkCallback});
    const std::lock_guard lock(currentMutex);
    current = this;
}

Ref<UESession> UESession::Current() {
    const std::lock_guard lock(currentMutex);
    return current.Lock();
}

void UESession::Release() {
    mLuaFuncProcess.Dispose();
    mLuaFuncNetEvent.Dispose();
    mTableSession.Dispose();
    const std::lock_guard lock(currentMutex);
    // A newer bridge may have taken the place already, and releasing the old one must not remove
    // it.
    if (current == this)
        current.Reset();
}

void UESession::AddNewProtocol(uint32_t id, const Ref<VORN::Common::OctetsStream>& stream) {
    const Ref<ProtocolData> record = ProtocolDataPool::Get();
    record->prtclID = id;
    record->prtclStream = stream;
    const std::lock_guard lock(mQueueLocker);
    mQueNewProtocol.push_back(record);
}

int UESession::NetworkCallback(const Ref<VORN::IO::Session>&, int evt) {
    const std::lock_guard lock(mQueueLocker);
    mQueNetworkEvent.push_back(evt);
    return 0;
}

void UESession::Tick(float) {
    // A handler may drop the last other reference to this bridge in the middle of the tick.
    const Ref<UESession> survivesItsHandlers = this;
    mFailureReports.TellEnded();
    // Events are taken one at a time, so one that arrives while a handler runs is still delivered
    // in this tick.
    while (const std::optional<int> evt = TakeEvent())
        OnNetEvent(*evt);
    const Ref<UEMainFrame> frame = UEMainFrame::Get();
    const bool isLeaving = frame && frame->LogoutType() == UEMainFrame::LOGOUT_TYPE::EXIT;
    if (!isLeaving && mNetManager->LinkState() != VornLinkClient::CLOSED)
        ProcessProtocols();
}

std::optional<int> UESession::TakeEvent() {
    const std::lock_guard lock(mQueueLocker);
    if (mQueNetworkEvent.empty())
        return std::nullopt;
    const int evt = mQueNetworkEvent.front();
    mQueNetworkEvent.pop_front();
    return evt;
}

void UESession::OnNetEvent(int evt) {
    if (!mTableSession)
        return;
    // What came before the connection went away reaches the script first.
    if (evt == VornLinkClient::EVENT_DELSESSION)
        ProcessProtocols();
    // Called through a copy, since the handler may call Release, which disposes of the member.
    LuaFunction(mLuaFuncNetEvent).Call(mTableSession, evt);
}

void UESession::ProcessProtocols() {
    // Postponed frames go first because they are older. A new frame that is postponed below joins
    // their queue after this pass and waits for the next one.
    OfferAll(mQueDelayProtocol);
    OfferAll(mQueNewProtocol);
}

void UESession::OfferAll(Records& queue) {
    std::unique_lock lock(mQueueLocker);
    // The length is taken once, so a postponed record is not offered twice in a pass. With A and B
    // delayed and A postponed again, the queue becomes B, A; B is offered, the count reaches zero
    // and A stays. The test for empty is needed because a handler may drop the whole queue.
    for (size_t left = queue.size(); left > 0 && !queue.empty(); --left) {
        const Ref<ProtocolData> record = std::move(queue.front());
        queue.pop_front();

        lock.unlock();
        const bool postponed = ProcessProtocol(*record) == PrtclRet::POSTPONED;
        if (!postponed)
            ProtocolDataPool::Release(record);
        lock.lock();

        if (postponed)
            mQueDelayProtocol.push_back(record);
    }
}

UESession::PrtclRet UESession::ProcessProtocol(const ProtocolData& record) {
    if (!mTableSession || !mLuaFuncProcess)
        return PrtclRet::DONE;
    try {
        // A postponed frame may have been read in part, so each offer starts at its beginning.
        record.prtclStream->set_position(0);
        const LuaResults results =
            LuaFunction(mLuaFuncProcess).TryInvoke({mTableSession, record.prtclID, record.prtclStream});
        if (results.error)
            throw Error(*results.error);
        const double answer = results[0].As<double>();
        // The range test keeps the conversion to an integer defined: 2.0 becomes POSTPONED, while
        // 1e10 or a NaN counts as DONE.
        return std::abs(answer) < INT32_MAX ? static_cast<PrtclRet>(static_cast<int32_t>(answer)) : PrtclRet::DONE;
    } catch (const std::exception& failure) {
        ReportFailure(record.prtclID, failure.what());
        // A frame whose handler fails is given up, not offered again.
        return PrtclRet::IGNORED;
    }
}

void UESession::ReportFailure(uint32_t id, const std::string& what) {
    // All failures of the handler are one kind of report, whatever they say.
    if (mFailureReports.Admit({}))
        UELogMan::LogError(fmt::format("UELuaSession Process Exception: id = {} : {}", id, what));
}

void UESession::CleanUnHandledProtocols() {
    for (Records* queue : {&mQueDelayProtocol, &mQueNewProtocol}) {
        std::unique_lock lock(mQueueLocker);
        // Emptied under the lock but released after it, so the pools are not entered while the
        // queues are locked. A record that a handler has in hand is in neither queue, and can
        // still be postponed.
        const Records dropped = std::exchange(*queue, {});
        lock.unlock();
        for (const Ref<ProtocolData>& record : dropped)
            ProtocolDataPool::Release(record);
    }
}

} // namespace RUDavado
