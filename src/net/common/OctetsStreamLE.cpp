/*
 * Writes and reads values in little-endian order, with plain four-byte sizes in place of compact
 * ones. Text is turned into bytes by an encoding before it is written.
 */
#include "net/common/OctetsStreamLE.h"

namespace VORN::Common {

OctetsStreamLE::OctetsStreamLE() : OctetsStreamLE(DEFAULT_SIZE) {}

OctetsStreamLE::OctetsStreamLE(int size) : MarshalStream(std::endian::little, roundup(size)) {}

OctetsStreamLE::OctetsStreamLE(const Octets& octets) : OctetsStreamLE(octets.get_size()) {
    replace(octets);
}

Ref<OctetsStreamLE> OctetsStreamLE::wrap(Octets& octets) {
    const Ref<OctetsStreamLE> stream = New<OctetsStreamLE>();
    // The swap leaves `octets` with the empty contents of the new stream, so it stays usable.
    stream->swap(octets);
    return stream;
}

Ref<Octets> OctetsStreamLE::Clone() const {
    return WithPosition(to_OctetsStreamLE());
}

OctetsStreamLE& OctetsStreamLE::marshal(bool value) {
    marshal_boolean(value);
    return *this;
}

OctetsStreamLE& OctetsStreamLE::marshal(double value) {
    marshal_double(value);
    return *this;
}

OctetsStreamLE& OctetsStreamLE::marshal(float value) {
    marshal_float(value);
    return *this;
}

OctetsStreamLE& OctetsStreamLE::marshal(const Bytes& bytes) {
    marshal_bytes(bytes);
    return *this;
}

OctetsStreamLE& OctetsStreamLE::marshal(const std::string& text, const std::string& charset) {
    return marshal((charset.empty() ? Encoding::Utf8() : Encoding::Named(charset)).Encode(text));
}

bool OctetsStreamLE::unmarshal_boolean() {
    // A byte of 2 is true here but false in `OctetsStream`, which accepts only 1.
    return unmarshal_byte() != 0;
}

void OctetsStreamLE::WriteSize(int size) {
    marshal_int(size);
}

uint32_t OctetsStreamLE::ReadSize() {
    // Read as unsigned, so a size with its top bit set comes out as a large number and not as a
    // negative one.
    return unmarshal_uint();
}

} // namespace VORN::Common
