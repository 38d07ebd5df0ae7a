#pragma once

#include "host/stream/ByteStream.h"
#include "host/text/Encoding.h"

namespace Host {

/// Writes what a `ByteReader` reads; it buffers nothing. One thread at a time.
class UE_SCRIPT ByteWriter : public Object {
public:
    explicit ByteWriter(const Ref<ByteStream>& stream);
    ByteWriter(const Ref<ByteStream>& stream, const Encoding& encoding);

    UE_PROPERTY Ref<ByteStream> Stream() const { return mStream; }

    /// One byte, 1 or 0.
    void WriteBoolean(bool value);
    void WriteByte(uint8_t value);
    void WriteSByte(int8_t value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteUInt64(uint64_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    /// Writes no count.
    void WriteBytes(const Bytes& bytes);
    /// A byte count in groups of 7 bits, lowest first, and then the text.
    void WriteString(const std::string& text);

    void Flush();
    /// Closes the stream.
    void Close();

private:
    Ref<ByteStream> mStream;
    Encoding mEncoding;
};

} // namespace Host
