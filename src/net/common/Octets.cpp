#include "net/common/Octets.h"

#include "core/UELogMan.h"
#include "files/CommonUtility.h"
#include "host/object/HeldMemory.h"
#include "net/common/OctetsStream.h"
#include "net/common/OctetsStreamLE.h"

#include <bit>

namespace VORN::Common {
namespace {

constexpr int64_t kLeastCapacity = 16;
constexpr int64_t kGreatestCapacity = 1 << 30;

// These hold their storage and their positions, and a received frame its count among the waiting bytes, no more.
const bool kFreedWhenCollected = HeldMemory::FreedWhenCollected(typeid(Octets)) &&
                                 HeldMemory::FreedWhenCollected(typeid(OctetsStream)) &&
                                 HeldMemory::FreedWhenCollected(typeid(OctetsStreamLE));

void CheckRange(int64_t start, int64_t length, size_t available) {
    if (start < 0 || length < 0 || start + length > static_cast<int64_t>(available))
        throw Error(fmt::format("{} bytes from index {} are out of range of {} bytes.", length, start, available));
}

std::span<const uint8_t> Slice(std::span<const uint8_t> bytes, int pos, int size) {
    CheckRange(pos, size, bytes.size());
    return bytes.subspan(static_cast<size_t>(pos), static_cast<size_t>(size));
}

/// The two may overlap.
void MoveBytes(std::span<const uint8_t> from, std::span<uint8_t> to) {
    if (!from.empty())
        std::memmove(to.data(), from.data(), from.size());
}

} // namespace

Octets::Octets() : Octets(DEFAULT_SIZE) {}

Octets::Octets(int size) {
    reserve(size);
}

Octets::Octets(const Ref<Octets>& other) {
    replace(*other);
}

Octets::Octets(const Bytes& bytes) {
    replace(bytes);
}

Octets::Octets(const Ref<ByteAddress>& address, int size)
    : Octets(CommonUtility::ConvertPtrAndSizeToBytes(address, size)) {}

Octets::Octets(const Bytes& bytes, int pos, int size) {
    replace(bytes, pos, size);
}

Octets::Octets(const Octets& other, int pos, int size) {
    replace(other, pos, size);
}

Octets::Octets(const Ref<SharedBytes>& storage, int length) : buffer(storage), count(length) {
    CheckRange(0, length, Storage().size());
}

Octets::Octets(const Bytes& bytes, int length) : Octets(New<SharedBytes>(bytes), length) {}

Ref<Octets> Octets::wrap(const Ref<SharedBytes>& storage) {
    return wrap(storage, storage->Length());
}

Ref<Octets> Octets::wrap(const Ref<SharedBytes>& storage, int length) {
    return New<Octets>(storage, length);
}

Ref<Octets> Octets::wrap(const Bytes& bytes) {
    return wrap(bytes, bytes.Count());
}

Ref<Octets> Octets::wrap(const Bytes& bytes, int length) {
    return New<Octets>(bytes, length);
}

Ref<Octets> Octets::wrap(const std::string& text, const std::string& encodingName) {
    return wrap(Encoding::Named(encodingName).Encode(text));
}

Ref<Octets> Octets::Clone() const {
    return New<Octets>(*this, 0, count);
}

int Octets::CompareTo(const Ref<Object>& other) const {
    const Ref<Octets> octets = As<Octets>(other);
    if (!octets)
        throw Error("Octets can only be compared with octets.");
    if (count != octets->count)
        return count - octets->count;
    const auto [mine, theirs] = std::ranges::mismatch(View(), octets->View());
    return mine == View().end() ? 0 : *mine - *theirs;
}

bool Octets::Equals(const Ref<Object>& other) const {
    return other && CompareTo(other) == 0;
}

int Octets::GetHashCode() const {
    if (!buffer)
        return 0;
    uint32_t hash = 1;
    for (const uint8_t byte : View())
        hash = hash * 31 + byte;
    return static_cast<int>(hash);
}

Ref<SharedBytes> Octets::roundup(int64_t size) {
    if (size > kGreatestCapacity)
        throw Error(fmt::format("Octets cannot hold {} bytes.", size));
    return New<SharedBytes>(static_cast<int>(std::bit_ceil(static_cast<uint64_t>(std::max(size, kLeastCapacity)))));
}

void Octets::Grow(int64_t size) {
    if (buffer && size <= get_capacity())
        return;
    const Ref<SharedBytes> grown = roundup(size);
    MoveBytes(View(), grown->bytes);
    buffer = grown;
}

void Octets::reserve(int size) {
    Grow(size);
}

Octets& Octets::resize(int size) {
    CheckRange(0, size, kGreatestCapacity);
    Grow(size);
    count = size;
    return *this;
}

Octets& Octets::clear() {
    count = 0;
    return *this;
}

void Octets::reset(bool clearBuffer) {
    if (clearBuffer)
        buffer.Reset();
    count = 0;
}

Octets& Octets::swap(Octets& other) {
    std::swap(buffer, other.buffer);
    std::swap(count, other.count);
    return *this;
}

Octets& Octets::Assign(std::span<const uint8_t> bytes) {
    // Bytes that lie in this storage fit it, so growing cannot free them.
    Grow(std::ssize(bytes));
    MoveBytes(bytes, Storage());
    count = static_cast<int>(bytes.size());
    return *this;
}

Octets& Octets::Append(std::span<const uint8_t> bytes) {
    const Ref<SharedBytes> keepsSourceAlive = buffer;
    Grow(count + std::ssize(bytes));
    MoveBytes(bytes, Storage().subspan(count));
    count += static_cast<int>(bytes.size());
    return *this;
}

Octets& Octets::InsertRange(int from, std::span<const uint8_t> bytes) {
    CheckRange(from, 0, View().size());
    const int formerCount = count;
    Append(bytes);
    std::rotate(View().begin() + from, View().begin() + formerCount, View().end());
    return *this;
}

Octets& Octets::replace(const Octets& other) {
    return Assign(other.View());
}

Octets& Octets::replace(const Octets& other, int pos, int size) {
    return Assign(Slice(other.Storage(), pos, size));
}

Octets& Octets::replace(const Bytes& bytes) {
    return Assign(bytes);
}

Octets& Octets::replace(const Bytes& bytes, int pos, int size) {
    return Assign(Slice(bytes, pos, size));
}

Octets& Octets::insert(int from, const Octets& other) {
    return InsertRange(from, other.View());
}

Octets& Octets::insert(int from, const Octets& other, int pos, int size) {
    return InsertRange(from, Slice(other.Storage(), pos, size));
}

Octets& Octets::insert(int from, const Bytes& bytes) {
    return InsertRange(from, bytes);
}

Octets& Octets::insert(int from, const Bytes& bytes, int pos, int size) {
    return InsertRange(from, Slice(bytes, pos, size));
}

Octets& Octets::erase(int from, int to) {
    CheckRange(from, int64_t{to} - from, View().size());
    MoveBytes(View().subspan(to), View().subspan(from));
    count -= to - from;
    return *this;
}

Octets& Octets::push_back(uint8_t byte) {
    return Append({&byte, 1});
}

std::span<uint8_t> Octets::Storage() const {
    return buffer ? std::span(buffer->bytes) : std::span<uint8_t>();
}

std::span<uint8_t> Octets::View() {
    return Storage().first(count);
}

std::span<const uint8_t> Octets::View() const {
    return Storage().first(count);
}

Bytes Octets::get_bytes() const {
    return Bytes(View().begin(), View().end());
}

Ref<ByteAddress> Octets::get_buffer_ptr() const {
    return Storage().empty() ? nullptr : New<ByteAddress>(buffer, get_position());
}

uint8_t Octets::get_byte(int pos) const {
    return buffer->Get(pos);
}

void Octets::set_byte(int pos, uint8_t byte) {
    buffer->Set(pos, byte);
}

Encoding Octets::GetEncoding(bool isSingle) {
    return isSingle ? SINGLE_CHARSET : DOUBLE_CHARSET;
}

std::string Octets::to_string_double() const {
    return get_string_double(0, count);
}

std::string Octets::to_string_single() const {
    return get_string_single(0, count);
}

std::string Octets::get_string_double(int pos, int len) const {
    return DOUBLE_CHARSET.DecodePadded(Slice(Storage(), pos, len));
}

std::string Octets::get_string_single(int pos, int len) const {
    return SINGLE_CHARSET.DecodePadded(Slice(Storage(), pos, len));
}

void Octets::Adopt(Bytes bytes) {
    count = bytes.Count();
    buffer = New<SharedBytes>(std::move(bytes));
}

void Octets::set_string_double(const std::string& text) {
    Adopt(DOUBLE_CHARSET.Encode(text));
}

void Octets::set_string_single(const std::string& text) {
    Adopt(SINGLE_CHARSET.Encode(text));
}

int Octets::get_position() const {
    return 0;
}

int Octets::get_remain_size() const {
    return static_cast<int>(int64_t{count} - get_position());
}

Ref<Octets> Octets::unmarshal_Octets() {
    return this;
}

Ref<OctetsStream> Octets::unmarshal_OctetsStream() {
    return unmarshal_Octets()->to_OctetsStream();
}

Ref<OctetsStreamLE> Octets::unmarshal_OctetsStreamLE() {
    return unmarshal_Octets()->to_OctetsStreamLE();
}

Ref<OctetsStream> Octets::to_OctetsStream() const {
    return New<OctetsStream>(*this);
}

Ref<OctetsStreamLE> Octets::to_OctetsStreamLE() const {
    return New<OctetsStreamLE>(*this);
}

void Octets::dump() const {
    std::string line;
    for (const uint8_t byte : View())
        line += fmt::format("{} ", byte);
    UELogMan::LogError(line);
}

void Octets::main(const List<std::string>&) {
    Octets sample;
    sample.set_string_single("bytes");
    fmt::print("{}\n", sample.push_back('!').to_string_single());
    fmt::print("{}\n", sample.insert(0, SINGLE_CHARSET.Encode("some ")).to_string_single());
    fmt::print("size = {}\n", sample.get_size());
}

} // namespace VORN::Common
