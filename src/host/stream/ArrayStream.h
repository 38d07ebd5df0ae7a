#pragma once

#include "host/stream/ByteStream.h"
#include "host/stream/SharedBytes.h"

namespace Host {

/// A stream over a byte array of fixed length, which it keeps alive until it is closed.
class UE_SCRIPT ArrayStream : public ByteStream {
public:
    /// Read-only, over bytes of its own.
    explicit ArrayStream(Bytes contents);
    ArrayStream(const Ref<SharedBytes>& array, bool writable);

    UE_HIDDEN int64_t Length() const override;
    UE_HIDDEN int64_t Position() const override;
    UE_HIDDEN void Position(int64_t position) override;
    UE_HIDDEN size_t Read(std::span<uint8_t> into) override;
    /// Writes nothing when the bytes do not all fit.
    UE_HIDDEN void Write(std::span<const uint8_t> bytes) override;
    void Close() override;

private:
    Bytes& Contents() const;

    Ref<SharedBytes> mArray;
    bool mWritable;
    int64_t mPosition = 0;
};

} // namespace Host
