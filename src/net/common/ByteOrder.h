#pragma once

#include <bit>
#include <cstdint>

namespace VORN::Common {

/// Converts between the machine's byte order and the network's, in either direction.
class ByteOrder {
public:
    static constexpr uint16_t byteorder_16(uint16_t value) { return kSwaps ? __builtin_bswap16(value) : value; }
    static constexpr uint32_t byteorder_32(uint32_t value) { return kSwaps ? __builtin_bswap32(value) : value; }
    static constexpr uint64_t byteorder_64(uint64_t value) { return kSwaps ? __builtin_bswap64(value) : value; }

private:
    static constexpr bool kSwaps = std::endian::native == std::endian::little;
};

} // namespace VORN::Common
