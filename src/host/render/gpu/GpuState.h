#pragma once

#include "host/math/Color.h"
#include "host/render/RenderState.h"
#include "host/render/gpu/GpuName.h"
#include "host/render/gpu/GpuTexture.h"

#include <array>
#include <optional>

namespace Host {

/// What OpenGL is known to have, for every user of it in the host, so that each sends only what differs from it and
/// nobody puts OpenGL's defaults back. A user sets what it needs through this record and assumes nothing of the rest.
/// Code that changes state without it (a library that draws by itself) calls `Forget` afterwards, and code that saves
/// and restores what it changes needs nothing. Main thread only, like the context.
class GpuState {
public:
    /// The texture units that the record follows: those of materials, bones and light maps, and the one for uploads.
    static constexpr int kUnits = GpuTexture::kScratchUnit + 1;
    static constexpr uint32_t kUnknown = ~0u;

    /// Everything is unknown afterwards: the next user sends all it needs. That includes the values in programs.
    static void Forget();
    /// How often the record was forgotten: for what programs keep of their values, which they compare.
    static uint64_t Forgotten() { return sForgotten; }
    /// Of a name that is being deleted: OpenGL drops the bindings of a deleted object, and its name may come back.
    static void Forget(GpuName::Kind kind, uint32_t name);

    /// Once a context: the vertex attributes that a mesh may lack, and no dithering.
    static void EnsureBasics();

    static void UseProgram(uint32_t name);
    static void BindVertexArray(uint32_t name);
    /// Of `GL_TEXTURE_2D`.
    static void BindTexture(int unit, uint32_t name);
    static void ActiveUnit(int unit);
    /// Both the drawing and the reading binding.
    static void BindFramebuffer(uint32_t name);
    static void BindDrawFramebuffer(uint32_t name);
    static void BindReadFramebuffer(uint32_t name);
    /// The view block's buffer, at its binding point and as the uniform buffer.
    static void BindViewBuffer(uint32_t name);
    static void Viewport(int x, int y, int width, int height);
    /// The box counts only while the test is on.
    static void Scissor(bool on, int x = 0, int y = 0, int width = 0, int height = 0);
    static void ClearColor(const Color& color);
    /// `color` as in `RenderState::colorMask`. Clears and copies are subject to these, drawing also to `Render`.
    static void WriteMasks(uint8_t color, bool depth);
    /// What `WriteMasks` last set, where that is known: for a clear amid drawing, which puts them back after it.
    struct Masks {
        uint8_t color;
        bool depth;
    };
    static std::optional<Masks> KnownMasks();
    /// Blending, culling, depth, polygon offset, stencil and the write masks of a pass.
    static void Render(const RenderState& state);
    /// Whether front faces wind anticlockwise, as in a mirrored pose.
    static void FrontFace(bool mirrored);

    /// Read by a caller that keeps its own copy while it sends many draws, and written back by it afterwards.
    struct Known {
        uint32_t program = kUnknown;
        uint32_t vertexArray = kUnknown;
        std::array<uint32_t, kUnits> textures;
        int activeUnit = -1;
        std::optional<bool> mirrored;

        Known() { textures.fill(kUnknown); }
    };
    static Known& Bindings();

private:
    static inline uint64_t sForgotten = 0;
};

} // namespace Host
