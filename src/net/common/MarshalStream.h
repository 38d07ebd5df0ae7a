#pragma once

#include "net/common/Marshal.h"
#include "net/common/Octets.h"

#include <bit>

namespace VORN::Common {

/// What the big-endian and the little-endian stream share. Writes append and answer the stream; reads move a position
/// from the front, and throw `MarshalException` when too few bytes remain. One thread at a time.
class UE_SCRIPT MarshalStream : public Octets {
public:
    /// The read position from which `Commit` sheds the consumed bytes.
    static constexpr int MAXSPARE = 16384;

    int get_position() const override;
    /// Any read from a position outside the bytes fails.
    int set_position(int position);
    bool eos() const { return pos == count; }

    /// Marks the position to which `Rollback` returns.
    MarshalStream& Begin();
    MarshalStream& Rollback();
    /// May move the unread bytes to the front, which makes the mark meaningless until the next `Begin`.
    MarshalStream& Commit();

    MarshalStream& marshal_boolean(bool value);
    MarshalStream& marshal_byte(uint8_t value);
    MarshalStream& marshal_sbyte(int8_t value);
    MarshalStream& marshal_short(int16_t value);
    MarshalStream& marshal_ushort(uint16_t value);
    MarshalStream& marshal_int(int32_t value);
    MarshalStream& marshal_uint(uint32_t value);
    /// Eight bytes: the value truncated and clamped to 64 bits, and 0 for not-a-number.
    MarshalStream& marshal_long(double value);
    MarshalStream& marshal_ulong(double value);
    MarshalStream& marshal_float(float value);
    MarshalStream& marshal_double(double value);
    // These write a byte count and then the bytes.
    MarshalStream& marshal_bytes(const Bytes& bytes);
    MarshalStream& marshal_string_double(const std::string& text);
    MarshalStream& marshal_string_single(const std::string& text);

    virtual bool unmarshal_boolean() = 0;
    uint8_t unmarshal_byte();
    int8_t unmarshal_sbyte();
    int16_t unmarshal_short();
    uint16_t unmarshal_ushort();
    int32_t unmarshal_int();
    uint32_t unmarshal_uint();
    /// Loses precision beyond 2^53.
    double unmarshal_long();
    double unmarshal_ulong();
    float unmarshal_float();
    double unmarshal_double();
    // When the bytes are cut short, the count has been consumed already.
    Ref<Octets> unmarshal_Octets() override;
    Bytes unmarshal_bytes();
    // These report every failure as a general error.
    std::string unmarshal_string_double();
    std::string unmarshal_string_single();

protected:
    MarshalStream(std::endian order, const Ref<SharedBytes>& storage);

    virtual void WriteSize(int size) = 0;
    virtual uint32_t ReadSize() = 0;

    /// Writes the low `width` bytes of `value`.
    MarshalStream& WriteInteger(uint64_t value, int width);
    uint64_t ReadInteger(int width);
    MarshalStream& WriteSized(std::span<const uint8_t> bytes);
    /// The answer lies in this stream's storage.
    std::span<const uint8_t> ReadSized();
    /// The next `size` bytes, without consuming them.
    std::span<const uint8_t> Peek(int size) const;
    /// Gives a fresh copy of this stream its position, which is also its mark.
    Ref<Octets> WithPosition(const Ref<MarshalStream>& copy) const;

    int pos = 0;
    int tranpos = 0;

private:
    int ShiftOfByte(int index, int width) const;
    std::string ReadText(const Encoding& encoding);

    const std::endian mOrder;
};

} // namespace VORN::Common
