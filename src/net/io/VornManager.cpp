#include "net/io/VornManager.h"

#include "net/Protocol.h"
#include "net/common/NetLog.h"
#include "net/io/Session.h"

namespace VORN::IO {

bool VornManager::Contains(const Ref<Session>& session) const {
    const std::lock_guard lock(ilock);
    return set.Contains(session);
}

bool VornManager::Send(const Ref<Session>& session, Protocol& protocol) {
    return Contains(session) && session->Send(protocol);
}

bool VornManager::Send(const Ref<Session>& session, const Common::OctetsStream& stream) {
    return Contains(session) && session->Send(stream);
}

bool VornManager::CloseSession(const Ref<Session>& session) {
    if (!Contains(session))
        return false;
    session->CloseManually();
    return true;
}

bool VornManager::SetOSecurity(const Ref<Session>& session, const std::string& kind, const Common::Octets& key) {
    if (!Contains(session))
        return false;
    session->SetOSecurity(kind, key);
    return true;
}

bool VornManager::SetISecurity(const Ref<Session>& session, const std::string& kind, const Common::Octets& key) {
    if (!Contains(session))
        return false;
    session->SetISecurity(kind, key);
    return true;
}

Ref<State> VornManager::GetCurState(const Ref<Session>& session) {
    return Contains(session) ? session->GetCurState() : nullptr;
}

bool VornManager::ChangeState(const Ref<Session>& session, const Ref<State>& newState) {
    if (!Contains(session))
        return false;
    session->ChangeState(newState);
    return true;
}

NetEndpoint VornManager::OnCheckAddress(const NetEndpoint& address) {
    return address;
}

void VornManager::OnRecvProtocol(const Ref<Session>&, uint32_t, const Ref<Common::OctetsStream>&) {}

void VornManager::OnAbortSession(const Ref<Session>&) {}

int VornManager::PriorPolicy(int type) const {
    const Ref<Protocol> stub = Protocol::GetStub(type);
    return stub ? stub->PriorPolicy() : 1;
}

bool VornManager::InputPolicy(int type, int) const {
    return static_cast<bool>(Protocol::GetStub(type));
}

void VornManager::CallHook(void (VornManager::*hook)(const Ref<Session>&), const Ref<Session>& session) {
    try {
        (this->*hook)(session);
    } catch (const std::exception& failure) {
        NetLog::MessageThenStack(failure);
    }
}

void VornManager::AddSession(const Ref<Session>& session) {
    {
        const std::lock_guard lock(ilock);
        set.Add(session);
    }
    CallHook(&VornManager::OnAddSession, session);
}

void VornManager::DelSession(const Ref<Session>& session) {
    CallHook(&VornManager::OnDelSession, session);
    const std::lock_guard lock(ilock);
    set.Remove(session);
}

void VornManager::AbortSession(const Ref<Session>& session) {
    CallHook(&VornManager::OnAbortSession, session);
}

void VornManager::ForgetSessions() {
    const std::lock_guard lock(ilock);
    set.Clear();
}

} // namespace VORN::IO
