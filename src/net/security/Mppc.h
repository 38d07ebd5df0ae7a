#pragma once

// The bit encoding of RFC 2118, most significant bit first, without its packet headers. A stream is a run of blocks,
// each closed by an end marker and zero bits up to a byte boundary. The history carries on from block to block, and
// restarts only when it is exactly full.

#include <cstdint>

namespace VORN::Common::Security::Mppc {

inline constexpr uint32_t MPPC_HIST_LEN = 8192;
/// The copy offset that stands for the end marker.
inline constexpr uint32_t CTRL_OFF_EOB = 0;
inline constexpr uint32_t kShortestCopy = 3;

/// The prefix, then the value less `base` in `valueBits` bits.
struct Code {
    uint32_t prefix;
    int prefixBits;
    int valueBits;
    uint32_t base;

    constexpr int Bits() const { return prefixBits + valueBits; }
};

inline constexpr Code kLowLiteral = {0b0, 1, 7, 0};
inline constexpr Code kHighLiteral = {0b10, 2, 7, 0x80};
inline constexpr Code kNearOffset = {0b1111, 4, 6, 0};
inline constexpr Code kMiddleOffset = {0b1110, 4, 8, 64};
inline constexpr Code kFarOffset = {0b110, 3, 13, 320};

/// A length code starts with at most this many 1 bits.
inline constexpr int kMostLengthOnes = 11;

/// The code of the lengths that start with `ones` 1 bits and a 0.
constexpr Code LengthCode(int ones) {
    if (ones == 0)
        return {0, 1, 0, kShortestCopy};
    return {((1u << ones) - 1) << 1, ones + 1, ones + 1, 2u << ones};
}

} // namespace VORN::Common::Security::Mppc
