#pragma once

// The protocols that the link sends by itself.

#include "net/Protocol.h"

namespace VORN {

class UE_SCRIPT ProtocolType {
public:
    static constexpr int PROTOCOL_PINGCOUNTER = 116;
    static constexpr int PROTOCOL_KEEPALIVE = 97;
};

class UE_SCRIPT PingCounter : public Protocol {
public:
    PingCounter() : Protocol(ProtocolType::PROTOCOL_PINGCOUNTER) {}

    /// The client's run time in milliseconds.
    float counter = 0;

    Ref<Protocol> Clone() const override;
    OctetsStream& marshal(OctetsStream& stream) const override;
    OctetsStream& unmarshal(OctetsStream& stream) override;
    void Reset() override;
    bool SizePolicy(int size) const override;
};

class UE_SCRIPT KeepAlive : public Protocol {
public:
    KeepAlive() : Protocol(ProtocolType::PROTOCOL_KEEPALIVE) {}

    int8_t code = 0;

    Ref<Protocol> Clone() const override;
    OctetsStream& marshal(OctetsStream& stream) const override;
    OctetsStream& unmarshal(OctetsStream& stream) override;
    void Reset() override;
    bool SizePolicy(int size) const override;
};

class UE_SCRIPT ProtocolList {
public:
    /// Registers a stub of each of the two.
    static void RegisterProtocols();
};

} // namespace VORN
