#pragma once

#include "host/math/Color32.h"
#include "host/object/List.h"

#include <span>

namespace Host {

/// Pixels in memory, row by row from the bottom, with the codecs for picture files. A value; any thread.
struct Picture {
    static constexpr int kMaxSize = 8192;

    int width = 0;
    int height = 0;
    List<Color32> pixels;

    Picture() = default;
    /// Throws for a size outside 1..kMaxSize.
    Picture(int width, int height, Color32 fill = {});

    /// These throw for a position outside the picture.
    Color32& At(int x, int y);
    Color32 At(int x, int y) const;

    /// Reads a PNG, JPEG or TGA file. Throws when it is damaged or too large.
    static Picture Decode(std::span<const uint8_t> file);
    Bytes EncodePng() const;
    /// `quality` is 1..100.
    Bytes EncodeJpeg(int quality = 75) const;
};

} // namespace Host
