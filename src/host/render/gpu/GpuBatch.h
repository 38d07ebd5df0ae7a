#pragma once

#include "host/render/Picture.h"
#include "host/render/Renderer.h"
#include "host/render/gpu/GpuProgram.h"
#include "host/render/gpu/GpuTexture.h"
#include "host/render/gpu/ViewUniforms.h"

#include <span>

namespace Host {

class RenderTexture;
class ShaderValues;
struct KeptSetup;

struct PixelArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    /// All of a target; null is the screen.
    static PixelArea Of(const RenderTexture* target);
    bool operator==(const PixelArea&) const = default;
};

struct DrawCall {
    const Geometry& geometry;
    const Material& material;
    int subMesh = 0;
    /// -1 is every pass that is not manual.
    int pass = -1;
    const ShaderValues* overrides = nullptr;
    /// From the renderer, see `GpuBatch::LightMapOf`.
    Texture* lightMap = nullptr;
    Vector4 lightMapScaleOffset;
    const Matrix4x4* projector = nullptr;
    /// Turns off depth and culling, whatever the pass says.
    bool flat = false;
};

/// A run of drawing during which nobody else uses OpenGL and no material changes, so that it can skip the settings
/// that are already made. Lives on the stack, one at a time, and only while there is a device. It sets OpenGL's state
/// through `GpuState`, and leaves it as its last draw had it.
class GpuBatch {
public:
    GpuBatch();
    GpuBatch(const GpuBatch&) = delete;

    /// A null `color` is the screen. `depth`, when given, stands in for the colour texture's own depth buffer.
    void SetTarget(RenderTexture* color, const PixelArea& area, RenderTexture* depth = nullptr);
    /// `SetTarget`, then `Clear`.
    void SetTargetAndClear(RenderTexture* color, const PixelArea& area, RenderTexture* depth,
                           const std::optional<Color>& clearColor, bool clearDepth);
    /// After `SetTarget`.
    void SetView(const ViewUniforms& view);
    /// Clearing depth clears the stencil too.
    void Clear(const std::optional<Color>& color, bool depth);
    void Draw(const DrawCall& call);

    /// A plain draw: of every pass of a material, with nothing of its own but a pose, a mesh and bones.
    struct Repeat {
        const Material* material;
        const Matrix4x4* toWorld;
        Mesh* mesh;
        GpuBones* bones;
        int subMesh;
        /// `Mirrors(*toWorld)`, which the caller may know without reading the pose.
        bool mirrored;
        /// Whether the record before it has the same material, mesh and sub-mesh, and neither has bones. Worked out
        /// by a caller that keeps its records from frame to frame.
        bool repeatsLast;
    };
    /// The same as a `Draw` of each, one after another. The meshes must not be null.
    void DrawPlain(std::span<const Repeat> draws);

    /// Copies pixels between targets, of which null is the screen. The destination must have one sample per pixel.
    void Copy(RenderTexture* source, const PixelArea& from, RenderTexture* destination, const PixelArea& to);
    /// The target must have a format of whole numbers.
    Picture Read(RenderTexture* source);

    /// The light map of the current environment that a renderer names, or null.
    static Texture* LightMapOf(const Renderer* renderer);
    /// Whether a pose turns front faces into back faces.
    static bool Mirrors(const Matrix4x4& toWorld);

    /// The screen is to be cleared to `color`, its depth and stencil with it, before anything else uses it: the first
    /// batch that draws to it, copies to or from it or reads it does that first, unless it starts with a clear of all
    /// of the screen's colour, depth and stencil, which leaves nothing of the owed clear to show.
    static void OweScreenClear(const Color& color);
    /// Clears the screen now where a clear is owed.
    static void PayScreenClear();

    static bool CanDrawHalfFloats();
    static std::string DeviceName();

    static inline int drawCallCount = 0;
    static inline bool invertCulling = false;

private:
    /// Everything that decides the program, the state and the property values of a draw.
    struct Setup {
        const Material* material = nullptr;
        const ShaderValues* overrides = nullptr;
        int pass = 0;
        bool skinned = false;
        bool lightMapped = false;
        bool flat = false;

        /// Everything but the property block, with materials that draw alike counting as one: the same program and
        /// state, and the same values where no block sets them.
        bool DrawsLike(const Setup& other) const;
        bool operator==(const Setup& other) const { return overrides == other.overrides && DrawsLike(other); }
    };

    /// Where the screen's clear is owed, before this batch uses the screen.
    void PayScreenClearFirst();
    void DrawAll(const DrawCall& call);
    static bool Repeats(const Repeat& draw, const Material* repeatable, bool repeatableSkinned);
    void DrawPass(const DrawCall& call, int pass);
    void Apply(const Setup& setup);
    void ApplyOverrides(const Setup& setup);
    static bool SharesProgram(const Setup& before, const Setup& after);
    RenderState StateOf(const Setup& setup) const;
    static RenderState Flattened(RenderState state, bool flat);
    const KeptSetup* Kept(const Setup& setup) const;
    /// Of the program's properties, those whose id `wanted` answers true for; their vectors from `kept` where given.
    template <class Wanted>
    void ApplyProperties(const Setup& setup, const Wanted& wanted, const KeptSetup* kept = nullptr);
    void ApplyObject(const DrawCall& call, Texture* lightMap);
    void BindTexture(int unit, Texture& texture);
    void BindTextureName(int unit, uint32_t name);

    RenderTexture* mColor = nullptr;
    RenderTexture* mDepth = nullptr;
    PixelArea mArea;
    Setup mSetup;
    /// The program for `mSetup`; null when it does not compile.
    GpuProgram* mProgram = nullptr;
    /// Set where the last draw was a plain one of this material's one pass, with a program that takes nothing of an
    /// object but its model matrix and bones, so that another plain draw like it needs only those: see `Repeats`.
    const Material* mRepeatable = nullptr;
    bool mRepeatableSkinned = false;
};

} // namespace Host
