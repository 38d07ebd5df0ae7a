/*
 * Copies textures over whole targets, reads targets back and runs the drawing of a frame. `Blit`
 * and `Read` both come down to `DrawOverTarget`, which draws one quad with the source as its
 * texture, and go through `TemporaryCopy` where a texture cannot be used directly. The active
 * target and the settings are shared by the whole program; `RenderFrame` resets the target around
 * the cameras, and shutdown resets both.
 */
#include "host/render/Graphics.h"

#include "host/object/FrameLoop.h"
#include "host/object/Log.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/render/gpu/GpuBatch.h"
#include "host/render/gpu/GpuState.h"
#include "host/system/Window.h"

namespace Host {

namespace {

Ref<RenderTexture> activeTarget;
int antiAliasing = 1;
uint64_t frameNumber = 0;

void ResetSettings() {
    activeTarget.Reset();
    antiAliasing = 1;
    GpuBatch::invertCulling = false;
    Graphics::CamerasDrawn.Clear();
    // Whatever runs between two games may use OpenGL by itself.
    GpuState::Forget();
}

const FrameHook render(FramePhase::Render, &Graphics::RenderFrame);
const FrameHook resetSettings(FramePhase::Shutdown, &ResetSettings);

const Ref<Material>& CopyMaterial() {
    static Ref<Material> material;
    // Made on first use, and again if the kept material no longer has a shader.
    if (!material || !material->CurrentShader())
        material = New<Material>(Shader::Find("Host/Copy"));
    return material;
}

void DrawOverTarget(const Ref<Texture>& source, RenderTexture* destination, const Material& material, int pass) {
    static const int mainTexture = Shader::PropertyId("_MainTex");
    static ShaderValues overrides;
    overrides.SetTexture(mainTexture, source);

    // With the identity matrices given to `SetView`, these are clip coordinates, which run from -1
    // to 1 across the target, hence the scale of 2.
    const Geometry quad{Mesh::Quad().Get(), Matrix4x4::Scale({2, 2, 1})};
    GpuBatch batch;
    batch.SetTarget(destination, PixelArea::Of(destination));
    batch.SetView(ViewUniforms({}, {}));
    batch.Draw({.geometry = quad, .material = material, .pass = pass, .overrides = &overrides, .flat = true});
    // The values are static and outlive the call, so the source is taken out again, or they would
    // go on referring to it until the next draw.
    overrides.SetTexture(mainTexture, nullptr);
}

Ref<RenderTexture> TemporaryCopy(const Ref<RenderTexture>& source, TextureFormat format) {
    const Ref<RenderTexture> copy = RenderTexture::GetTemporary(source->Width(), source->Height(), 0, format);
    DrawOverTarget(source, copy.Get(), *CopyMaterial(), 0);
    return copy;
}

} // namespace

bool Graphics::HasDevice() {
    return Window::IsOpen();
}

std::string Graphics::DeviceName() {
    return HasDevice() ? GpuBatch::DeviceName() : "";
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination) {
    Blit(source, destination, nullptr);
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                    int pass) {
    // Set before the device is asked for, so that the active target follows a blit even where
    // nothing is drawn.
    activeTarget = destination;
    if (!HasDevice())
        return;
    // OpenGL leaves it undefined to sample a texture while drawing into it, so a blit onto itself
    // reads from a copy. The copy has the same format, so that it loses no precision.
    const Ref<RenderTexture> copy =
        source && source == destination ? TemporaryCopy(destination, destination->Format()) : nullptr;
    // `pass` counts only for the caller's material; the plain copy is drawn with pass 0 whatever
    // was asked.
    DrawOverTarget(copy ? Ref<Texture>(copy) : source, destination.Get(), material ? *material : *CopyMaterial(),
                   material ? pass : 0);
    RenderTexture::ReleaseTemporary(copy);
}

void Graphics::Clear(const Ref<RenderTexture>& target, const Color& color) {
    if (!HasDevice())
        return;
    GpuBatch batch;
    batch.SetTarget(target.Get(), PixelArea::Of(target.Get()));
    batch.Clear(color, true);
}

Ref<RenderTexture> Graphics::ActiveTarget() {
    return activeTarget;
}

void Graphics::ActiveTarget(const Ref<RenderTexture>& target) {
    activeTarget = target;
}

Picture Graphics::Read(const Ref<RenderTexture>& target) {
    if (!HasDevice()) {
        // The picture still has the target's size, so that callers can index it as usual.
        const PixelArea area = PixelArea::Of(target.Get());
        return {area.width, area.height};
    }
    // The screen and targets of other formats are read directly; depth and half-float ones are
    // first drawn into an `Rgba8` copy.
    if (!target || (target->Format() != TextureFormat::Depth && target->Format() != TextureFormat::RgbaHalf))
        return GpuBatch().Read(target.Get());
    const Ref<RenderTexture> copy = TemporaryCopy(target, TextureFormat::Rgba8);
    Picture picture = GpuBatch().Read(copy.Get());
    RenderTexture::ReleaseTemporary(copy);
    return picture;
}

Picture Graphics::CaptureScreen() {
    Picture picture = Read(nullptr);
    for (Color32& pixel : picture.pixels)
        pixel.a = 255;
    return picture;
}

bool Graphics::InvertCulling() {
    return GpuBatch::invertCulling;
}

void Graphics::InvertCulling(bool invert) {
    GpuBatch::invertCulling = invert;
}

int Graphics::AntiAliasing() {
    return antiAliasing;
}

void Graphics::AntiAliasing(int samples) {
    // Zero and negative counts become 1, so `AntiAliasing(0)` means one sample per pixel.
    antiAliasing = std::max(samples, 1);
}

void Graphics::RenderFrame() {
    ++frameNumber;
    GpuBatch::drawCallCount = 0;
    activeTarget.Reset();
    RenderTexture::AgeTemporaries();
    // The first camera usually clears all of the screen itself; where it does not, or there is none, whatever uses the
    // screen first clears it to black, and at the latest the cameras' end does.
    if (HasDevice())
        GpuBatch::OweScreenClear(Color::Black());
    Camera::RenderAll();
    // Comes before `CamerasDrawn`, so that its listeners find a cleared screen even where no
    // camera has drawn.
    GpuBatch::PayScreenClear();
    Log::Guard("Graphics.CamerasDrawn", [] { CamerasDrawn(); });
    // A listener's blit changes the active target, so it goes back to the screen once more.
    activeTarget.Reset();
}

uint64_t Graphics::FrameNumber() {
    return frameNumber;
}

int Graphics::DrawCallCount() {
    return GpuBatch::drawCallCount;
}

} // namespace Host
