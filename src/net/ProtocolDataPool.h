#pragma once

#include "net/UESession.h"

namespace RUDavado {

/// Reuses the queue records of the session bridge, up to a thousand or so. Usable from any thread.
class ProtocolDataPool {
public:
    static Ref<UESession::ProtocolData> Get();
    /// Also gives the record's stream back to `OctetsStreamPool`.
    static void Release(const Ref<UESession::ProtocolData>& record);
    /// The records waiting to be reused, for leak checks: there are as many as the largest burst left, up to the
    /// pool's limit.
    static int IdleCount();
};

} // namespace RUDavado
