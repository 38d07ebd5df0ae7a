/*
 * Draws textured, coloured triangles through OpenGL ES 3 on top of a finished picture. The
 * constructor saves the state that it is about to change and sets up its own, and the destructor
 * restores what was saved, so all drawing happens between the two. Vertices are stored first and
 * then drawn by index, through buffers that stay bound during the pass. The program, the buffers
 * and the white texture are made by the first pass and shared by later ones.
 */
#include "host/system/OverlayPass.h"

#include "host/system/Screen.h"
#include "host/system/Window.h"

#include <GLES3/gl3.h>

namespace Host {

namespace {

// The saved switches are matched to this list by position, so `SavedState::switches` needs as many
// entries.
constexpr std::array<GLenum, 5> kSwitches = {GL_BLEND, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_CULL_FACE};

// Compiled in: the overlay shows the log, which is wanted most when content is missing.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 size;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    fragmentUv = uv;
    fragmentColor = color;
    gl_Position = vec4(position / size * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 fragmentUv;
in vec4 fragmentColor;
out vec4 result;
void main() {
    result = fragmentColor * texture(picture, fragmentUv);
})";

// Shared by all passes. A `program` of 0 means that nothing has been made yet.
struct Resources {
    GLuint program = 0;
    GLint sizeLocation = 0;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint white = 0;
} gResources;

void AttachShader(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(gResources.program, shader);
    // The shader is only marked here: it lives on for as long as it is attached to the program.
    glDeleteShader(shader);
}

void DescribeAttribute(GLuint location, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offset));
}

void CreateResources(OverlayPass& pass) {
    gResources.program = glCreateProgram();
    AttachShader(GL_VERTEX_SHADER, kVertexShader);
    AttachShader(GL_FRAGMENT_SHADER, kFragmentShader);
    glLinkProgram(gResources.program);
    gResources.sizeLocation = glGetUniformLocation(gResources.program, "size");

    GLuint indexBuffer = 0;
    glGenVertexArrays(1, &gResources.vertexArray);
    glGenBuffers(1, &gResources.vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(gResources.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gResources.vertexBuffer);
    // The vertex array records this binding, so binding the array in a later pass brings the index
    // buffer back too. It does not record `GL_ARRAY_BUFFER` as such, which is why the constructor
    // binds that one separately.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    DescribeAttribute(0, 2, GL_FLOAT, offsetof(OverlayVertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(OverlayVertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(OverlayVertex, color));

    constexpr uint8_t kWhite[] = {255, 255, 255, 255};
    gResources.white = pass.Upload(0, 1, 1, kWhite);
}

// Rounds each channel to the nearest byte: 0.5 becomes 128, and opaque red packs to 0xFF0000FF.
uint32_t Pack(const Color& color) {
    const auto byte = [](float channel) { return static_cast<uint32_t>(Math::Clamp01(channel) * 255 + 0.5f); };
    return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

} // namespace

OverlayPass::OverlayPass() : OverlayPass(Window::Framebuffer(), Screen::Width(), Screen::Height()) {}

OverlayPass::OverlayPass(uint32_t framebuffer, int width, int height) : mWidth(width), mHeight(height) {
    // Has to precede `CreateResources`, which changes bindings itself and uploads the white
    // texture to the unit that is made active here.
    SaveState();
    if (gResources.program == 0)
        CreateResources(*this);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has factors of its own so that painting over an opaque picture leaves it opaque: 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(gResources.program);
    // With 1280 x 720 the vertex shader maps pixel (0, 0) to (-1, 1), (640, 360) to (0, 0) and
    // (1280, 720) to (1, -1), which also turns y from downward to upward.
    glUniform2f(gResources.sizeLocation, static_cast<float>(width), static_cast<float>(height));
    // A sampler object left on the unit would override the filter and wrap settings made in
    // `Upload`.
    glBindSampler(0, 0);
    glBindVertexArray(gResources.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gResources.vertexBuffer);
}

void OverlayPass::SaveState() {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &mSaved.activeTexture);
    // The texture and sampler queries answer for the active unit, so unit 0, which the pass draws
    // with, is selected after the old unit is noted and before they run.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &mSaved.texture);
    glGetIntegerv(GL_SAMPLER_BINDING, &mSaved.sampler);
    glGetIntegerv(GL_CURRENT_PROGRAM, &mSaved.program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &mSaved.vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &mSaved.arrayBuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mSaved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, mSaved.viewport.data());
    glGetIntegerv(GL_SCISSOR_BOX, mSaved.scissor.data());
    glGetIntegerv(GL_BLEND_SRC_RGB, &mSaved.blendFactors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &mSaved.blendFactors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &mSaved.blendFactors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &mSaved.blendFactors[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &mSaved.blendEquations[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &mSaved.blendEquations[1]);
    glGetBooleanv(GL_COLOR_WRITEMASK, mSaved.colorMask.data());
    std::ranges::transform(kSwitches, mSaved.switches.begin(), glIsEnabled);
}

OverlayPass::~OverlayPass() {
    // The texture goes back to unit 0, where it was read, so this comes before the old unit is
    // made active again.
    glBindTexture(GL_TEXTURE_2D, mSaved.texture);
    glBindSampler(0, mSaved.sampler);
    glActiveTexture(mSaved.activeTexture);
    // A program deleted while in use lives only until another one replaces it, as the constructor
    // does, so the saved name may no longer exist.
    glUseProgram(glIsProgram(mSaved.program) ? mSaved.program : 0);
    glBindVertexArray(mSaved.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mSaved.arrayBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mSaved.framebuffer);
    std::apply(glViewport, mSaved.viewport);
    std::apply(glScissor, mSaved.scissor);
    std::apply(glBlendFuncSeparate, mSaved.blendFactors);
    std::apply(glBlendEquationSeparate, mSaved.blendEquations);
    std::apply(glColorMask, mSaved.colorMask);
    for (size_t i = 0; i < kSwitches.size(); ++i)
        (mSaved.switches[i] ? glEnable : glDisable)(kSwitches[i]);
}

uint32_t OverlayPass::Upload(uint32_t texture, int width, int height, const uint8_t* pixels) {
    if (texture == 0)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default filter expects mipmaps. None are made here, so without this line the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

void OverlayPass::DeleteTexture(uint32_t texture) {
    if (texture != 0)
        glDeleteTextures(1, &texture);
}

void OverlayPass::Fill(const Rect& rect, const Color& color, uint32_t texture) {
    const uint32_t packed = Pack(color);
    const OverlayVertex corners[] = {
        {{rect.x, rect.y}, {0, 0}, packed},
        {{rect.XMax(), rect.y}, {1, 0}, packed},
        {{rect.XMax(), rect.YMax()}, {1, 1}, packed},
        {{rect.x, rect.YMax()}, {0, 1}, packed},
    };
    constexpr uint16_t kIndices[] = {0, 1, 2, 0, 2, 3};
    // Replaces the vertices of an earlier `SetVertices`, so a caller who mixes both must set its
    // own again before drawing.
    SetVertices(corners);
    DrawTriangles(kIndices, texture, Rect(0, 0, static_cast<float>(mWidth), static_cast<float>(mHeight)));
}

void OverlayPass::SetVertices(std::span<const OverlayVertex> vertices) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
}

void OverlayPass::DrawTriangles(std::span<const uint16_t> indices, uint32_t texture, const Rect& clip) {
    // The negated form also turns away a size that is not a number.
    if (!(clip.width > 0 && clip.height > 0))
        return;
    // OpenGL counts scissor rows from the bottom. In a pass 720 high, a clip at y = 100 with
    // height 50 ends at 150 and so starts at row 720 - 150 = 570.
    glScissor(static_cast<GLint>(clip.x), mHeight - static_cast<GLint>(clip.YMax()), static_cast<GLsizei>(clip.width),
              static_cast<GLsizei>(clip.height));
    glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : gResources.white);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    // The null pointer is an offset of 0 into the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

} // namespace Host
