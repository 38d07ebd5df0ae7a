#pragma once

#include "host/math/Rect.h"
#include "host/object/Asset.h"
#include "host/object/Basics.h"
#include "host/render/Picture.h"

#include <memory>

namespace Host {

class GpuTexture;

/// Pixels are always read and written as RGBA; the format says how the graphics device keeps them.
enum class TextureFormat {
    Rgba8 = 0,
    /// Render textures only: a depth buffer that shaders can sample.
    Depth = 1,
    RgbaHalf = 2,
    Rgba4 = 3,
    R8 = 4,
    /// Sampled as white with that alpha. Cannot be drawn into.
    Alpha8 = 5,
};

enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp, Mirror };

/// A two-dimensional texture. It keeps its pixels in memory, and what changed goes to the graphics device when it is
/// next drawn, so nothing here needs a device. Positions count from the bottom left.
/// May be made and filled on any thread; once it has been drawn, main thread only.
class UE_SCRIPT Texture : public Asset {
public:
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    /// Shaders find it in the `_Bias` companion of the texture property, and add it to the mip level.
    float mipBias = 0;

    /// One white pixel.
    Texture();
    /// Transparent black. Throws for a size outside 1..8192.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba8, bool mipMaps = false);
    UE_HIDDEN explicit Texture(Picture picture, bool mipMaps = false);
    ~Texture() override;

    /// Shared textures of one pixel.
    UE_PROPERTY static Ref<Texture> White();
    UE_PROPERTY static Ref<Texture> Black();

    UE_PROPERTY int Width() const { return mPicture.width; }
    UE_PROPERTY int Height() const { return mPicture.height; }
    UE_PROPERTY TextureFormat Format() const { return mFormat; }
    UE_PROPERTY bool HasMipMaps() const { return mMipMaps; }

    /// A position outside the texture wraps or clamps, as `wrap` says.
    Color GetPixel(int x, int y) const;
    /// A position outside the texture is ignored.
    void SetPixel(int x, int y, const Color& color);
    List<Color> GetPixels() const;
    /// Throws unless there is one colour for each pixel.
    void SetPixels(const List<Color>& colors);
    /// Replaces a block of pixels, given row by row from the bottom. Throws unless the block lies inside.
    UE_HIDDEN void SetBlock(int x, int y, int width, int height, std::span<const Color32> pixels);
    /// Copies `area` of the active render target (`Graphics::ActiveTarget`) to (x, y), as far as both reach.
    void ReadPixels(const Rect& area, int x = 0, int y = 0);

    UE_HIDDEN virtual Picture GetPicture() const;
    /// Takes the picture's size too.
    UE_HIDDEN void SetPicture(Picture picture);
    /// Takes the size and pixels of a PNG, JPEG or TGA file. Answers false, changing nothing, for a bad one.
    bool Decode(const Bytes& file);
    Bytes EncodePng() const { return GetPicture().EncodePng(); }
    Bytes EncodeJpeg(int quality = 75) const { return GetPicture().EncodeJpeg(quality); }

    /// The device's copy, brought up to date. Needs a device.
    UE_HIDDEN GpuTexture& Gpu();

protected:
    /// What a render texture adds to the description of the device's copy.
    struct TargetOptions {
        int depthBits = 0;
        int samples = 1;
    };

    /// For a texture whose pixels live only on the device.
    Texture(int width, int height, TextureFormat format, TargetOptions options);
    void OnUnload() override;
    Ref<Asset> MakeCopy() const override;

    /// A render texture has the size only, and no pixels.
    Picture mPicture;
    std::optional<TargetOptions> mTarget;
    std::unique_ptr<GpuTexture> mGpu;

private:
    void RequirePixelsInMemory() const;
    void MarkRowsChanged(int first, int count);

    TextureFormat mFormat = TextureFormat::Rgba8;
    bool mMipMaps = false;
    int mFirstChangedRow = 0;
    int mEndChangedRow = 0;
};

} // namespace Host
