#pragma once

#include "net/common/Runnable.h"

namespace VORN::Common {
class OctetsStream;
}

namespace VORN::IO {

class Session;
class VornManager;

/// Hands one received frame to its manager, on the worker.
class Task : public Common::Runnable {
public:
    static void Dispatch(const Ref<VornManager>& manager, const Ref<Session>& session, uint32_t id,
                         const Ref<Common::OctetsStream>& stream);

    void SetManager(const Ref<VornManager>& receiver, const Ref<Session>& source, uint32_t id,
                    const Ref<Common::OctetsStream>& data);
    void run() override;
    void Reset() override;

private:
    Ref<VornManager> manager;
    Ref<Session> session;
    uint32_t prtclID = 0;
    Ref<Common::OctetsStream> prtclData;
};

/// Opens a new client connection for a manager.
class ReconnectTask : public Common::Runnable {
public:
    explicit ReconnectTask(const Ref<VornManager>& manager) : manager(manager) {}
    void run() override;

private:
    Ref<VornManager> manager;
};

} // namespace VORN::IO
