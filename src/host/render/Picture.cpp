/*
 * Converts between picture files and pixels in memory through the stb codecs. Decoding reads the
 * file through `Feed`, first for its size and then for its pixels, and encoding gathers the
 * codec's output through `AppendTo`. Memory holds the bottom row first and files the top row
 * first, so both directions pass through `FlipRows`.
 */
#include "host/render/Picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace Host {

namespace {

constexpr int kChannels = 4;

/// Files list their rows from the top.
List<Color32> FlipRows(const Color32* pixels, int width, int height) {
    List<Color32> flipped;
    flipped.reserve(static_cast<size_t>(width) * height);
    // With 3 rows of 2 pixels, pixels 4 and 5 go first, then 2 and 3, then 0 and 1. Flipping twice
    // restores the order.
    for (int y = height - 1; y >= 0; --y)
        flipped.insert(flipped.end(), pixels + y * width, pixels + (y + 1) * width);
    return flipped;
}

void AppendTo(void* bytes, void* data, int size) {
    const auto* start = static_cast<const uint8_t*>(data);
    static_cast<Bytes*>(bytes)->insert(static_cast<Bytes*>(bytes)->end(), start, start + size);
}

void CheckSize(int width, int height) {
    if (width < 1 || height < 1 || width > Picture::kMaxSize || height > Picture::kMaxSize)
        throw Error(fmt::format("a picture cannot be {} x {} pixels", width, height));
}

/// Feeds the decoder, and notices when it wants more than there is: for some formats it would make the rest up.
struct Feed {
    std::span<const uint8_t> rest;
    bool starved = false;

    static int Read(void* self, char* data, int size) {
        Feed& feed = *static_cast<Feed*>(self);
        const size_t count = std::min<size_t>(size, feed.rest.size());
        // A short read is normal near the end, as the decoder asks for whole buffers. Only a
        // request made when nothing is left marks the feed as starved.
        feed.starved |= count == 0 && size > 0;
        std::copy_n(feed.rest.begin(), count, data);
        feed.rest = feed.rest.subspan(count);
        return static_cast<int>(count);
    }
    static void Skip(void* self, int count) {
        Feed& feed = *static_cast<Feed*>(self);
        feed.rest = feed.rest.subspan(std::min<size_t>(count, feed.rest.size()));
    }
    static int AtEnd(void* self) { return static_cast<Feed*>(self)->rest.empty(); }
};

} // namespace

Picture::Picture(int width, int height, Color32 fill) : width(width), height(height) {
    CheckSize(width, height);
    pixels.assign(static_cast<size_t>(width) * height, fill);
}

Color32& Picture::At(int x, int y) {
    if (x < 0 || x >= width || y < 0 || y >= height)
        throw Error(fmt::format("({}, {}) lies outside a picture of {} x {} pixels", x, y, width, height));
    // Counted from the bottom row: in a picture 4 wide, (1, 2) is pixel 2 * 4 + 1 = 9.
    return pixels[y * width + x];
}

Color32 Picture::At(int x, int y) const {
    return const_cast<Picture*>(this)->At(x, y);
}

Picture Picture::Decode(std::span<const uint8_t> file) {
    const stbi_io_callbacks callbacks{&Feed::Read, &Feed::Skip, &Feed::AtEnd};
    Picture picture;
    int channels = 0;
    // Reading the header uses up part of its feed, so the pixels below are decoded from a fresh
    // one.
    Feed header{file};
    if (!stbi_info_from_callbacks(&callbacks, &header, &picture.width, &picture.height, &channels))
        throw Error("not a PNG, JPEG or TGA picture");
    // Checked before decoding, so that a header claiming a huge size costs no memory for its
    // pixels.
    CheckSize(picture.width, picture.height);

    Feed feed{file};
    // Asking for `kChannels` makes the decoder return four bytes a pixel whatever the file holds,
    // which the cast to `Color32` relies on.
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_callbacks(&callbacks, &feed, &picture.width, &picture.height, &channels, kChannels),
        &stbi_image_free);
    if (!data || feed.starved)
        throw Error("the picture is damaged or cut short");
    picture.pixels = FlipRows(reinterpret_cast<const Color32*>(data.get()), picture.width, picture.height);
    return picture;
}

Bytes Picture::EncodePng() const {
    // The size fields are public and may have changed since construction; a default picture, 0 x
    // 0, throws here.
    CheckSize(width, height);
    Bytes file;
    // The flipped copy is a temporary that lives until the call returns. The final 0 means that
    // rows follow each other without gaps.
    stbi_write_png_to_func(&AppendTo, &file, width, height, kChannels, FlipRows(pixels.data(), width, height).data(),
                           0);
    return file;
}

Bytes Picture::EncodeJpeg(int quality) const {
    CheckSize(width, height);
    Bytes file;
    stbi_write_jpg_to_func(&AppendTo, &file, width, height, kChannels, FlipRows(pixels.data(), width, height).data(),
                           std::clamp(quality, 1, 100));
    return file;
}

} // namespace Host
