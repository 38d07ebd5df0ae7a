/*
 * Remembers what OpenGL was last told and sends only what differs. Bindings and settings sit in
 * one static record, where each setter compares, stores and then calls OpenGL. Render does this
 * for a whole RenderState and also keeps that state, so that drawing with an equal one costs a
 * single comparison. The record holds only while every change goes through these functions or is
 * undone; after other changes, Forget makes all of it unknown.
 */
#include "host/render/gpu/GpuState.h"

#include "host/render/gpu/GpuMesh.h"
#include "host/render/gpu/GpuProgram.h"

#include <GLES3/gl3.h>

namespace Host {

namespace {

// Each table is in the order of its enumeration in RenderState.h.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
constexpr GLenum kBlendOperations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
constexpr GLenum kCullings[] = {GL_BACK, GL_FRONT, GL_BACK};
constexpr GLenum kComparisons[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};

/// A material may hold any number.
template <size_t Size>
GLenum Pick(const GLenum (&table)[Size], int index) {
    // Out of range numbers go to the nearest end: in the table of eleven blend factors, 40 picks
    // the last and -3 the first.
    return table[std::clamp<int>(index, 0, Size - 1)];
}

/// Sends `send` where the known value differs from the wanted one, or is unknown.
template <class Value, class Send>
void Change(std::optional<Value>& known, const Value& wanted, const Send& send) {
    // An empty optional equals no value, so an unknown setting is always sent.
    if (known == wanted)
        return;
    known = wanted;
    send();
}

void Switch(std::optional<bool>& known, GLenum capability, bool on) {
    Change(known, on, [&] { (on ? glEnable : glDisable)(capability); });
}

/// The rest of what is known, which only this file reads.
struct Settings {
    bool basics = false;
    // For names kUnknown plays the part that an empty optional plays for the other settings.
    uint32_t drawFramebuffer = GpuState::kUnknown;
    uint32_t readFramebuffer = GpuState::kUnknown;
    uint32_t viewBuffer = GpuState::kUnknown;
    std::optional<std::array<int, 4>> viewport;
    std::optional<bool> scissorTest;
    std::optional<std::array<int, 4>> scissor;
    std::optional<Color> clearColor;

    std::optional<bool> blend;
    // The four factors in the order of glBlendFuncSeparate, then the operation.
    std::optional<std::array<GLenum, 5>> blendFunctions;
    std::optional<uint8_t> colorMask;
    std::optional<bool> cullFace;
    std::optional<GLenum> culledFace;
    std::optional<bool> depthTest;
    std::optional<GLenum> depthFunction;
    std::optional<bool> depthMask;
    std::optional<bool> polygonOffset;
    std::optional<std::pair<float, float>> offset;
    std::optional<bool> stencilTest;
    std::optional<std::pair<GLenum, int>> stencilFunction;
    std::optional<GLenum> stencilOperation;
    /// What the settings above stand for where the last change to them was `Render`'s.
    std::optional<RenderState> rendered;
};

// Kept together so that Forget can reset everything with one assignment.
struct Record {
    GpuState::Known bindings;
    Settings settings;
};

Record& TheRecord() {
    static Record record;
    return record;
}

Settings& Known() {
    return TheRecord().settings;
}

// Blending counts as on as soon as one of the five values differs from a default RenderState.
bool Blends(const RenderState& state) {
    const RenderState plain;
    return state.sourceColor != plain.sourceColor || state.destinationColor != plain.destinationColor ||
           state.sourceAlpha != plain.sourceAlpha || state.destinationAlpha != plain.destinationAlpha ||
           state.blendOperation != plain.blendOperation;
}

void ForgetName(uint32_t& known, uint32_t name) {
    if (known == name)
        known = GpuState::kUnknown;
}

} // namespace

GpuState::Known& GpuState::Bindings() {
    return TheRecord().bindings;
}

void GpuState::Forget() {
    TheRecord() = {};
    // Programs compare this count in FollowRecord, and then also distrust the uniform values they
    // remember.
    ++sForgotten;
}

void GpuState::Forget(GpuName::Kind kind, uint32_t name) {
    Known& bindings = Bindings();
    // Qualified because inside GpuState the plain name Known means the type of the bindings.
    Settings& settings = ::Host::Known();
    switch (kind) {
    case GpuName::Kind::Texture:
        for (uint32_t& texture : bindings.textures)
            ForgetName(texture, name);
        break;
    case GpuName::Kind::Buffer: ForgetName(settings.viewBuffer, name); break;
    case GpuName::Kind::VertexArray: ForgetName(bindings.vertexArray, name); break;
    // The same framebuffer may be bound for drawing and for reading, so both are checked.
    case GpuName::Kind::Framebuffer:
        ForgetName(settings.drawFramebuffer, name);
        ForgetName(settings.readFramebuffer, name);
        break;
    case GpuName::Kind::Program: ForgetName(bindings.program, name); break;
    case GpuName::Kind::Renderbuffer: break;
    }
}

void GpuState::EnsureBasics() {
    // The flag is false again after Forget, so the basics are then set anew.
    if (std::exchange(::Host::Known().basics, true))
        return;
    GpuMesh::SetAttributeDefaults();
    glDisable(GL_DITHER);
}

void GpuState::UseProgram(uint32_t name) {
    if (std::exchange(Bindings().program, name) != name)
        glUseProgram(name);
}

void GpuState::BindVertexArray(uint32_t name) {
    if (std::exchange(Bindings().vertexArray, name) != name)
        glBindVertexArray(name);
}

void GpuState::ActiveUnit(int unit) {
    if (std::exchange(Bindings().activeUnit, unit) != unit)
        glActiveTexture(GL_TEXTURE0 + unit);
}

void GpuState::BindTexture(int unit, uint32_t name) {
    // On a match the active unit stays as it was. Code that goes on to change the texture has to
    // call ActiveUnit itself.
    if (std::exchange(Bindings().textures[unit], name) == name)
        return;
    ActiveUnit(unit);
    glBindTexture(GL_TEXTURE_2D, name);
}

void GpuState::BindFramebuffer(uint32_t name) {
    Settings& known = ::Host::Known();
    if (known.drawFramebuffer == name && known.readFramebuffer == name)
        return;
    known.drawFramebuffer = known.readFramebuffer = name;
    // GL_FRAMEBUFFER binds for drawing and reading at once, which is why both records must match
    // to skip it.
    glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void GpuState::BindDrawFramebuffer(uint32_t name) {
    if (std::exchange(::Host::Known().drawFramebuffer, name) != name)
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
}

void GpuState::BindReadFramebuffer(uint32_t name) {
    if (std::exchange(::Host::Known().readFramebuffer, name) != name)
        glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
}

void GpuState::BindViewBuffer(uint32_t name) {
    if (std::exchange(::Host::Known().viewBuffer, name) != name)
        glBindBufferBase(GL_UNIFORM_BUFFER, GpuProgram::kViewBlockBinding, name);
}

void GpuState::Viewport(int x, int y, int width, int height) {
    Change(::Host::Known().viewport, {x, y, width, height}, [&] { glViewport(x, y, width, height); });
}

void GpuState::Scissor(bool on, int x, int y, int width, int height) {
    Settings& known = ::Host::Known();
    Switch(known.scissorTest, GL_SCISSOR_TEST, on);
    // While the test is off the box has no effect, so the recorded one is left alone and may still
    // match when the test comes back on.
    if (on)
        Change(known.scissor, {x, y, width, height}, [&] { glScissor(x, y, width, height); });
}

void GpuState::ClearColor(const Color& color) {
    Change(::Host::Known().clearColor, color, [&] { glClearColor(color.r, color.g, color.b, color.a); });
}

namespace {

void SetMasks(Settings& known, uint8_t color, bool depth) {
    // Bits 0 to 3 are red, green, blue and alpha: a mask of 7 writes the colours and leaves alpha
    // as it is.
    Change(known.colorMask, color, [&] { glColorMask(color & 1, color >> 1 & 1, color >> 2 & 1, color >> 3 & 1); });
    Change(known.depthMask, depth, [&] { glDepthMask(depth); });
}

} // namespace

void GpuState::WriteMasks(uint8_t color, bool depth) {
    Settings& known = ::Host::Known();
    // If the masks now differ from those of the last rendered state, that state no longer
    // describes OpenGL. Keeping it would let Render return early for an equal state and draw with
    // the wrong masks. Masks that agree leave the shortcut intact.
    if (known.rendered && (known.rendered->colorMask != color || (known.rendered->depthWrite != 0) != depth))
        known.rendered.reset();
    SetMasks(known, color, depth);
}

std::optional<GpuState::Masks> GpuState::KnownMasks() {
    const Settings& known = ::Host::Known();
    // Both masks must be known; after Forget there is no answer until they have been set again.
    if (!known.colorMask || !known.depthMask)
        return std::nullopt;
    return Masks{*known.colorMask, *known.depthMask};
}

void GpuState::Render(const RenderState& state) {
    Settings& known = ::Host::Known();
    // As most materials of a view are.
    if (known.rendered == state)
        return;
    known.rendered = state;
    Switch(known.blend, GL_BLEND, Blends(state));
    // Sent even while blending is off, so the record of the functions stays true either way.
    const std::array<GLenum, 5> blending{
        Pick(kBlendFactors, state.sourceColor), Pick(kBlendFactors, state.destinationColor),
        Pick(kBlendFactors, state.sourceAlpha), Pick(kBlendFactors, state.destinationAlpha),
        Pick(kBlendOperations, state.blendOperation)};
    Change(known.blendFunctions, blending, [&] {
        glBlendFuncSeparate(blending[0], blending[1], blending[2], blending[3]);
        glBlendEquation(blending[4]);
    });

    Switch(known.cullFace, GL_CULL_FACE, state.culling != static_cast<int>(FaceCulling::Off));
    // The table needs an entry for Off as well, but the face it names has no effect while culling
    // is disabled.
    const GLenum culled = Pick(kCullings, state.culling);
    Change(known.culledFace, culled, [&] { glCullFace(culled); });

    // Without the test OpenGL would not write depth either.
    Switch(known.depthTest, GL_DEPTH_TEST,
           state.depthTest != static_cast<int>(Comparison::Off) || state.depthWrite != 0);
    // Where the test is on only so that depth gets written, Off maps to GL_ALWAYS and every
    // fragment passes.
    const GLenum depthFunction = Pick(kComparisons, state.depthTest);
    Change(known.depthFunction, depthFunction, [&] { glDepthFunc(depthFunction); });
    SetMasks(known, state.colorMask, state.depthWrite != 0);

    // Either number alone is enough to turn the offset on.
    Switch(known.polygonOffset, GL_POLYGON_OFFSET_FILL, state.offsetFactor != 0 || state.offsetUnits != 0);
    const std::pair offset(state.offsetFactor, state.offsetUnits);
    Change(known.offset, offset, [&] { glPolygonOffset(offset.first, offset.second); });

    Switch(known.stencilTest, GL_STENCIL_TEST, state.stencilTest != static_cast<int>(Comparison::Off));
    const std::pair stencil(Pick(kComparisons, state.stencilTest), state.stencilReference);
    // The reference goes out as the material has it; OpenGL itself clamps it to what the stencil
    // buffer can hold.
    Change(known.stencilFunction, stencil, [&] { glStencilFunc(stencil.first, stencil.second, 0xFF); });
    const GLenum stencilOperation = Pick(kStencilOperations, state.stencilOperation);
    // The operation applies only where both the stencil and the depth test pass; a fragment that
    // fails either leaves the stencil unchanged.
    Change(known.stencilOperation, stencilOperation, [&] { glStencilOp(GL_KEEP, GL_KEEP, stencilOperation); });
}

// Front faces are normally clockwise. A mirroring pose, such as a scale of -1 along x, reverses
// the winding on screen, so counter-clockwise has to count as front for culling to remove the same
// faces.
void GpuState::FrontFace(bool mirrored) {
    if (std::exchange(Bindings().mirrored, mirrored) != mirrored)
        glFrontFace(mirrored ? GL_CCW : GL_CW);
}

} // namespace Host
