/*
 * Puts typed values into a stream at its current position. The fixed-size writes hand the value's
 * own bytes to the stream through one template, and a text goes out as a packed count and then its
 * encoded bytes. Nothing is held back here, so `Flush` and `Close` merely pass to the stream.
 */
#include "host/stream/ByteWriter.h"

#include <bit>

namespace Host {
namespace {

// `WriteValue` copies values as they lie in memory, which is little-endian only on such a machine.
static_assert(std::endian::native == std::endian::little);

template <class T>
void WriteValue(ByteStream& stream, T value) {
    stream.Write(std::bit_cast<std::array<uint8_t, sizeof(T)>>(value));
}

} // namespace

ByteWriter::ByteWriter(const Ref<ByteStream>& stream) : mStream(stream) {}

ByteWriter::ByteWriter(const Ref<ByteStream>& stream, const Encoding& encoding)
    : mStream(stream), mEncoding(encoding) {}

void ByteWriter::WriteBoolean(bool value) {
    WriteByte(value ? 1 : 0);
}

void ByteWriter::WriteByte(uint8_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteSByte(int8_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteInt16(int16_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteUInt16(uint16_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteInt32(int32_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteUInt32(uint32_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteInt64(int64_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteUInt64(uint64_t value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteSingle(float value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteDouble(double value) {
    WriteValue(*mStream, value);
}

void ByteWriter::WriteBytes(const Bytes& bytes) {
    mStream->Write(bytes);
}

void ByteWriter::WriteString(const std::string& text) {
    const Bytes bytes = mEncoding.Encode(text);
    size_t count = bytes.size();
    // A set top bit says that another group follows. For 300 the loop writes 0xAC, as the cast
    // keeps the low eight bits of 0x1AC, and the last byte is 300 >> 7 = 2.
    for (; count >= 0x80; count >>= 7)
        WriteByte(static_cast<uint8_t>(count | 0x80));
    WriteByte(static_cast<uint8_t>(count));
    WriteBytes(bytes);
}

void ByteWriter::Flush() {
    mStream->Flush();
}

void ByteWriter::Close() {
    mStream->Close();
}

} // namespace Host
