#pragma once

#include "host/math/Matrix4x4.h"
#include "host/render/Texture.h"
#include "host/render/gpu/GpuName.h"

namespace Host {

/// The device's copy of a texture, owned by the texture. Main thread only. Its operations leave the framebuffer
/// bindings and the texture units that shaders use as they were.
class GpuTexture {
public:
    /// The unit on which textures are changed. Shaders get the ones below it.
    static constexpr int kScratchUnit = 15;

    GpuTexture(int width, int height, TextureFormat format, bool mipMaps);

    /// Adds what is needed to draw into it, and clears it.
    void MakeTarget(int depthBits, int samples);
    void UploadRows(const Picture& picture, int first, int count);
    void SetSampling(TextureFilter filter, TextureWrap wrap);

    uint32_t Name() const { return mTexture; }
    /// Notes that the texture is about to change.
    uint32_t FramebufferForDrawing();
    uint32_t FramebufferForReading();
    /// Averages what was drawn with anti-aliasing into the texture.
    void Resolve();
    void Discard();
    /// Attaches its depth buffer to the bound framebuffer.
    void AttachDepth() const;

private:
    void Bind() const;
    void AttachTexture() const;
    void AddRenderbuffers(int samples);

    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    bool mMipMaps;
    int mDepthBits = 0;
    std::optional<std::pair<TextureFilter, TextureWrap>> mSampling;
    GpuName mTexture{GpuName::Kind::Texture};
    GpuName mFramebuffer;
    GpuName mDepthBuffer;
    GpuName mSampledFramebuffer;
    GpuName mSampledColor;
    bool mNeedsResolve = false;
};

/// The skinning matrices of one renderer: a float texture with one row for each bone, so any number of bones fits.
class GpuBones {
public:
    /// Does nothing when the pose is the one already there.
    void Upload(const List<Matrix4x4>& matrices);
    uint32_t Name() const { return mTexture; }

private:
    GpuName mTexture{GpuName::Kind::Texture};
    std::vector<Matrix4x4> mUploaded;
};

} // namespace Host
