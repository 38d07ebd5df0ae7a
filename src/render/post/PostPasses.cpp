/*
 * Holds the drawing steps and texture handling that the image effects share. Callers own the
 * texture slots and pass them in by reference; Fit fills or reuses a slot and GiveBack empties it.
 * Reuse discards the old contents, so each pass has to write a texture before a later one reads
 * it. Materials work the same way, with EnsureMaterial filling the caller's slot. The blur and
 * glow steps leave their results in particular textures or material properties, which the caller's
 * final draw relies on.
 */
#include "render/post/PostPasses.h"

#include "client/UEMacroConf.h"
#include "host/render/Camera.h"
#include "host/render/Graphics.h"
#include "host/render/Material.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/system/Screen.h"
#include "render/material/UEMaterialUtil.h"

namespace RUDavado::PostPasses {
namespace {

// Pass numbers are positions in the shaders, so a change of order there has to be repeated here.
// These two belong to the depth-of-field shader, whose blur pass the plain blur effect uses too.
constexpr int kBlurPass = 0;
constexpr int kFocusPass = 1;

constexpr int kBloomResamplePass = 0;
constexpr int kBloomExtractPass = 1;
// Each level has its own blur pass: level 0 uses pass 2 and level 1 uses pass 3.
constexpr int kBloomFirstBlurPass = 2;
constexpr int kBloomCombinePass = 6;
constexpr int kBloomLevelCount = 2;
constexpr int kBloomDivisor = 4;
constexpr float kBloomLevelWeight = 0.35f;

TextureFormat SupportedOrDefault(TextureFormat format) {
    return RenderTexture::SupportsFormat(format) ? format : TextureFormat::Rgba8;
}

void Fit(Ref<RenderTexture>& slot, int width, int height, int depthBits, TextureFormat format) {
    // Sizes below 1 are compared as 1, so a one-pixel texture still matches a halved size of 0.
    // Only the size is compared, so a slot must keep being used with the same format and depth
    // bits.
    if (slot && slot->Width() == std::max(width, 1) && slot->Height() == std::max(height, 1)) {
        slot->DiscardContents();
        return;
    }
    GiveBack(slot);
    slot = RenderTexture::GetTemporary(width, height, depthBits, format);
}

/// Halfway goes up.
int ClosestPowerOfTwo(int value) {
    // For 270 the power above is 512, which is 242 away, while 256 is only 14 away, so 256 wins.
    // For 384 both are 128 away and the result is 512.
    const int above = Math::NextPowerOfTwo(value);
    return above - value > value - above / 2 ? above / 2 : above;
}

} // namespace

bool DeviceSupportsImageEffects() {
    return RenderTexture::SupportsFormat(TextureFormat::Rgba8);
}

TextureFormat HighFormat() {
    return SupportedOrDefault(TextureFormat::Rgba8);
}

TextureFormat LowFormat() {
    return SupportedOrDefault(TextureFormat::Rgba4);
}

const Ref<Material>& EnsureMaterial(Ref<Material>& slot, const std::string& shaderPath) {
    // A material that still has its shader is returned without a lookup. If the shader is gone and
    // cannot be found again, the slot is emptied, and a material made later starts without the old
    // values.
    if (slot && slot->CurrentShader())
        return slot;
    const Ref<Shader> shader = UEMacroConf::GetShader(shaderPath);
    // A material whose shader was unloaded keeps its values.
    if (shader && slot)
        slot->CurrentShader(shader);
    else
        slot = shader ? New<Material>(shader) : nullptr;
    return slot;
}

bool IsSupported(const Ref<Material>& material) {
    // The shader is used without a test, so the material should come from EnsureMaterial, which
    // returns either null or one with a shader.
    return material && material->CurrentShader()->IsSupported();
}

void Fit(Ref<RenderTexture>& slot, int width, int height, const std::string& name) {
    Fit(slot, width, height, 0, HighFormat());
    slot->Name(name);
}

void GiveBack(Ref<RenderTexture>& slot) {
    // The slot is emptied as its texture is handed over, so it cannot go on pointing at a texture
    // that the pool may lend to someone else.
    RenderTexture::ReleaseTemporary(std::exchange(slot, {}));
}

void GiveBack(BloomLevels& levels) {
    for (Ref<RenderTexture>& level : levels)
        GiveBack(level);
}

void RedirectCamera(Camera& camera, Ref<RenderTexture>& color, Ref<RenderTexture>& depth, int depthBits) {
    // The colour texture gets no depth bits because the separate depth texture serves as the depth
    // buffer, where later passes can also read it.
    Fit(depth, camera.PixelWidth(), camera.PixelHeight(), depthBits, TextureFormat::Depth);
    Fit(color, camera.PixelWidth(), camera.PixelHeight(), 0, HighFormat());
    camera.SetTargetBuffers(color, depth);
}

bool HasCameraSize(const Ref<RenderTexture>& texture, const Camera& camera) {
    return texture && texture->Width() == camera.PixelWidth() && texture->Height() == camera.PixelHeight();
}

Ref<RenderTexture> CaptureFrame(Camera& camera) {
    // The scene is drawn straight into it when no other effect is on, so it needs a depth buffer.
    constexpr int kDepthBits = 24;
    const Ref<RenderTexture> frame = RenderTexture::GetTemporary(Screen::Width(), Screen::Height(), kDepthBits);
    frame->Name("timeWalk");
    // The camera's own target is set aside for this one render and put back afterwards. The
    // returned texture is a temporary one that the caller has to release.
    const Ref<RenderTexture> ownTarget = std::exchange(camera.targetTexture, frame);
    camera.Render();
    camera.targetTexture = ownTarget;
    return frame;
}

float FocalDistance01(const Camera& camera, float distance) {
    const float depth = camera.farClip - camera.nearClip;
    // With planes at 1 and 101, a distance of 26 gives 25 / 100 = 0.25. Planes that coincide give
    // 0 instead of a division by zero. Distances outside the planes fall outside 0 to 1, and the
    // caller clamps them.
    return depth != 0 ? (distance - camera.nearClip) / depth : 0;
}

void Blur(const Ref<Material>& material, const Ref<RenderTexture>& source, Ref<RenderTexture>& blur1,
          Ref<RenderTexture>& blur2) {
    Fit(blur1, source->Width() / 2, source->Height() / 2, "blur1");
    Fit(blur2, source->Width() / 2, source->Height() / 2, "blur2");
    // The frame is shrunk into blur1, blurred along y into blur2 and then along x back into blur1.
    // Callers read blur1; blur2 is only scratch space. Both draws use the same pass, so the
    // offsets must be set before each.
    Graphics::Blit(source, blur1);
    material->SetVector(UEMaterialUtil::s_offsets, {0, 1});
    Graphics::Blit(blur1, blur2, material, kBlurPass);
    material->SetVector(UEMaterialUtil::s_offsets, {1, 0});
    Graphics::Blit(blur2, blur1, material, kBlurPass);
}

void ComposeDepthOfField(const Ref<Material>& material, const Camera& camera, const UEPostDepthOfFieldParam& focus,
                         const Ref<RenderTexture>& color, const Ref<RenderTexture>& depth,
                         const Ref<RenderTexture>& blurred, const Ref<RenderTexture>& destination) {
    // Clamping makes a focus beyond the far plane count as the far plane, and one before the near
    // plane as the near plane.
    const float focal = Math::Clamp01(FocalDistance01(camera, focus.FocusDistance));
    material->SetTexture(UEMaterialUtil::s_BlurTex, blurred);
    material->SetVector(UEMaterialUtil::s_dofParam, {focal, focus.NearBlurScale, focus.FarBlurScale});
    material->SetVector("_dofPlanes", {camera.nearClip, camera.farClip, camera.orthographic ? 1.0f : 0.0f});
    material->SetTexture("_DepthTex", depth);
    Graphics::Blit(color, destination, material, kFocusPass);
}

void PrepareGlow(const Ref<Material>& material, const BloomSettings& settings, const Ref<RenderTexture>& source,
                 Ref<RenderTexture>& down, BloomLevels& first, BloomLevels& second) {
    // A 1920 by 1080 frame gives a 480 by 270 `down`, and its height of 270 rounds to square
    // levels of 256 and 128.
    Fit(down, source->Width() / kBloomDivisor, source->Height() / kBloomDivisor, "bloomDown");
    for (int level = 0; level < kBloomLevelCount; ++level) {
        const int size = ClosestPowerOfTwo(down->Height()) >> level;
        Fit(first[level], size, size, "blur0_" + std::to_string(level));
        Fit(second[level], size, size, "blur1_" + std::to_string(level));
    }

    Graphics::Blit(source, down, material, kBloomResamplePass);
    Graphics::Blit(down, second[0], material, kBloomResamplePass);
    // The threshold has to be on the material before the extract pass, which turns the shrunken
    // frame in second[0] into the bright parts in first[0].
    material->SetVector(UEMaterialUtil::s_bloomParam, {settings.intensity, settings.threshold});
    Graphics::Blit(second[0], first[0], material, kBloomExtractPass);

    // The levels are square, so a step across is shortened to keep the glow round.
    const float across = static_cast<float>(source->Height()) / static_cast<float>(source->Width());
    for (int level = 0; level < kBloomLevelCount; ++level) {
        // Level 1 starts from the already blurred level 0, at half its size, which spreads the
        // glow further. Each level is blurred across into `second` and then down into `first`, so
        // the results end in `first`. At 1920 by 1080 the step across is 0.5625.
        if (level > 0)
            Graphics::Blit(first[level - 1], first[level]);
        material->SetVector(UEMaterialUtil::s_scaler, {across, 0});
        Graphics::Blit(first[level], second[level], material, kBloomFirstBlurPass + level);
        material->SetVector(UEMaterialUtil::s_scaler, {0, 1});
        Graphics::Blit(second[level], first[level], material, kBloomFirstBlurPass + level);
    }

    material->SetVector(UEMaterialUtil::s_coeff, {kBloomLevelWeight, kBloomLevelWeight});
    material->SetTexture(UEMaterialUtil::s_MainTex0, first[0]);
    material->SetTexture(UEMaterialUtil::s_MainTex1, first[1]);
    // Both levels are read here, so the weighted sum goes to second[0], which is free again by
    // now.
    Graphics::Blit(first[0], second[0], material, kBloomCombinePass);
    material->SetKeyword("FOR_UI", settings.forUi);
    // Rebound only after the combining draw, which needed first[1] in this place. The keyword and
    // this texture are left on the material for the compose pass that the caller runs next.
    material->SetTexture(UEMaterialUtil::s_MainTex1, second[0]);
}

void Grade(const Ref<Material>& material, const CameraEffectParam& grading, const Ref<RenderTexture>& source,
           const Ref<RenderTexture>& destination) {
    material->SetFloat("_Hue", grading.Hue);
    material->SetFloat("_Saturation", grading.Saturation);
    material->SetFloat("_Value", grading.Value);
    material->SetFloat("_Contrast", grading.Contrast);
    material->SetFloat("_temperature", grading.Temperature);
    // Keywords stay on the material between frames, so both are written on every draw, also to
    // switch them off.
    material->SetKeyword("INVERT_ON", grading.InvertOn);
    material->SetKeyword("TEMPERATURE_ON", grading.TemperOn);
    Graphics::Blit(source, destination, material);
}

} // namespace RUDavado::PostPasses
