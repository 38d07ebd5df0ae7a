#include "host/stream/ArrayStream.h"

namespace Host {

ArrayStream::ArrayStream(Bytes contents) : ArrayStream(New<SharedBytes>(std::move(contents)), false) {}

ArrayStream::ArrayStream(const Ref<SharedBytes>& array, bool writable) : mArray(array), mWritable(writable) {}

Bytes& ArrayStream::Contents() const {
    if (!mArray)
        ThrowClosed();
    return mArray->bytes;
}

int64_t ArrayStream::Length() const {
    return static_cast<int64_t>(Contents().size());
}

int64_t ArrayStream::Position() const {
    return mPosition;
}

void ArrayStream::Position(int64_t position) {
    if (position < 0)
        throw Error("A stream position cannot be negative.");
    mPosition = position;
}

size_t ArrayStream::Read(std::span<uint8_t> into) {
    const int64_t count = std::min(std::ssize(into), Remaining());
    if (count > 0)
        std::copy_n(Contents().begin() + mPosition, count, into.begin());
    mPosition += count;
    return static_cast<size_t>(count);
}

void ArrayStream::Write(std::span<const uint8_t> bytes) {
    if (!mWritable)
        throw Error("The stream does not support writing.");
    if (std::ssize(bytes) > Remaining())
        throw Error("Unable to write beyond the end of a stream of fixed length.");
    if (!bytes.empty())
        std::ranges::copy(bytes, Contents().begin() + mPosition);
    mPosition += std::ssize(bytes);
}

void ArrayStream::Close() {
    mArray.Reset();
}

} // namespace Host
