/*
 * Defines two small messages that each write one field, read it back in the same form and limit
 * the size of their frame. Their stubs go into the table that Protocol::Create clones from.
 */
#include "net/ProtocolList.h"

namespace VORN {
namespace {

// Both limits are in bytes and inclusive: a ping frame of 64 passes, one of 65 does not.
constexpr int kLongestPingFrame = 64;
constexpr int kLongestKeepAliveFrame = 16;

} // namespace

using Common::OctetsStream;

Ref<Protocol> PingCounter::Clone() const {
    const Ref<PingCounter> copy = New<PingCounter>();
    // The constructor has set the type already, and the copy has its own scratch stream.
    copy->counter = counter;
    return copy;
}

OctetsStream& PingCounter::marshal(OctetsStream& stream) const {
    return stream.marshal(counter);
}

OctetsStream& PingCounter::unmarshal(OctetsStream& stream) {
    counter = stream.unmarshal_float();
    return stream;
}

void PingCounter::Reset() {
    counter = 0;
}

bool PingCounter::SizePolicy(int size) const {
    return size <= kLongestPingFrame;
}

Ref<Protocol> KeepAlive::Clone() const {
    const Ref<KeepAlive> copy = New<KeepAlive>();
    copy->code = code;
    return copy;
}

OctetsStream& KeepAlive::marshal(OctetsStream& stream) const {
    return stream.marshal(code);
}

OctetsStream& KeepAlive::unmarshal(OctetsStream& stream) {
    code = stream.unmarshal_sbyte();
    return stream;
}

void KeepAlive::Reset() {
    code = 0;
}

bool KeepAlive::SizePolicy(int size) const {
    return size <= kLongestKeepAliveFrame;
}

void ProtocolList::RegisterProtocols() {
    // Calling this again changes nothing, as Register keeps the first stub.
    Protocol::Register(ProtocolType::PROTOCOL_PINGCOUNTER, New<PingCounter>());
    Protocol::Register(ProtocolType::PROTOCOL_KEEPALIVE, New<KeepAlive>());
}

} // namespace VORN
