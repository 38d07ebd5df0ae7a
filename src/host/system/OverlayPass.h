#pragma once

#include "host/math/Color.h"
#include "host/math/Rect.h"

#include <array>
#include <span>

namespace Host {

struct OverlayVertex {
    Vector2 position;
    Vector2 uv;
    /// Red in the lowest byte.
    uint32_t color = 0;
};

/// Paints flat, alpha-blended pictures over a framebuffer, in pixels from the top left. It lives on the stack, and puts
/// the OpenGL state back as it found it, so that the renderer need not know of it. Main thread.
class OverlayPass {
public:
    /// Paints over the screen.
    OverlayPass();
    OverlayPass(uint32_t framebuffer, int width, int height);
    OverlayPass(const OverlayPass&) = delete;
    ~OverlayPass();

    /// Puts RGBA pixels into `texture`, or into a new one for 0, and answers the texture. The first row gets v = 0.
    uint32_t Upload(uint32_t texture, int width, int height, const uint8_t* pixels);
    static void DeleteTexture(uint32_t texture);

    /// Texture 0 is plain white. The texture's first row is at the top.
    void Fill(const Rect& rect, const Color& color, uint32_t texture = 0);
    void SetVertices(std::span<const OverlayVertex> vertices);
    void DrawTriangles(std::span<const uint16_t> indices, uint32_t texture, const Rect& clip);

private:
    struct SavedState {
        int program, vertexArray, arrayBuffer, activeTexture, texture, sampler, framebuffer;
        std::array<int, 4> viewport, scissor, blendFactors;
        std::array<int, 2> blendEquations;
        std::array<uint8_t, 4> colorMask;
        std::array<bool, 5> switches;
    };

    void SaveState();

    SavedState mSaved;
    int mWidth;
    int mHeight;
};

} // namespace Host
