#include "net/common/MarshalStream.h"

#include "host/math/Scalar.h"

namespace VORN::Common {

MarshalStream::MarshalStream(std::endian order, const Ref<SharedBytes>& storage) : Octets(storage, 0), mOrder(order) {}

int MarshalStream::get_position() const {
    return pos;
}

int MarshalStream::set_position(int position) {
    return pos = position;
}

MarshalStream& MarshalStream::Begin() {
    tranpos = pos;
    return *this;
}

MarshalStream& MarshalStream::Rollback() {
    pos = tranpos;
    return *this;
}

MarshalStream& MarshalStream::Commit() {
    if (pos >= MAXSPARE) {
        erase(0, pos);
        pos = 0;
    }
    return *this;
}

Ref<Octets> MarshalStream::WithPosition(const Ref<MarshalStream>& copy) const {
    copy->pos = copy->tranpos = pos;
    return copy;
}

int MarshalStream::ShiftOfByte(int index, int width) const {
    return 8 * (mOrder == std::endian::big ? width - 1 - index : index);
}

MarshalStream& MarshalStream::WriteInteger(uint64_t value, int width) {
    std::array<uint8_t, sizeof value> bytes;
    for (int i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(value >> ShiftOfByte(i, width));
    Append(std::span(bytes).first(width));
    return *this;
}

std::span<const uint8_t> MarshalStream::Peek(int size) const {
    if (pos < 0 || size > count - pos)
        throw MarshalException();
    return View().subspan(pos, size);
}

uint64_t MarshalStream::ReadInteger(int width) {
    const std::span<const uint8_t> bytes = Peek(width);
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= uint64_t{bytes[i]} << ShiftOfByte(i, width);
    pos += width;
    return value;
}

MarshalStream& MarshalStream::WriteSized(std::span<const uint8_t> bytes) {
    // A stream may be written into itself, and writing the size may move it.
    const Ref<SharedBytes> keepsSourceAlive = buffer;
    WriteSize(static_cast<int>(bytes.size()));
    Append(bytes);
    return *this;
}

std::span<const uint8_t> MarshalStream::ReadSized() {
    const uint32_t size = ReadSize();
    if (!std::in_range<int>(size))
        throw Error(fmt::format("{} is not a valid size.", size));
    const std::span<const uint8_t> bytes = Peek(static_cast<int>(size));
    pos += static_cast<int>(size);
    return bytes;
}

std::string MarshalStream::ReadText(const Encoding& encoding) {
    try {
        return encoding.DecodePadded(ReadSized());
    } catch (const MarshalException& underflow) {
        throw Error(underflow.what());
    }
}

MarshalStream& MarshalStream::marshal_boolean(bool value) {
    return marshal_byte(value ? 1 : 0);
}

MarshalStream& MarshalStream::marshal_byte(uint8_t value) {
    return WriteInteger(value, sizeof value);
}

MarshalStream& MarshalStream::marshal_sbyte(int8_t value) {
    return WriteInteger(value, sizeof value);
}

MarshalStream& MarshalStream::marshal_short(int16_t value) {
    return WriteInteger(value, sizeof value);
}

MarshalStream& MarshalStream::marshal_ushort(uint16_t value) {
    return WriteInteger(value, sizeof value);
}

MarshalStream& MarshalStream::marshal_int(int32_t value) {
    return WriteInteger(value, sizeof value);
}

MarshalStream& MarshalStream::marshal_uint(uint32_t value) {
    return WriteInteger(value, sizeof value);
}

MarshalStream& MarshalStream::marshal_long(double value) {
    return WriteInteger(Math::Truncate<int64_t>(value), sizeof(int64_t));
}

MarshalStream& MarshalStream::marshal_ulong(double value) {
    return WriteInteger(Math::Truncate<uint64_t>(value), sizeof(uint64_t));
}

MarshalStream& MarshalStream::marshal_float(float value) {
    return WriteInteger(std::bit_cast<uint32_t>(value), sizeof value);
}

MarshalStream& MarshalStream::marshal_double(double value) {
    return WriteInteger(std::bit_cast<uint64_t>(value), sizeof value);
}

MarshalStream& MarshalStream::marshal_bytes(const Bytes& bytes) {
    return WriteSized(bytes);
}

MarshalStream& MarshalStream::marshal_string_double(const std::string& text) {
    return WriteSized(DOUBLE_CHARSET.Encode(text));
}

MarshalStream& MarshalStream::marshal_string_single(const std::string& text) {
    return WriteSized(SINGLE_CHARSET.Encode(text));
}

uint8_t MarshalStream::unmarshal_byte() {
    return static_cast<uint8_t>(ReadInteger(sizeof(uint8_t)));
}

int8_t MarshalStream::unmarshal_sbyte() {
    return static_cast<int8_t>(ReadInteger(sizeof(int8_t)));
}

int16_t MarshalStream::unmarshal_short() {
    return static_cast<int16_t>(ReadInteger(sizeof(int16_t)));
}

uint16_t MarshalStream::unmarshal_ushort() {
    return static_cast<uint16_t>(ReadInteger(sizeof(uint16_t)));
}

int32_t MarshalStream::unmarshal_int() {
    return static_cast<int32_t>(ReadInteger(sizeof(int32_t)));
}

uint32_t MarshalStream::unmarshal_uint() {
    return static_cast<uint32_t>(ReadInteger(sizeof(uint32_t)));
}

double MarshalStream::unmarshal_long() {
    return static_cast<double>(static_cast<int64_t>(ReadInteger(sizeof(int64_t))));
}

double MarshalStream::unmarshal_ulong() {
    return static_cast<double>(ReadInteger(sizeof(uint64_t)));
}

float MarshalStream::unmarshal_float() {
    return std::bit_cast<float>(unmarshal_uint());
}

double MarshalStream::unmarshal_double() {
    return std::bit_cast<double>(ReadInteger(sizeof(double)));
}

Ref<Octets> MarshalStream::unmarshal_Octets() {
    return New<Octets>(unmarshal_bytes());
}

Bytes MarshalStream::unmarshal_bytes() {
    const std::span<const uint8_t> bytes = ReadSized();
    return Bytes(bytes.begin(), bytes.end());
}

std::string MarshalStream::unmarshal_string_double() {
    return ReadText(DOUBLE_CHARSET);
}

std::string MarshalStream::unmarshal_string_single() {
    return ReadText(SINGLE_CHARSET);
}

} // namespace VORN::Common
