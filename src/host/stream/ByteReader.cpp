/*
 * Turns the bytes at a stream's position into typed values. The fixed-size reads go through one
 * template, which throws when fewer bytes arrive than the value needs; a text is a packed count
 * followed by encoded bytes. The position belongs to the stream, so anything else that uses the
 * stream moves it too.
 */
#include "host/stream/ByteReader.h"

#include "host/text/Unicode.h"

#include <bit>

namespace Host {
namespace {

// `ReadValue` takes the stream's bytes over unchanged, so the machine's byte order must be that of
// the data.
static_assert(std::endian::native == std::endian::little);

// UTF-8, UTF-16 and UTF-32 need no more than this for one character.
constexpr int kLongestCharacterBytes = 4;

template <class T>
T ReadValue(ByteStream& stream) {
    std::array<uint8_t, sizeof(T)> bytes;
    if (stream.Read(bytes) != bytes.size())
        throw EndOfData();
    return std::bit_cast<T>(bytes);
}

} // namespace

ByteReader::ByteReader(const Ref<ByteStream>& stream) : mStream(stream) {}

ByteReader::ByteReader(const Ref<ByteStream>& stream, const Encoding& encoding)
    : mStream(stream), mEncoding(encoding) {}

bool ByteReader::ReadBoolean() {
    return ReadByte() != 0;
}

uint8_t ByteReader::ReadByte() {
    return ReadValue<uint8_t>(*mStream);
}

int8_t ByteReader::ReadSByte() {
    return ReadValue<int8_t>(*mStream);
}

int16_t ByteReader::ReadInt16() {
    return ReadValue<int16_t>(*mStream);
}

uint16_t ByteReader::ReadUInt16() {
    return ReadValue<uint16_t>(*mStream);
}

int32_t ByteReader::ReadInt32() {
    return ReadValue<int32_t>(*mStream);
}

uint32_t ByteReader::ReadUInt32() {
    return ReadValue<uint32_t>(*mStream);
}

int64_t ByteReader::ReadInt64() {
    return ReadValue<int64_t>(*mStream);
}

uint64_t ByteReader::ReadUInt64() {
    return ReadValue<uint64_t>(*mStream);
}

float ByteReader::ReadSingle() {
    return ReadValue<float>(*mStream);
}

double ByteReader::ReadDouble() {
    return ReadValue<double>(*mStream);
}

Bytes ByteReader::ReadBytes(int count) {
    return mStream->ReadUpTo(count);
}

uint32_t ByteReader::ReadPackedCount() {
    uint32_t count = 0;
    // Takes five groups at most, at shifts 0 to 28. The bytes 0xAC 0x02 give 0x2C + (2 << 7) =
    // 300; a clear top bit ends the count.
    for (int shift = 0; shift < 32; shift += 7) {
        const uint32_t group = ReadByte();
        count |= (group & 0x7F) << shift;
        if (group < 0x80)
            return count;
    }
    throw Error("The length of a text has too many bytes.");
}

std::string ByteReader::ReadString() {
    const uint32_t count = ReadPackedCount();
    // `ReadUpTo` allocates no more than the stream has left, so a corrupt count ends in
    // `EndOfData` and not in a huge allocation.
    const Bytes bytes = mStream->ReadUpTo(count);
    if (bytes.size() != count)
        throw EndOfData();
    return mEncoding.Decode(bytes);
}

int ByteReader::PeekChar() {
    const int64_t start = mStream->Position();
    const Bytes ahead = mStream->ReadUpTo(kLongestCharacterBytes);
    // Goes back before anything is decoded, so the early return leaves the position unchanged too.
    mStream->Position(start);
    if (ahead.Count() < mEncoding.UnitSize())
        return -1;
    const std::string text = mEncoding.Decode(ahead);
    size_t position = 0;
    return text.empty() ? -1 : static_cast<int>(Text::NextCodePoint(text, position));
}

void ByteReader::Close() {
    mStream->Close();
}

} // namespace Host
