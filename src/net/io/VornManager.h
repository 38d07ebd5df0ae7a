#pragma once

#include "host/socket/Address.h"
#include "net/common/OctetsStream.h"
#include "net/common/WatchDog.h"

#include <mutex>

namespace VORN {
class Protocol;
}

namespace VORN::IO {

class Session;
class State;

/// Owns the live sessions and hears of their opening, closing and protocols. Usable from any thread.
/// An operation on a session that is not among them does nothing and answers false or null.
class UE_SCRIPT VornManager : public Common::WatchDog::Observer {
public:
    /// The server of the last connect. Main thread only.
    std::string HostName;
    int Port = 0;

    bool Send(const Ref<Session>& session, Protocol& protocol);
    UE_HIDDEN bool Send(const Ref<Session>& session, const Common::OctetsStream& stream);
    /// Closes it as the client's own wish.
    bool CloseSession(const Ref<Session>& session);
    UE_HIDDEN bool SetOSecurity(const Ref<Session>& session, const std::string& kind, const Common::Octets& key);
    UE_HIDDEN bool SetISecurity(const Ref<Session>& session, const std::string& kind, const Common::Octets& key);
    virtual Ref<State> GetCurState(const Ref<Session>& session);
    virtual bool ChangeState(const Ref<Session>& session, const Ref<State>& newState);

    virtual std::string Identification() const = 0;
    UE_HIDDEN virtual NetEndpoint OnCheckAddress(const NetEndpoint& address);
    /// Called on the worker with a whole frame.
    virtual void OnRecvProtocol(const Ref<Session>& session, uint32_t id, const Ref<Common::OctetsStream>& data);

    /// That of the type's registered stub, else 1.
    UE_HIDDEN int PriorPolicy(int type) const;
    /// Whether the type has a registered stub.
    UE_HIDDEN bool InputPolicy(int type, int size) const;

    // For the sessions. What the hooks throw is logged.
    UE_HIDDEN void AddSession(const Ref<Session>& session);
    UE_HIDDEN void DelSession(const Ref<Session>& session);
    UE_HIDDEN void AbortSession(const Ref<Session>& session);

protected:
    virtual void OnAddSession(const Ref<Session>& session) = 0;
    virtual void OnDelSession(const Ref<Session>& session) = 0;
    virtual void OnAbortSession(const Ref<Session>& session);
    /// Lets go of every session without any hook.
    void ForgetSessions();

private:
    bool Contains(const Ref<Session>& session) const;
    void CallHook(void (VornManager::*hook)(const Ref<Session>&), const Ref<Session>& session);

    /// Guards `set`. Nothing else is locked while it is held.
    mutable std::mutex ilock;
    List<Ref<Session>> set;
};

} // namespace VORN::IO
