#pragma once

#include "host/script/LuaValue.h"
#include "net/common/MarshalStream.h"

namespace VORN::Common {

/// The big-endian stream of the game protocol. Sizes are compact integers of 1, 2, 4 or 5 bytes.
class UE_SCRIPT OctetsStream : public MarshalStream {
public:
    OctetsStream();
    explicit OctetsStream(int size);
    /// Copies the bytes.
    explicit OctetsStream(const Octets& octets);
    /// Empty, over storage that may be null.
    UE_HIDDEN explicit OctetsStream(const Ref<SharedBytes>& storage);

    /// Set on the streams that `OctetsStreamPool` hands out, the only ones that it takes back.
    bool isFromPool = false;
    /// Held by a received frame while it waits for the main thread. Letting go of it, as the pool does when it takes
    /// the frame back, takes the frame off the count of waiting bytes.
    UE_HIDDEN std::shared_ptr<void> waitingCharge;

    Ref<Octets> Clone() const override;
    /// Also rewinds.
    void reset(bool clearBuffer) override;

    OctetsStream& marshal(bool value);
    /// Every number of a script takes this form.
    OctetsStream& marshal(double value);
    OctetsStream& marshal(const Marshal& object);
    OctetsStream& marshal(const Octets& octets);
    OctetsStream& marshal(const Bytes& bytes);
    /// Any other value writes nothing.
    OctetsStream& marshal(const LuaValue& other);
    UE_HIDDEN OctetsStream& marshal(float value);
    template <std::integral Integer>
    OctetsStream& marshal(Integer value) {
        WriteInteger(static_cast<uint64_t>(value), sizeof value);
        return *this;
    }
    /// The size, then all bytes in use, also of a stream that is partly read.
    OctetsStream& marshal_Octets(const Octets& octets);
    OctetsStream& marshal_OctetsStream(const OctetsStream& stream);
    OctetsStream& compact_uint32(uint32_t value);
    /// Sign and magnitude.
    OctetsStream& compact_sint32(int32_t value);

    /// True only for the byte 1.
    bool unmarshal_boolean() override;
    Ref<Octets> unmarshal_Octets() override;
    /// Replaces the contents of `into`, and answers it.
    Octets& unmarshal_Octets(Octets& into);
    /// Also reads every non-negative value of the signed form.
    uint32_t uncompact_uint32();
    int32_t uncompact_int32();

protected:
    void WriteSize(int size) override;
    uint32_t ReadSize() override;
};

} // namespace VORN::Common
