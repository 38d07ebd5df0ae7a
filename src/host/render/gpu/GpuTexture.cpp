/*
 * Keeps the OpenGL copies of textures and of skinning matrices. Textures are edited on the scratch
 * unit through `GpuState`, while framebuffers are bound directly and put back by
 * `FramebufferScope`, so the record of bindings stays true. A target with anti-aliasing has two
 * framebuffers: draws go to the sampled one, and `Resolve` copies its colour into the texture
 * before a read. `mNeedsResolve` links the two sides, so a caller must ask for the framebuffer
 * again whenever it draws after a read.
 */
#include "host/render/gpu/GpuTexture.h"

#include "host/render/gpu/GpuState.h"

#include <GLES3/gl3.h>
#include <bit>

namespace Host {

namespace {

/// Puts the framebuffer bindings back as they were.
class FramebufferScope {
public:
    FramebufferScope() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mDraw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &mRead);
    }
    ~FramebufferScope() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mDraw);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, mRead);
    }

private:
    GLint mDraw = 0;
    GLint mRead = 0;
};

// Sized formats, as `glTexStorage2D` requires. `Alpha8` is stored in the red channel, and the
// constructor's swizzle makes it read as alpha.
GLenum StorageFormat(TextureFormat format) {
    switch (format) {
    case TextureFormat::Depth: return GL_DEPTH_COMPONENT24;
    case TextureFormat::RgbaHalf: return GL_RGBA16F;
    case TextureFormat::Rgba4: return GL_RGBA4;
    case TextureFormat::R8:
    case TextureFormat::Alpha8: return GL_R8;
    default: return GL_RGBA8;
    }
}

GLenum WrapMode(TextureWrap wrap) {
    switch (wrap) {
    case TextureWrap::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrap::Mirror: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

GLenum MipFilter(TextureFilter filter) {
    switch (filter) {
    case TextureFilter::Point: return GL_NEAREST_MIPMAP_NEAREST;
    case TextureFilter::Trilinear: return GL_LINEAR_MIPMAP_LINEAR;
    default: return GL_LINEAR_MIPMAP_NEAREST;
    }
}

// One sample or fewer becomes 0, which asks for plain storage without anti-aliasing.
GpuName MakeRenderbuffer(GLenum format, int width, int height, int samples) {
    GpuName buffer(GpuName::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
    return buffer;
}

/// Texture calls act on the active unit's binding.
void BindForEditing(GLuint texture) {
    GpuState::ActiveUnit(GpuTexture::kScratchUnit);
    GpuState::BindTexture(GpuTexture::kScratchUnit, texture);
}

} // namespace

GpuTexture::GpuTexture(int width, int height, TextureFormat format, bool mipMaps)
    : mWidth(width), mHeight(height), mFormat(format), mMipMaps(mipMaps) {
    Bind();
    // Levels down to a single texel: 256 by 64 has a bit width of 9, for the sizes 256, 128 and so
    // on to 1. The storage is immutable, so the count must be right here.
    const int levels = mipMaps ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, StorageFormat(format), width, height);
    if (format == TextureFormat::Alpha8) {
        // Shaders read (1, 1, 1, alpha), though only red is stored.
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

void GpuTexture::Bind() const {
    BindForEditing(mTexture);
}

void GpuTexture::AttachTexture() const {
    const GLenum attachment = mFormat == TextureFormat::Depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, mTexture, 0);
}

// The attachment point has to match the format that `AddRenderbuffers` chose from the same 16-bit
// limit. Without any depth buffer this does nothing.
void GpuTexture::AttachDepth() const {
    if (mFormat == TextureFormat::Depth) {
        AttachTexture();
    } else if (mDepthBuffer) {
        const GLenum attachment = mDepthBits > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, mDepthBuffer);
    }
}

void GpuTexture::MakeTarget(int depthBits, int samples) {
    const FramebufferScope scope;
    // Set before `AddRenderbuffers`, which reads it.
    mDepthBits = depthBits;
    mFramebuffer = GpuName(GpuName::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    AttachTexture();
    if (mFormat != TextureFormat::Depth)
        AddRenderbuffers(samples);

    // A draw may make its texture's device copy after its pass set the masks.
    constexpr GLfloat kNothing[4] = {};
    // Clears obey the masks and the scissor box, so both are opened first. The bound framebuffer
    // is now the sampled one if there is one, so the clear reaches what draws will use.
    const std::optional<GpuState::Masks> masks = GpuState::KnownMasks();
    GpuState::WriteMasks(0xF, true);
    GpuState::Scissor(false);
    glClearBufferfv(GL_COLOR, 0, kNothing);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1, 0);
    if (masks)
        GpuState::WriteMasks(masks->color, masks->depth);
    // The clear only reached the sampled buffer, so the texture has yet to receive it.
    mNeedsResolve = mSampledFramebuffer != 0;
}

// Expects the target's plain framebuffer to be bound. With more than one sample it binds the
// sampled framebuffer instead and leaves it bound, so depth is attached there and the plain one
// only holds the texture.
void GpuTexture::AddRenderbuffers(int samples) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples on a device that allows 4 gets 4.
    samples = std::min(samples, maxSamples);
    if (samples > 1) {
        mSampledColor = MakeRenderbuffer(StorageFormat(mFormat), mWidth, mHeight, samples);
        mSampledFramebuffer = GpuName(GpuName::Kind::Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mSampledFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mSampledColor);
    }
    if (mDepthBits > 0) {
        const GLenum format = mDepthBits > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
        // Takes the same sample count as the colour, since a framebuffer with mixed counts is
        // incomplete.
        mDepthBuffer = MakeRenderbuffer(format, mWidth, mHeight, samples);
        AttachDepth();
    }
}

void GpuTexture::UploadRows(const Picture& picture, int first, int count) {
    // `picture` must be `mWidth` wide and reach to the last row asked for. At a width of 100,
    // `first` 2 and `count` 3 take 300 pixels from pixel 200 on.
    const std::span<const Color32> pixels(picture.pixels.data() + first * mWidth, count * mWidth);
    const auto upload = [&](GLenum layout, GLenum type, const void* data) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, mWidth, count, layout, type, data);
    };

    Bind();
    // Rows are packed without gaps. With OpenGL's default of 4, one-byte rows of width 5 would be
    // read 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mFormat == TextureFormat::R8 || mFormat == TextureFormat::Alpha8) {
        const auto channel = mFormat == TextureFormat::R8 ? &Color32::r : &Color32::a;
        std::vector<uint8_t> values(pixels.size());
        std::transform(pixels.begin(), pixels.end(), values.begin(), std::mem_fn(channel));
        upload(GL_RED, GL_UNSIGNED_BYTE, values.data());
    } else {
        upload(GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // The smaller levels are made anew from the whole of level 0 at each call, however few rows
    // changed.
    if (mMipMaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

void GpuTexture::SetSampling(TextureFilter filter, TextureWrap wrap) {
    // Depth values cannot be interpolated.
    if (mFormat == TextureFormat::Depth)
        filter = TextureFilter::Point;
    // Compared after the depth rule above, so any filter asked of a depth texture counts as
    // `Point`. The first call finds no stored pair and sends everything.
    if (mSampling == std::pair(filter, wrap))
        return;
    mSampling = {filter, wrap};

    Bind();
    const GLenum plainFilter = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    // Magnifying accepts no mip filter, so `Trilinear` differs from plain linear only when
    // minifying.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, plainFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mMipMaps ? MipFilter(filter) : plainFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(wrap));
}

uint32_t GpuTexture::FramebufferForDrawing() {
    // Without a sampled framebuffer, draws land in the texture itself and nothing needs copying.
    mNeedsResolve = mSampledFramebuffer != 0;
    return mNeedsResolve ? mSampledFramebuffer : mFramebuffer;
}

uint32_t GpuTexture::FramebufferForReading() {
    Resolve();
    return mFramebuffer;
}

void GpuTexture::Resolve() {
    // Clears the flag as it tests it, so further reads cost nothing until the next drawing.
    if (!std::exchange(mNeedsResolve, false))
        return;
    const FramebufferScope scope;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mSampledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
    GpuState::Scissor(false);
    // A blit from a sampled buffer needs equal rectangles, and the scissor box would cut it. Depth
    // is not copied.
    glBlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GpuTexture::Discard() {
    const FramebufferScope scope;
    constexpr GLenum kAttachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    // Drops the contents of the framebuffer that draws use; they are undefined until it is cleared
    // or drawn again. Attachments that it lacks are ignored.
    glBindFramebuffer(GL_FRAMEBUFFER, FramebufferForDrawing());
    glInvalidateFramebuffer(GL_FRAMEBUFFER, std::size(kAttachments), kAttachments);
}

void GpuBones::Upload(const List<Matrix4x4>& matrices) {
    const bool sameCount = matrices.size() == mUploaded.size();
    // Compares bytes, so the order of bones counts too. An empty first list equals the empty
    // `mUploaded` and creates no storage.
    if (sameCount && std::memcmp(matrices.data(), mUploaded.data(), matrices.size() * sizeof(Matrix4x4)) == 0)
        return;
    mUploaded = matrices;

    constexpr int kColumns = 4;
    BindForEditing(mTexture);
    // The same count means the same texture size, so the texels are replaced in place. Otherwise
    // new storage is made: 30 bones take 4 by 30 texels, each holding four floats of a matrix.
    if (sameCount) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kColumns, matrices.Count(), GL_RGBA, GL_FLOAT, matrices.data());
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kColumns, matrices.Count(), 0, GL_RGBA, GL_FLOAT, matrices.data());
    // The default minifying filter expects mip levels, which this texture lacks, and blending
    // neighbouring rows would mix bones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace Host
