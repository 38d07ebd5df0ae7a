#pragma once

#include "host/render/Texture.h"

namespace Host {

/// A texture that cameras, blits and command buffers draw into. Its pixels live only on the graphics device, from
/// its first use on: reading them waits for the device, and without a device they are all zero. Main thread only.
class UE_SCRIPT RenderTexture : public Texture {
public:
    /// `depthBits` is 0, 16 or 24; 24 brings a stencil buffer. `samples` above 1 turns on anti-aliasing.
    /// Sizes below 1 count as 1.
    RenderTexture(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::Rgba8,
                  int samples = 1);

    UE_PROPERTY int DepthBits() const { return mTarget->depthBits; }
    UE_PROPERTY int Samples() const { return mTarget->samples; }
    UE_PROPERTY void Samples(int samples);

    /// Whether it holds memory on the device.
    UE_PROPERTY bool IsCreated() const;
    /// Gives back the device's memory. The next use takes it again, cleared.
    void Release();
    /// Tells the device that the present contents will not be read again.
    void DiscardContents();

    UE_HIDDEN Picture GetPicture() const override;

    static bool SupportsFormat(TextureFormat format);

    /// Lends a texture from a pool; its contents are undefined. It may be kept across frames, and may be dropped or
    /// destroyed instead of given back.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           TextureFormat format = TextureFormat::Rgba8, int samples = 1);
    /// Ignores null, and textures that are not on loan.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// Frees the pooled textures that have lain unused for some frames. Called once a frame.
    UE_HIDDEN static void AgeTemporaries();

private:
    Ref<Asset> MakeCopy() const override;

    bool mOnLoan = false;
    int mIdleFrames = 0;
};

} // namespace Host
