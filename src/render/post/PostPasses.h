#pragma once

#include "core/Prelude.h"
#include "host/render/Texture.h"

#include <array>

namespace Host {
class Camera;
class Material;
class RenderTexture;
} // namespace Host

namespace RUDavado {

/// The settings of colour grading. All but the contrast are offsets, so a new record changes nothing.
struct CameraEffectParam {
    /// Degrees.
    float Hue = 0;
    float Saturation = 0;
    float Value = 0;
    float Contrast = 1;
    /// From -1, cold, to 1, warm.
    float Temperature = 0;
    bool InvertOn = false;
    bool TemperOn = false;
};

struct UEPostDepthOfFieldParam {
    /// Metres from the camera to what is sharp.
    float FocusDistance = 5;
    // How fast the blur grows before and behind it, over the camera's whole depth.
    float NearBlurScale = 0;
    float FarBlurScale = 200;
};

/// The drawing steps that the post-processing behaviours share. A texture passed by reference is a slot that holds a
/// temporary texture from frame to frame; its owner gives it back. Main thread only.
namespace PostPasses {

inline const std::string kBlendColorShader = "Assets&Resources&shader&ImageEffect&BlendColor.shader";
inline const std::string kTimeWalkShader = "Assets&Resources&shader&ImageEffect&TimeWalk.shader";
inline const std::string kLoadingDungeonShader = "Assets&Resources&shader&ImageEffect&LoadingDungeon.shader";
inline const std::string kBadHurtShader = "Assets&Resources&shader&ImageEffect&BadHurtShader.shader";
inline const std::string kBloomShader = "Assets&Resources&shader&ImageEffect&BloomNew.shader";
inline const std::string kDeadGrayShader = "Assets&Resources&shader&ImageEffect&DeadGrayEffect.shader";
inline const std::string kBlackFadeShader = "Assets&Resources&shader&ImageEffect&BlackFade.shader";
inline const std::string kDepthOfFieldShader = "Assets&Resources&shader&ImageEffect&DepthOfField.shader";
inline const std::string kGradingShader = "Assets&Resources&shader&ImageEffect&ColorGradingBasic.shader";

/// The most that one frame counts in the dungeon transition, so that a long load does not skip it.
inline constexpr float kLongestLoadingStepSeconds = 0.03f;
inline constexpr int kBloomComposePass = 7;

using BloomLevels = std::array<Ref<RenderTexture>, 4>;

struct BloomSettings {
    float intensity;
    float threshold;
    bool forUi;
};

bool DeviceSupportsImageEffects();
/// 8 bits a channel, and 4; each gives way to the default format where the device lacks it.
TextureFormat HighFormat();
TextureFormat LowFormat();

/// Answers the slot's material, which it first makes when there is none. Null while the shader cannot be found.
const Ref<Material>& EnsureMaterial(Ref<Material>& slot, const std::string& shaderPath);
bool IsSupported(const Ref<Material>& material);

/// Leaves a texture of that size in the slot, with undefined contents.
void Fit(Ref<RenderTexture>& slot, int width, int height, const std::string& name);
void GiveBack(Ref<RenderTexture>& slot);
void GiveBack(BloomLevels& levels);

/// Makes the camera draw its colour and depth into the two slots, at its present size.
void RedirectCamera(Camera& camera, Ref<RenderTexture>& color, Ref<RenderTexture>& depth, int depthBits);
bool HasCameraSize(const Ref<RenderTexture>& texture, const Camera& camera);
/// A temporary texture of the screen's size with what the camera sees now. The camera keeps its own target.
Ref<RenderTexture> CaptureFrame(Camera& camera);
/// Where a distance lies between the near plane, 0, and the far plane, 1.
float FocalDistance01(const Camera& camera, float distance);

/// Leaves the source, blurred at half size, in `blur1`.
void Blur(const Ref<Material>& material, const Ref<RenderTexture>& source, Ref<RenderTexture>& blur1,
          Ref<RenderTexture>& blur2);
/// Prepares pass 1 of the depth-of-field material, and draws `color` through it.
void ComposeDepthOfField(const Ref<Material>& material, const Camera& camera, const UEPostDepthOfFieldParam& focus,
                         const Ref<RenderTexture>& color, const Ref<RenderTexture>& depth,
                         const Ref<RenderTexture>& blurred, const Ref<RenderTexture>& destination);
/// Computes the source's glow, ready for `kBloomComposePass`.
void PrepareGlow(const Ref<Material>& material, const BloomSettings& settings, const Ref<RenderTexture>& source,
                 Ref<RenderTexture>& down, BloomLevels& first, BloomLevels& second);
/// The source may be the destination.
void Grade(const Ref<Material>& material, const CameraEffectParam& grading, const Ref<RenderTexture>& source,
           const Ref<RenderTexture>& destination);

} // namespace PostPasses
} // namespace RUDavado
