#include "net/ProtocolDataPool.h"

#include "core/containers/ObjectPool.h"
#include "net/OctetsStreamPool.h"

namespace RUDavado {
namespace {

/// Enough for the bursts of a busy game; records beyond are freed.
constexpr int kMostIdleRecords = 1024;

ObjectPool<UESession::ProtocolData> msPool(kMostIdleRecords);

} // namespace

Ref<UESession::ProtocolData> ProtocolDataPool::Get() {
    return msPool.Get();
}

void ProtocolDataPool::Release(const Ref<UESession::ProtocolData>& record) {
    OctetsStreamPool::Release(std::exchange(record->prtclStream, nullptr));
    record->prtclID = 0;
    msPool.Release(record);
}

int ProtocolDataPool::IdleCount() {
    return msPool.Size();
}

} // namespace RUDavado
