/*
 * Writes and reads the values of a big-endian byte stream, above all the compact integers, whose
 * first byte tells how many bytes they take. One table of forms serves both directions: a writer
 * picks the first form with room for the value, and a reader finds that form again from the first
 * byte. The size hooks use these integers too. The `marshal` calls answer a stream, so that they
 * can be chained.
 */
#include "net/common/OctetsStream.h"

namespace VORN::Common {
namespace {

/// A compact form: `width` bytes that hold `tag` and a value below `limit`. The signed forms give up their highest
/// value bit for the sign, except for the one-byte form, which has that bit to spare.
struct CompactForm {
    int width;
    uint64_t tag;
    uint64_t limit;
    uint64_t sign;
};

// In rising order of `limit` and `sign`, so that the first match is the shortest form, and of
// first byte, which `FormStartingWith` relies on.
constexpr CompactForm kCompactForms[] = {
    {1, 0x00, 0x40, 0x40},
    {2, 0x8000, 0x4000, 0x2000},
    {4, 0xC000'0000, 0x2000'0000, 0x1000'0000},
    {5, 0xE0'0000'0000, 0x1'0000'0000, 0x10'0000'0000},
};

const CompactForm& FormStartingWith(uint8_t first) {
    // Each threshold reached moves one entry on: 0x85 reaches one and gives two bytes, 0xE0
    // reaches three and gives five.
    return kCompactForms[(first >= 0x80) + (first >= 0xC0) + (first >= 0xE0)];
}

} // namespace

OctetsStream::OctetsStream() : OctetsStream(DEFAULT_SIZE) {}

OctetsStream::OctetsStream(int size) : OctetsStream(roundup(size)) {}

OctetsStream::OctetsStream(const Octets& octets) : OctetsStream(octets.get_size()) {
    replace(octets);
}

OctetsStream::OctetsStream(const Ref<SharedBytes>& storage) : MarshalStream(std::endian::big, storage) {}

Ref<Octets> OctetsStream::Clone() const {
    return WithPosition(to_OctetsStream());
}

void OctetsStream::reset(bool clearBuffer) {
    Octets::reset(clearBuffer);
    pos = tranpos = 0;
}

OctetsStream& OctetsStream::marshal(bool value) {
    marshal_boolean(value);
    return *this;
}

OctetsStream& OctetsStream::marshal(double value) {
    marshal_double(value);
    return *this;
}

OctetsStream& OctetsStream::marshal(float value) {
    marshal_float(value);
    return *this;
}

OctetsStream& OctetsStream::marshal(const Marshal& object) {
    return object.marshal(*this);
}

OctetsStream& OctetsStream::marshal(const Octets& octets) {
    return marshal_Octets(octets);
}

OctetsStream& OctetsStream::marshal(const Bytes& bytes) {
    marshal_bytes(bytes);
    return *this;
}

OctetsStream& OctetsStream::marshal(const LuaValue&) {
    return *this;
}

OctetsStream& OctetsStream::marshal_Octets(const Octets& octets) {
    WriteSized(octets.View());
    return *this;
}

OctetsStream& OctetsStream::marshal_OctetsStream(const OctetsStream& stream) {
    return marshal_Octets(stream);
}

OctetsStream& OctetsStream::compact_uint32(uint32_t value) {
    // 300 is not below 0x40 but is below 0x4000, so it goes out as 0x812C. The last limit is 2^32,
    // so a form is always found.
    const auto* form = std::ranges::find_if(kCompactForms, [&](const CompactForm& f) { return value < f.limit; });
    WriteInteger(form->tag | value, form->width);
    return *this;
}

OctetsStream& OctetsStream::compact_sint32(int32_t value) {
    // Widened first, since the magnitude of the lowest int32 does not fit an int32. As examples,
    // -5 becomes 0x45 and -100 becomes 0xA064.
    const auto magnitude = static_cast<uint64_t>(std::abs(int64_t{value}));
    const auto* form = std::ranges::find_if(kCompactForms, [&](const CompactForm& f) { return magnitude < f.sign; });
    WriteInteger(form->tag | (value < 0 ? form->sign : 0) | magnitude, form->width);
    return *this;
}

uint32_t OctetsStream::uncompact_uint32() {
    // The first byte is only looked at here, because `ReadInteger` takes the whole form, tag
    // included.
    const CompactForm& form = FormStartingWith(Peek(1)[0]);
    return static_cast<uint32_t>(ReadInteger(form.width) & ~form.tag);
}

int32_t OctetsStream::uncompact_int32() {
    const CompactForm& form = FormStartingWith(Peek(1)[0]);
    const uint64_t bits = ReadInteger(form.width);
    const auto magnitude = static_cast<uint32_t>(bits & (form.sign - 1));
    // Negating in unsigned arithmetic also restores the lowest int32, whose magnitude 0x80000000
    // has no positive int32.
    return static_cast<int32_t>(bits & form.sign ? 0 - magnitude : magnitude);
}

bool OctetsStream::unmarshal_boolean() {
    return unmarshal_byte() == 1;
}

Ref<Octets> OctetsStream::unmarshal_Octets() {
    return MarshalStream::unmarshal_Octets();
}

Octets& OctetsStream::unmarshal_Octets(Octets& into) {
    return into.Assign(ReadSized());
}

void OctetsStream::WriteSize(int size) {
    // `ReadSize` can read this as unsigned because a size that is not negative leaves the sign bit
    // clear. 8192 takes four bytes here, 0xC0002000, where the unsigned form would take two,
    // 0xA000.
    compact_sint32(size);
}

uint32_t OctetsStream::ReadSize() {
    return uncompact_uint32();
}

} // namespace VORN::Common
