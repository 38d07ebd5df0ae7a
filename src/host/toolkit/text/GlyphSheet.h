#pragma once

#include "host/object/List.h"

#include <optional>

namespace Host {

/// The coverage bitmaps of a font's glyphs, packed on shelves into one square that doubles when it is full.
/// Rows run from the bottom up. Placed bitmaps keep their pixel position while the sheet grows.
class GlyphSheet {
public:
    static constexpr int kFirstSide = 256;
    static constexpr int kLargestSide = 2048;
    /// An opaque square of this side lies at the origin.
    static constexpr int kSolidSide = 4;

    struct Spot {
        int x = 0;
        int y = 0;
    };

    GlyphSheet() { Reset(kFirstSide); }

    /// Copies a bitmap whose rows run from the top down, `pitch` bytes apart. None when the largest sheet is full.
    std::optional<Spot> Place(const uint8_t* coverage, int width, int height, int pitch);
    /// Forgets every bitmap.
    void Reset(int side);

    int Side() const { return mSide; }
    const Bytes& Pixels() const { return mPixels; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    std::optional<Spot> FindRoom(int width, int height);
    void Grow();

    int mSide = 0;
    Bytes mPixels;
    List<Shelf> mShelves;
};

} // namespace Host
