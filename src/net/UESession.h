#pragma once

#include "core/Prelude.h"
#include "core/log/RepeatedReports.h"
#include "host/script/LuaTable.h"

#include <deque>
#include <mutex>

namespace VORN {
class VornLinkClient;
namespace Common {
class OctetsStream;
}
namespace IO {
class Session;
}
} // namespace VORN

namespace RUDavado {

/// The bridge from the link to the scripts' session table. The game owns it and ticks it on the main thread; the
/// network worker only fills its queues. No lock is held while a script runs, so a handler may do anything.
class UE_NO_HOOK UESession : public Object {
public:
    /// The answers of "ProcessProtocol". All but `POSTPONED` give the frame's stream up.
    enum class PrtclRet : int32_t { DONE = 0, IGNORED = 1, POSTPONED = 2, RPCDONE = 3 };

    struct ProtocolData : Object {
        uint32_t prtclID = 0;
        /// The whole frame: type, size and payload.
        Ref<VORN::Common::OctetsStream> prtclStream;
    };

    /// Becomes the current bridge, and the link's IO callback.
    explicit UESession(const LuaTable& sessionTable);
    /// The newest bridge, until it is released. Usable from any thread.
    static Ref<UESession> Current();

    /// Hands the events to "OnNetworkEvent" and then, while the link is up, the protocols to "ProcessProtocol".
    void Tick(float realdeltime = 0);
    /// Drops the waiting protocols without offering them.
    void CleanUnHandledProtocols();
    /// Lets go of the script table. Protocols then wait in the link for the next bridge.
    void Release();

    // Usable from any thread.
    void AddNewProtocol(uint32_t id, const Ref<VORN::Common::OctetsStream>& stream);
    int NetworkCallback(const Ref<VORN::IO::Session>& session, int evt);

protected:
    void OnConstructed() override;

private:
    using Records = std::deque<Ref<ProtocolData>>;

    std::optional<int> TakeEvent();
    void OnNetEvent(int evt);
    void ProcessProtocols();
    /// Offers the records that are in `queue` now, unless a handler drops them meanwhile.
    void OfferAll(Records& queue);
    PrtclRet ProcessProtocol(const ProtocolData& record);
    /// Logs a handler's failure, unless a minute's share of reports is written already; those are counted.
    void ReportFailure(uint32_t id, const std::string& what);

    LuaTable mTableSession;
    LuaFunction mLuaFuncProcess;
    LuaFunction mLuaFuncNetEvent;
    const Ref<VORN::VornLinkClient> mNetManager;

    /// Guards the three queues. Nothing else is locked while it is held.
    std::mutex mQueueLocker;
    std::deque<int> mQueNetworkEvent;
    Records mQueNewProtocol;
    Records mQueDelayProtocol;

    /// The main thread's.
    RepeatedReports mFailureReports;
};

} // namespace RUDavado
