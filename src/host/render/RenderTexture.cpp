/*
 * Manages textures that live on the graphics device, and a pool that lends them out. A texture
 * goes from `GetTemporary` to its borrower and back through `ReleaseTemporary`, while
 * `AgeTemporaries` drops those that nobody takes again. The loan flag and the idle count on the
 * texture tie these three together.
 */
#include "host/render/RenderTexture.h"

#include "host/render/Graphics.h"
#include "host/render/gpu/GpuBatch.h"
#include "host/render/gpu/GpuTexture.h"

namespace Host {

namespace {

constexpr int kMaxIdleFrames = 8;

List<Ref<RenderTexture>> pool;

// The constructor and the pool's search both use this, so a request for an unsupported format
// still matches the texture made for it earlier.
TextureFormat UsableFormat(TextureFormat format) {
    return RenderTexture::SupportsFormat(format) ? format : TextureFormat::Rgba8;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format, int samples)
    : Texture(width, height, UsableFormat(format), TargetOptions{depthBits, std::max(samples, 1)}) {}

void RenderTexture::Samples(int samples) {
    samples = std::max(samples, 1);
    // Only a real change gives up the device's memory, contents included; going from 1 to 0
    // samples changes nothing, as both count as 1.
    if (std::exchange(mTarget->samples, samples) != samples)
        Release();
}

bool RenderTexture::IsCreated() const {
    return mGpu != nullptr;
}

void RenderTexture::Release() {
    mGpu.reset();
}

void RenderTexture::DiscardContents() {
    if (mGpu)
        mGpu->Discard();
}

Picture RenderTexture::GetPicture() const {
    return Graphics::Read(const_cast<RenderTexture*>(this));
}

bool RenderTexture::SupportsFormat(TextureFormat format) {
    if (format == TextureFormat::RgbaHalf)
        return !Graphics::HasDevice() || GpuBatch::CanDrawHalfFloats();
    return format >= TextureFormat::Rgba8 && format <= TextureFormat::R8;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, TextureFormat format,
                                               int samples) {
    const auto fits = [&](const Ref<RenderTexture>& texture) {
        // The request is adjusted as for a new texture: asking for width 0 finds a pooled texture
        // of width 1.
        return texture && texture->Width() == std::max(width, 1) && texture->Height() == std::max(height, 1) &&
               texture->DepthBits() == depthBits && texture->Format() == UsableFormat(format) &&
               texture->Samples() == std::max(samples, 1);
    };
    // The one given back last is taken first, so that spare ones grow old and go.
    const auto found = std::find_if(pool.rbegin(), pool.rend(), fits);
    // Turns the reverse iterator into an index: in a pool of 5, a match at index 3 has distance 4
    // from `rend`, less 1.
    const Ref<RenderTexture> texture = found != pool.rend()
                                           ? pool.TakeAt(static_cast<int>(pool.rend() - found) - 1)
                                           : New<RenderTexture>(width, height, depthBits, format, samples);
    texture->mOnLoan = true;
    // The last borrower may have changed these, so every loan starts from the same settings.
    texture->filter = TextureFilter::Bilinear;
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    // Clearing the flag as it is tested makes a second return do nothing; otherwise the texture
    // would be pooled twice and lent to two borrowers.
    if (!texture || !std::exchange(texture->mOnLoan, false))
        return;
    texture->mIdleFrames = 0;
    pool.Add(texture);
}

void RenderTexture::AgeTemporaries() {
    // The count starts at 0 on return, so a texture goes at the ninth call. Entries whose texture
    // was destroyed go too.
    pool.RemoveAll(
        [](const Ref<RenderTexture>& texture) { return !texture || ++texture->mIdleFrames > kMaxIdleFrames; });
}

Ref<Asset> RenderTexture::MakeCopy() const {
    const auto copy = New<RenderTexture>(Width(), Height(), DepthBits(), Format(), Samples());
    copy->filter = filter;
    copy->wrap = wrap;
    return copy;
}

} // namespace Host
