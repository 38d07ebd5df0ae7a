#pragma once

#include "host/object/Basics.h"
#include "host/render/Picture.h"

namespace Host {

class Material;
class RenderTexture;
class Texture;

/// Drawing outside cameras, and what concerns all drawing. A null target is the screen. Until a window is open,
/// nothing is drawn and what is read back is zero; cameras still cull and call their hooks. Main thread only.
class UE_SCRIPT Graphics {
public:
    UE_PROPERTY static bool HasDevice();
    /// Empty without a device.
    UE_PROPERTY static std::string DeviceName();

    /// Stretches `source` over `destination`, which becomes the active target. The two may be the same texture.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination);
    /// The same through one pass of `material`, or with -1 all that are not manual. `source`, unless it is null, is
    /// the "_MainTex". The passes' blending applies; their depth and culling settings do not.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, const Ref<Material>& material,
                     int pass = -1);
    /// Fills the target with `color`, and resets its depth.
    static void Clear(const Ref<RenderTexture>& target, const Color& color);

    /// What `Texture::ReadPixels` reads. Each frame starts with the screen.
    UE_PROPERTY static Ref<RenderTexture> ActiveTarget();
    UE_PROPERTY static void ActiveTarget(const Ref<RenderTexture>& target);
    /// What has been drawn so far. Waits for the device.
    UE_HIDDEN static Picture Read(const Ref<RenderTexture>& target);
    /// The screen, made opaque.
    UE_HIDDEN static Picture CaptureScreen();

    /// Swaps front and back faces, for mirrored views.
    UE_PROPERTY static bool InvertCulling();
    UE_PROPERTY static void InvertCulling(bool invert);
    /// Samples per pixel for cameras that clear the screen and allow it; 1 at first.
    UE_PROPERTY static int AntiAliasing();
    UE_PROPERTY static void AntiAliasing(int samples);

    /// Fires each frame when every camera has drawn, before the immediate-mode GUI: the time to blit an overlay.
    static inline Event<void()> CamerasDrawn;

    /// Clears the screen and draws the cameras. The frame loop calls it.
    UE_HIDDEN static void RenderFrame();
    /// How many frames have begun to be drawn.
    UE_HIDDEN static uint64_t FrameNumber();
    /// Since the last frame began to be drawn.
    UE_PROPERTY static int DrawCallCount();
};

} // namespace Host
