#pragma once

#include "core/Prelude.h"
#include "host/socket/Echo.h"

#include <atomic>
#include <thread>

namespace RUDavado {

/// One node of a traced route.
struct TracertInfo {
    IpAddress IP;
    EchoStatus IPState = EchoStatus::Unknown;
    bool IsOver = false;
    bool IsSave = false;
    /// Milliseconds.
    int64_t RoundTripTime = 0;
    bool Cancel = false;
    /// Why the request could not be sent.
    std::optional<std::string> Error;
};

/// A diagnostic that traces the route to a host, logging each node. All traces fill one list, which any thread may
/// read. An object is started and released by one thread, and runs its trace on a thread of its own.
class TraceRoute : public Object {
public:
    static constexpr char Data[] = "trypingaddress";
    /// The most nodes of a trace.
    static constexpr int MAX_TRY = 5;
    /// Milliseconds for each request.
    static constexpr int MAX_TIMEOUT_TIME = 5000;

    /// Empties the list and traces, blocking the caller. Throws when the host is unknown or nothing can be sent.
    static List<TracertInfo> GetTraceRoute(const std::string& host);
    /// Goes on with the list as it is, from the node `ttl` hops away.
    static List<TracertInfo> GetTraceRoute(const std::string& host, int ttl);
    static List<TracertInfo> LstTracert();

    /// Releases, and starts a trace in the background from the node `ttl` hops away.
    void Tracert(const std::string& host, int ttl);
    /// Ends this object's trace and empties the list.
    void Release();
    bool IsDone() const { return mIsDone; }
    void IsDone(bool done) { mIsDone = done; }

private:
    void Trace(const std::string& host, int ttl, const std::stop_token& stop);
    void RecordNode(const TracertInfo& node, bool reached);

    std::atomic<bool> mIsDone = false;
    /// Last, so that it is joined before the rest is destroyed.
    std::jthread mPing;
};

} // namespace RUDavado
