#include "net/ProtocolDataPool.h"

#include "core/containers/ObjectPool.h"
#include "net/OctetsStreamPool.h"

namespace RUDavado {
namespace {

ObjectPool<UESession::ProtocolData> msPool;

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
