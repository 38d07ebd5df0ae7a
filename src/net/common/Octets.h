#pragma once

#include "core/Prelude.h"
#include "host/stream/ByteAddress.h"
#include "host/text/Encoding.h"

#include <span>

namespace VORN::Common {

class OctetsStream;
class OctetsStreamLE;

/// The network library's byte buffer: storage that grows in powers of two, and a count of the bytes in use.
/// One thread at a time. A range outside its bytes throws before anything changes. Mutators answer the object itself.
class UE_SCRIPT Octets : public Object {
public:
    static constexpr int DEFAULT_SIZE = 128;
    /// ISO-8859-1 until a script replaces it.
    static inline Encoding SINGLE_CHARSET = Encoding::Latin1();
    UE_HIDDEN static inline const Encoding DOUBLE_CHARSET = Encoding::Utf16();

    Octets();
    /// Empty, with room for `size` bytes.
    explicit Octets(int size);
    // These copy.
    explicit Octets(const Ref<Octets>& other);
    explicit Octets(const Bytes& bytes);
    Octets(const Ref<ByteAddress>& address, int size);
    Octets(const Bytes& bytes, int pos, int size);
    Octets(const Octets& other, int pos, int size);
    /// Works on the caller's array itself, until it has to grow.
    Octets(const Ref<SharedBytes>& storage, int length);
    /// The first `length` of `bytes` are in use.
    Octets(const Bytes& bytes, int length);
    Octets(const Octets&) = delete;
    Octets& operator=(const Octets&) = delete;

    static Ref<Octets> wrap(const Ref<SharedBytes>& storage);
    static Ref<Octets> wrap(const Ref<SharedBytes>& storage, int length);
    static Ref<Octets> wrap(const Bytes& bytes);
    static Ref<Octets> wrap(const Bytes& bytes, int length);
    static Ref<Octets> wrap(const std::string& text, const std::string& encodingName);

    virtual Ref<Octets> Clone() const;
    /// The difference of the counts, else that of the first bytes that differ. Throws unless `other` is octets.
    virtual int CompareTo(const Ref<Object>& other) const;
    bool Equals(const Ref<Object>& other) const;
    int GetHashCode() const;

    void reserve(int size);
    /// Bytes that come into use keep whatever the storage held.
    Octets& resize(int size);
    Octets& clear();
    /// Empties the octets; `clearBuffer` also drops the storage.
    virtual void reset(bool clearBuffer);
    Octets& swap(Octets& other);

    Octets& replace(const Octets& other);
    Octets& replace(const Octets& other, int pos, int size);
    Octets& replace(const Bytes& bytes);
    Octets& replace(const Bytes& bytes, int pos, int size);
    Octets& insert(int from, const Octets& other);
    Octets& insert(int from, const Octets& other, int pos, int size);
    Octets& insert(int from, const Bytes& bytes);
    Octets& insert(int from, const Bytes& bytes, int pos, int size);
    Octets& erase(int from, int to);
    Octets& push_back(uint8_t byte);

    int get_size() const { return count; }
    int get_capacity() const { return buffer ? buffer->Length() : 0; }
    /// A copy of the bytes in use.
    Bytes get_bytes() const;
    /// The storage itself.
    Ref<SharedBytes> get_buffer() const { return buffer; }
    /// The place of the first unread byte; null without storage.
    Ref<ByteAddress> get_buffer_ptr() const;
    uint8_t get_byte(int pos) const;
    void set_byte(int pos, uint8_t byte);

    // Decoding drops trailing U+0000 characters.
    static Encoding GetEncoding(bool isSingle);
    std::string to_string_double() const;
    std::string to_string_single() const;
    UE_HIDDEN std::string get_string_double(int pos, int len) const;
    UE_HIDDEN std::string get_string_single(int pos, int len) const;
    void set_string_double(const std::string& text);
    void set_string_single(const std::string& text);

    /// 0, except in a stream.
    virtual int get_position() const;
    int get_remain_size() const;
    /// A stream reads its next embedded value; plain octets answer themselves.
    virtual Ref<Octets> unmarshal_Octets();
    Ref<OctetsStream> unmarshal_OctetsStream();
    Ref<OctetsStreamLE> unmarshal_OctetsStreamLE();
    Ref<OctetsStream> to_OctetsStream() const;
    Ref<OctetsStreamLE> to_OctetsStreamLE() const;

    /// Logs the bytes in use as decimal numbers.
    void dump() const;
    /// Prints a small demonstration.
    static void main(const List<std::string>& arguments = {});

    /// The bytes in use, until the next change of size.
    UE_HIDDEN std::span<uint8_t> View();
    UE_HIDDEN std::span<const uint8_t> View() const;
    // `bytes` may lie in this object's own storage.
    UE_HIDDEN Octets& Assign(std::span<const uint8_t> bytes);
    UE_HIDDEN Octets& Append(std::span<const uint8_t> bytes);

protected:
    /// Zeroed storage: the smallest power of two, from 16, that holds `size` bytes.
    static Ref<SharedBytes> roundup(int64_t size);

    /// May be null.
    Ref<SharedBytes> buffer;
    int count = 0;

private:
    std::span<uint8_t> Storage() const;
    void Grow(int64_t size);
    Octets& InsertRange(int from, std::span<const uint8_t> bytes);
    void Adopt(Bytes bytes);
};

} // namespace VORN::Common
