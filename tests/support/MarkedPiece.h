#pragma once

// A piece of memory filled with one byte, to tell whether anything else wrote into it.

#include <algorithm>
#include <cstddef>

namespace Testing {

struct MarkedPiece {
    std::byte* memory;
    size_t bytes;
    std::byte mark;
};

inline bool Intact(const MarkedPiece& piece) {
    return std::all_of(piece.memory, piece.memory + piece.bytes, [&](std::byte b) { return b == piece.mark; });
}

} // namespace Testing
