/*
 * Finds the route to a host by sending echo requests whose hop limit grows by one each time, so
 * that nodes further along answer. GetTraceRoute does this on the caller's thread; Tracert does it
 * on a thread of the object and measures an answering node with a second, direct ping. Both append
 * to one shared list, so releasing one object also empties what another trace has found, and the
 * length limit counts the nodes of them all.
 */
#include "net/TraceRoute.h"

#include "core/UELogMan.h"
#include "host/object/MainThread.h"
#include "host/text/Numbers.h"

namespace RUDavado {
namespace {

std::mutex listMutex;
List<TracertInfo> mLstInfo;

/// Without `ttl` it is a direct ping.
EchoReply Ping(const IpAddress& target, std::optional<int> ttl, const std::stop_token& stop = {}) {
    const std::chrono::milliseconds timeout(TraceRoute::MAX_TIMEOUT_TIME);
    return Echo::Send({target, TraceRoute::Data, timeout, ttl, ttl.has_value()}, stop);
}

TracertInfo NodeOf(const EchoReply& reply) {
    TracertInfo node;
    node.IP = reply.address;
    node.IPState = reply.status;
    node.RoundTripTime = reply.roundTripMilliseconds;
    return node;
}

/// A node that answered is measured by a ping of its own, since routers are slow to complain.
TracertInfo MeasureNode(const EchoReply& reply, const std::stop_token& stop) {
    if (reply.status != EchoStatus::TtlExpired && reply.status != EchoStatus::Success)
        return NodeOf(reply);
    try {
        const EchoReply direct = Ping(reply.address, std::nullopt, stop);
        // The address is that of the first reply, but status and time come from the direct ping. A
        // router on the way can thus be listed as Success, which is why arrival is judged by the
        // first reply.
        return NodeOf({direct.status, reply.address, direct.roundTripMilliseconds});
    } catch (const SocketError& failure) {
        UELogMan::LogException(failure, true);
        return NodeOf(reply);
    }
}

void Append(const TracertInfo& node, bool reached, const std::string& lineEnd = {}) {
    std::unique_lock lock(listMutex);
    // Read under the same lock as the addition, so it is the node's own position, counted from
    // zero.
    const int index = mLstInfo.Count();
    mLstInfo.Add(node);
    lock.unlock();
    UELogMan::LogMsg(fmt::format("tracertnode: 第{} 点 ip: {} stat: {} roundtriptime: {} 是否到目的地：{}{}", index,
                                 node.IP.ToString(), EchoStatusName(node.IPState), node.RoundTripTime,
                                 Text::ToString(reached), lineEnd),
                     !IsMainThread());
}

bool IsListFull() {
    return TraceRoute::LstTracert().Count() >= TraceRoute::MAX_TRY;
}

void ClearList() {
    const std::lock_guard lock(listMutex);
    mLstInfo.Clear();
}

} // namespace

List<TracertInfo> TraceRoute::GetTraceRoute(const std::string& host) {
    ClearList();
    return GetTraceRoute(host, 1);
}

List<TracertInfo> TraceRoute::GetTraceRoute(const std::string& host, int ttl) {
    const IpAddress target = IpAddress::Resolve(host).front();
    for (bool goesOn = true; goesOn; ++ttl) {
        const EchoReply reply = Ping(target, ttl);
        const bool reached = reply.status == EchoStatus::Success;
        // An expired hop limit or a timeout leads on to the next hop. Any other status ends the
        // walk, and of those just a success is still listed.
        goesOn = (reply.status == EchoStatus::TtlExpired || reply.status == EchoStatus::TimedOut) && !IsListFull();
        if (reached || goesOn)
            Append(NodeOf(reply), reached);
    }
    return LstTracert();
}

List<TracertInfo> TraceRoute::LstTracert() {
    const std::lock_guard lock(listMutex);
    return mLstInfo;
}

void TraceRoute::Tracert(const std::string& host, int ttl) {
    Release();
    // Release leaves the flag true, so it is cleared before the thread starts; otherwise Trace
    // would stop at its first node.
    mIsDone = false;
    mPing = std::jthread([this, host, ttl](const std::stop_token& stop) { Trace(host, ttl, stop); });
}

void TraceRoute::Release() {
    // Assigning an empty thread asks the running one to stop and joins it, which can block. The
    // list is cleared afterwards, or a last node could still land in it.
    mPing = std::jthread();
    mIsDone = true;
    ClearList();
}

void TraceRoute::Trace(const std::string& host, int ttl, const std::stop_token& stop) {
    try {
        const IpAddress target = IpAddress::Resolve(host).front();
        for (bool reached = false; !reached && !IsListFull(); ++ttl) {
            const EchoReply reply = Ping(target, ttl, stop);
            const TracertInfo node = MeasureNode(reply, stop);
            // A node measured while the stop came in is thrown away. Setting IsDone to true from
            // outside ends the trace here as well.
            if (mIsDone || stop.stop_requested())
                break;
            reached = reply.status == EchoStatus::Success;
            RecordNode(node, reached);
        }
    } catch (const std::exception& failure) {
        UELogMan::LogException(failure, true);
        // A failure ends the trace with a node that carries the error text, so readers of the list
        // see why.
        TracertInfo node;
        node.Error = failure.what();
        RecordNode(node, false);
    }
    // Set after the last node is in the list, so whoever sees it finds the trace complete.
    mIsDone = true;
}

void TraceRoute::RecordNode(const TracertInfo& node, bool reached) {
    Append(node, reached,
           fmt::format(" 是否取消：{} 是否错误：{}", Text::ToString(node.Cancel), node.Error.value_or("")));
}

} // namespace RUDavado
