/*
 * Packs glyph bitmaps on shelves into a square sheet of pixels. Place asks FindRoom for a spot and
 * doubles the sheet with Grow until there is one or the largest side is reached. FindRoom reads
 * the last shelf, so Reset has to put one there first.
 */
#include "host/toolkit/text/GlyphSheet.h"

namespace Host {
namespace {

/// Empty pixels between bitmaps, so that filtering never reaches a neighbour.
constexpr int kGap = 2;
/// Shelf heights are multiples of this, so that glyphs of about one size share a shelf.
constexpr int kShelfStep = 8;

} // namespace

std::optional<GlyphSheet::Spot> GlyphSheet::Place(const uint8_t* coverage, int width, int height, int pitch) {
    std::optional<Spot> spot = FindRoom(width + kGap, height + kGap);
    while (!spot && mSide < kLargestSide) {
        Grow();
        spot = FindRoom(width + kGap, height + kGap);
    }
    if (spot) {
        // The sheet's rows run upwards, so the bitmap's first row goes to the highest one, y +
        // height - 1.
        for (int row = 0; row < height; ++row)
            std::copy_n(coverage + row * pitch, width, &mPixels[(spot->y + height - 1 - row) * mSide + spot->x]);
    }
    return spot;
}

void GlyphSheet::Reset(int side) {
    mSide = side;
    mPixels.assign(static_cast<size_t>(side) * side, 0);
    for (int row = 0; row < kSolidSide; ++row)
        std::fill_n(&mPixels[row * side], kSolidSide, 255);
    // Counts as full at every side, which keeps glyphs off the solid square.
    mShelves = {Shelf{.y = 0, .height = kShelfStep, .used = kLargestSide}};
}

std::optional<GlyphSheet::Spot> GlyphSheet::FindRoom(int width, int height) {
    // Rounds up to a whole step: 15 becomes 16.
    const int shelfHeight = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : mShelves) {
        if (shelf.height == shelfHeight && shelf.used + width <= mSide)
            return Spot{std::exchange(shelf.used, shelf.used + width), shelf.y};
    }
    const int top = mShelves.back().y + mShelves.back().height;
    if (top + shelfHeight > mSide || kGap + width > mSide)
        return std::nullopt;
    mShelves.Add({top, shelfHeight, kGap + width});
    return Spot{kGap, top};
}

void GlyphSheet::Grow() {
    const int side = mSide * 2;
    Bytes pixels(static_cast<size_t>(side) * side, 0);
    // The row length doubles, so each row moves to a new start.
    for (int row = 0; row < mSide; ++row)
        std::copy_n(&mPixels[row * mSide], mSide, &pixels[row * side]);
    mPixels = std::move(pixels);
    mSide = side;
}

} // namespace Host
