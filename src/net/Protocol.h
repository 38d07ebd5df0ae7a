#pragma once

#include "net/common/OctetsStream.h"

namespace VORN {

namespace IO {
class ActiveIO;
class PassiveIO;
class VornManager;
} // namespace IO

/// A message that encodes itself into a frame. One thread at a time; the registry of stubs belongs to the main thread.
class UE_SCRIPT Protocol : public Object, public Common::Marshal {
public:
    using OctetsStream = Common::OctetsStream;

    /// A stub that is registered for the type already stays.
    static void Register(int type, const Ref<Protocol>& stub);
    static Ref<Protocol> GetStub(int type);
    /// A clone of the type's stub, or null.
    static Ref<Protocol> Create(int type);

    /// Connects to the manager's host, blocking the caller; see `ActiveIO::Open`.
    UE_HIDDEN static Ref<IO::ActiveIO> Client(const Ref<IO::VornManager>& manager);
    UE_HIDDEN static Ref<IO::PassiveIO> Server(const Ref<IO::VornManager>& manager);

    Protocol() = default;
    explicit Protocol(int type) : type(type) {}

    /// Null in the base.
    virtual Ref<Protocol> Clone() const;
    OctetsStream& marshal(OctetsStream& stream) const override;
    OctetsStream& unmarshal(OctetsStream& stream) override;
    virtual int getProtocolType() const;
    virtual void Reset();
    virtual int PriorPolicy() const;
    /// Whether a frame of `size` bytes may be sent.
    virtual bool SizePolicy(int size) const;

    /// Marshals the payload into the protocol's scratch stream, and answers that.
    UE_HIDDEN OctetsStream& MarshalSelf();
    /// Appends the frame of the payload that was marshalled last.
    UE_HIDDEN OctetsStream& EncodeSelf(OctetsStream& stream) const;
    /// Appends the frame.
    OctetsStream& Encode(OctetsStream& stream);
    Ref<Common::Octets> Encode();

private:
    int type = 0;
    const Ref<OctetsStream> tempOctetsStream = New<OctetsStream>();
};

} // namespace VORN
