#pragma once

#include "net/common/MarshalStream.h"

namespace VORN::Common {

/// The little-endian stream, for scripts. Sizes take four bytes. `reset` empties it without rewinding.
class UE_SCRIPT OctetsStreamLE : public MarshalStream {
public:
    OctetsStreamLE();
    explicit OctetsStreamLE(int size);
    /// Copies the bytes.
    explicit OctetsStreamLE(const Octets& octets);

    /// Takes over the storage of `octets`, which is left empty.
    static Ref<OctetsStreamLE> wrap(Octets& octets);
    Ref<Octets> Clone() const override;

    OctetsStreamLE& marshal(bool value);
    /// Every number of a script takes this form.
    OctetsStreamLE& marshal(double value);
    OctetsStreamLE& marshal(const Bytes& bytes);
    /// UTF-8 unless an encoding is named.
    OctetsStreamLE& marshal(const std::string& text, const std::string& charset = {});
    UE_HIDDEN OctetsStreamLE& marshal(float value);
    template <std::integral Integer>
    OctetsStreamLE& marshal(Integer value) {
        WriteInteger(static_cast<uint64_t>(value), sizeof value);
        return *this;
    }

    /// True for any byte but 0.
    bool unmarshal_boolean() override;

protected:
    void WriteSize(int size) override;
    uint32_t ReadSize() override;
};

} // namespace VORN::Common
