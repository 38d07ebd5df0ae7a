#pragma once

// A piece of memory filled with one byte, to tell whether anything else wrote into it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

namespace Testing {

struct MarkedPiece {
    std::byte* memory;
    size_t bytes;
    std::byte mark;
};

inline bool Intact(const MarkedPiece& piece) {
    return std::all_of(piece.memory, piece.memory + piece.bytes, [&](std::byte b) { return b == piece.mark; });
}

/// Fills a piece with the mark of the `n`th, which differs from those of the pieces made just before and after it.
inline MarkedPiece Marked(void* memory, size_t bytes, size_t n) {
    const auto mark = static_cast<std::byte>(n % 251 + 1);
    std::memset(memory, static_cast<int>(mark), bytes);
    return {static_cast<std::byte*>(memory), bytes, mark};
}

/// Checks that each piece still holds its mark, and gives it back.
template <typename Give>
void GiveBackIntact(std::span<const MarkedPiece> pieces, Give give) {
    for (const MarkedPiece& piece : pieces) {
        EXPECT_TRUE(Intact(piece));
        give(piece.memory, piece.bytes);
    }
}

} // namespace Testing
