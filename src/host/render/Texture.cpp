/*
 * Keeps a texture's pixels in memory and brings the device's copy up to date only when `Gpu` asks
 * for it. Writes go to `mPicture` and mark the rows they touched; `Gpu` creates the device texture
 * on first use and uploads the marked rows. A texture with `mTarget` set is a drawing target: its
 * picture here has a size but no pixels, and writes to it throw.
 */
#include "host/render/Texture.h"

#include "host/render/Graphics.h"
#include "host/render/RenderTexture.h"
#include "host/render/gpu/GpuTexture.h"

#include "host/object/HeldMemory.h"

namespace Host {

namespace {

/// Makes the texture again should someone have destroyed it.
Ref<Texture> Shared(Ref<Texture>& slot, Color32 color, const char* name) {
    if (!slot) {
        slot = New<Texture>(Picture(1, 1, color));
        slot->Name(name);
    }
    return slot;
}

int WrapCoordinate(int value, int size, TextureWrap wrap) {
    if (wrap == TextureWrap::Clamp)
        return std::clamp(value, 0, size - 1);
    const int period = wrap == TextureWrap::Mirror ? 2 * size : size;
    // `%` takes the sign of the dividend, so a period is added before the second one. For size 4,
    // -1 gives 3 when repeating; mirrored, the period is 8, and phase 7 is reflected to 0.
    const int phase = (value % period + period) % period;
    return phase < size ? phase : period - 1 - phase;
}

/// What the device's copy takes, in bytes: its colours or depth, its depth and stencil, for each sample.
int64_t DeviceBytes(int width, int height, TextureFormat format, int depthBits, int samples) {
    const int64_t perPixel = format == TextureFormat::RgbaHalf                                ? 8
                             : format == TextureFormat::Rgba4                                 ? 2
                             : format == TextureFormat::R8 || format == TextureFormat::Alpha8 ? 1
                                                                                              : 4;
    const int64_t depthPerPixel = depthBits > 0 ? 4 : 0;
    // Widening the first factor makes the whole product 64-bit. A 1024 x 1024 target with 4 bytes
    // of colour, depth and 4 samples comes to 33554432.
    return int64_t{width} * height * (perPixel + depthPerPixel) * std::max(samples, 1);
}

int ToPixels(float value) {
    constexpr float kLimit = Picture::kMaxSize;
    // Converting NaN or a value beyond the range of int is undefined, so both are dealt with
    // before the cast. The cast drops the fraction: 2.9 becomes 2 and -0.5 becomes 0.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

Texture::Texture() : Texture(Picture(1, 1, Color32(Color::White()))) {}

Texture::Texture(int width, int height, TextureFormat format, bool mipMaps)
    : mPicture(width, height), mFormat(format), mMipMaps(mipMaps) {
    if (format == TextureFormat::Depth || format == TextureFormat::RgbaHalf)
        throw Error("only a render texture can have a depth or floating-point format");
}

Texture::Texture(Picture picture, bool mipMaps) : mMipMaps(mipMaps) {
    SetPicture(std::move(picture));
}

Texture::Texture(int width, int height, TextureFormat format, TargetOptions options)
    : wrap(TextureWrap::Clamp), mTarget(options), mFormat(format) {
    // A size out of range is adjusted and not refused: a width of 0 becomes 1. No pixels are
    // allocated.
    mPicture.width = std::clamp(width, 1, Picture::kMaxSize);
    mPicture.height = std::clamp(height, 1, Picture::kMaxSize);
}

Texture::~Texture() = default;

Ref<Texture> Texture::White() {
    static Ref<Texture> texture;
    return Shared(texture, {255, 255, 255}, "White");
}

Ref<Texture> Texture::Black() {
    static Ref<Texture> texture;
    return Shared(texture, {0, 0, 0}, "Black");
}

Color Texture::GetPixel(int x, int y) const {
    x = WrapCoordinate(x, Width(), wrap);
    y = WrapCoordinate(y, Height(), wrap);
    // `GetPicture` answers a whole picture by value, so an ordinary texture reads its own pixel
    // directly and avoids that copy.
    return (mTarget ? GetPicture().At(x, y) : mPicture.At(x, y)).ToColor();
}

// A pixel outside is ignored, while `SetBlock` throws for a block that reaches outside. Wrapping
// applies to reading only.
void Texture::SetPixel(int x, int y, const Color& color) {
    const Color32 pixel(color);
    if (x >= 0 && x < Width() && y >= 0 && y < Height())
        SetBlock(x, y, 1, 1, {&pixel, 1});
}

List<Color> Texture::GetPixels() const {
    List<Color> colors;
    for (const Picture picture = GetPicture(); const Color32& pixel : picture.pixels)
        colors.Add(pixel.ToColor());
    return colors;
}

void Texture::SetPixels(const List<Color>& colors) {
    const std::vector<Color32> pixels(colors.begin(), colors.end());
    // The list must hold exactly one colour per pixel, or `SetBlock` throws.
    SetBlock(0, 0, Width(), Height(), pixels);
}

void Texture::SetBlock(int x, int y, int width, int height, std::span<const Color32> pixels) {
    RequirePixelsInMemory();
    // Subtracting avoids the overflow that `x + width` could meet, and is safe as negative values
    // were refused before. In a texture 100 wide, a block 50 wide at x 60 fails, as 50 > 40.
    if (x < 0 || y < 0 || width < 0 || height < 0 || width > Width() - x || height > Height() - y)
        throw Error(fmt::format("the block lies outside the texture \"{}\"", Name()));
    if (pixels.size() != static_cast<size_t>(width) * height)
        throw Error(fmt::format("{} colours do not fill {} x {} pixels", pixels.size(), width, height));
    // Copied row by row, because rows of the block lie `width` apart and rows of the texture
    // `Width()`.
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels.begin() + row * width, width, mPicture.pixels.begin() + (y + row) * Width() + x);
    MarkRowsChanged(y, height);
}

void Texture::ReadPixels(const Rect& area, int x, int y) {
    RequirePixelsInMemory();
    const Picture source = Graphics::Read(Graphics::ActiveTarget());
    // The shift leads from a pixel here to its source: with `area.x` 10 and `x` 2 it is 8, so
    // column 2 reads column 10. The sums are 64-bit so that an extreme `x` or `y` cannot overflow.
    const int64_t shiftX = int64_t{ToPixels(area.x)} - x;
    const int64_t shiftY = int64_t{ToPixels(area.y)} - y;
    const int64_t right = std::min<int64_t>({Width(), int64_t{x} + ToPixels(area.width), source.width - shiftX});
    const int64_t top = std::min<int64_t>({Height(), int64_t{y} + ToPixels(area.height), source.height - shiftY});
    // The loops cover only what lies inside the area, this texture and the source at once; -shift
    // is where the source's coordinate reaches 0. Other pixels keep their colours.
    for (int64_t row = std::max<int64_t>({0, y, -shiftY}); row < top; ++row) {
        for (int64_t column = std::max<int64_t>({0, x, -shiftX}); column < right; ++column)
            mPicture.At(column, row) = source.At(column + shiftX, row + shiftY);
    }
    MarkRowsChanged(0, Height());
}

Picture Texture::GetPicture() const {
    return mPicture;
}

void Texture::SetPicture(Picture picture) {
    RequirePixelsInMemory();
    // The test for no pixels also refuses a picture of 0 x 0, whose count would match its size.
    if (picture.pixels.empty() || picture.pixels.Count() != picture.width * picture.height)
        throw Error("the picture's pixels do not match its size");
    // The device's copy was made for the old size, so it is dropped and `Gpu` makes another. At an
    // equal size it is kept and only filled anew.
    if (picture.width != Width() || picture.height != Height())
        mGpu.reset();
    mPicture = std::move(picture);
    mFirstChangedRow = 0;
    mEndChangedRow = Height();
}

// A failure leaves the former picture in place, since `SetPicture` checks before it assigns. A
// render texture answers false as well, because its refusal is also an `Error`.
bool Texture::Decode(const Bytes& file) {
    try {
        SetPicture(Picture::Decode(file));
        return true;
    } catch (const Error&) {
        return false;
    }
}

GpuTexture& Texture::Gpu() {
    if (!mGpu) {
        mGpu = std::make_unique<GpuTexture>(Width(), Height(), mFormat, mMipMaps);
        if (mTarget)
            mGpu->MakeTarget(mTarget->depthBits, mTarget->samples);
        else
            MarkRowsChanged(0, Height());
        // The collector sees the pixels in memory, which the heap holds, but not what a texture holds on the device.
        HeldMemory::NoteAllocated(
            DeviceBytes(Width(), Height(), mFormat, mTarget ? mTarget->depthBits : 0, mTarget ? mTarget->samples : 1));
    }
    // The changed rows are a half-open range, empty when both ends are equal.
    if (mFirstChangedRow < mEndChangedRow) {
        mGpu->UploadRows(mPicture, mFirstChangedRow, mEndChangedRow - mFirstChangedRow);
        mFirstChangedRow = mEndChangedRow = 0;
    }
    // Set on every call, because `filter` and `wrap` are plain fields whose changes are not marked
    // anywhere.
    mGpu->SetSampling(filter, wrap);
    return *mGpu;
}

void Texture::OnUnload() {
    mGpu.reset();
    mPicture.pixels = {};
}

Ref<Asset> Texture::MakeCopy() const {
    const auto copy = New<Texture>(mPicture, mMipMaps);
    // The constructor used here takes no format. Setting it afterwards is in time, as the copy has
    // no device texture until `Gpu` is called.
    copy->mFormat = mFormat;
    copy->filter = filter;
    copy->wrap = wrap;
    copy->mipBias = mipBias;
    return copy;
}

void Texture::RequirePixelsInMemory() const {
    if (mTarget)
        throw Error("a render texture is filled by drawing into it");
}

void Texture::MarkRowsChanged(int first, int count) {
    // One range covers all waiting changes, with any rows between them: rows 2 to 3 and then row
    // 10 give 2 up to 11. With nothing waiting, `first` is taken alone, or the old start of 0
    // would widen the range to the first row.
    mFirstChangedRow = mFirstChangedRow < mEndChangedRow ? std::min(mFirstChangedRow, first) : first;
    mEndChangedRow = std::max(mEndChangedRow, first + count);
}

} // namespace Host
