#pragma once

#include "host/stream/ByteStream.h"
#include "host/text/Encoding.h"

namespace Host {

/// Reads little-endian values from a stream, moving its position; it buffers nothing. One thread at a time.
/// A read past the end throws `EndOfData`.
class UE_SCRIPT ByteReader : public Object {
public:
    explicit ByteReader(const Ref<ByteStream>& stream);
    ByteReader(const Ref<ByteStream>& stream, const Encoding& encoding);

    UE_PROPERTY Ref<ByteStream> Stream() const { return mStream; }

    /// One byte, true when it is not zero.
    bool ReadBoolean();
    uint8_t ReadByte();
    int8_t ReadSByte();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();
    /// Gives fewer bytes when fewer are left.
    Bytes ReadBytes(int count);
    /// A byte count in groups of 7 bits, lowest first, and then the text.
    std::string ReadString();
    /// The next character without consuming it, or -1 when no whole one is left.
    int PeekChar();

    /// Closes the stream.
    void Close();

private:
    uint32_t ReadPackedCount();

    Ref<ByteStream> mStream;
    Encoding mEncoding;
};

} // namespace Host
