#include "host/render/gpu/GpuBatch.h"

#include "host/render/Environment.h"
#include "host/render/Material.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"
#include "host/render/ShaderNames.h"
#include "host/render/gpu/GpuMesh.h"
#include "host/render/gpu/GpuState.h"
#include "host/system/Screen.h"
#include "host/system/Window.h"

#include <GLES3/gl3.h>

namespace Host {

namespace {

/// What all batches share. Made with the first, and kept like the context until the process ends.
struct SharedObjects {
    GpuName viewBuffer{GpuName::Kind::Buffer};
    GpuName pairedFramebuffer{GpuName::Kind::Framebuffer};
    /// In the order of `DefaultTexture`.
    std::array<Texture, 5> defaultTextures{Texture(Picture(1, 1, {255, 255, 255})), Texture(Picture(1, 1, {0, 0, 0})),
                                           Texture(Picture(1, 1, {128, 128, 128})),
                                           Texture(Picture(1, 1, {0, 0, 0, 0})),
                                           Texture(Picture(1, 1, {128, 128, 255}))};
    Ref<PropertyBlock> globals = Shader::Globals();
    int lightMapKeyword = ShaderNames::IdOf("LIGHT_MAP");
};

SharedObjects& Shared() {
    static auto* const shared = new SharedObjects;
    return *shared;
}

/// Looks a property up where a draw may find it, the strongest place first.
class Lookup {
public:
    Lookup(const ShaderValues* overrides, const Material& material)
        : mPlaces{overrides, &material, Shared().globals.Get()} {}

    template <class Value>
    Value* Find(Value* (ShaderValues::*find)(int) const, int id) const {
        for (const ShaderValues* place : mPlaces) {
            if (Value* value = place ? (place->*find)(id) : nullptr)
                return value;
        }
        return nullptr;
    }

private:
    std::array<const ShaderValues*, 3> mPlaces;
};

/// The ids of the values that two property blocks set, while they are as few as blocks usually hold.
class BlockIds {
public:
    bool Add(const ShaderValues* block) { return !block || block->AddIds(mIds, mCount); }
    bool Empty() const { return mCount == 0; }
    bool Holds(int id) const { return std::find(mIds.begin(), mIds.begin() + mCount, id) != mIds.begin() + mCount; }

private:
    std::array<int, 8> mIds;
    size_t mCount = 0;
};

RenderState ResolveState(const ShaderFile& file, const ShaderFile::Pass& pass, const Lookup& lookup) {
    const auto resolve = [&](const ShaderFile::StateValue& value) -> int {
        if (value.propertyId == 0)
            return value.constant;
        if (const Vector4* set = lookup.Find(&ShaderValues::FindVector, value.propertyId))
            return std::lround(set->x);
        const ShaderFile::Property* declared = file.FindProperty(value.propertyId);
        return declared ? std::lround(declared->value[0]) : 0;
    };
    const auto& state = pass.state;
    return {.sourceColor = resolve(state.sourceColor),
            .destinationColor = resolve(state.destinationColor),
            .sourceAlpha = resolve(state.sourceAlpha),
            .destinationAlpha = resolve(state.destinationAlpha),
            .blendOperation = resolve(state.blendOperation),
            .culling = resolve(state.culling),
            .depthTest = resolve(state.depthTest),
            .depthWrite = resolve(state.depthWrite),
            .stencilTest = resolve(state.stencilTest),
            .stencilReference = resolve(state.stencilReference),
            .stencilOperation = resolve(state.stencilOperation),
            .colorMask = state.colorMask,
            .offsetFactor = state.offsetFactor,
            .offsetUnits = state.offsetUnits};
}

Vector4 ValueOf(const GpuProgram::VectorUniform& uniform, const Lookup& lookup) {
    if (uniform.source == GpuProgram::Source::Property) {
        const Vector4* value = lookup.Find(&ShaderValues::FindVector, uniform.propertyId);
        return value ? *value : uniform.fallback;
    }
    const Texture* texture = lookup.Find(&ShaderValues::FindTexture, uniform.propertyId);
    if (!texture)
        return uniform.fallback;
    if (uniform.source == GpuProgram::Source::Bias)
        return {texture->mipBias, 0};
    const Vector2 size(texture->Width(), texture->Height());
    return {1 / size.x, 1 / size.y, size.x, size.y};
}

void Upload(GpuProgram::VectorUniform& uniform, const Vector4& value) {
    if (value.Equals(uniform.uploaded))
        return;
    uniform.uploaded = value;
    switch (uniform.type) {
    case GL_INT: glUniform1i(uniform.location, std::lround(value.x)); break;
    case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
    case GL_FLOAT_VEC2: glUniform2f(uniform.location, value.x, value.y); break;
    case GL_FLOAT_VEC3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
    default: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
    }
}

/// A draw of every pass of its material, with nothing of its own but a pose, a mesh and bones.
bool Plain(const DrawCall& call) {
    return !call.overrides && !call.lightMap && !call.projector && !call.flat && call.pass < 0;
}

/// What a plain draw that repeats the last one's setup sends to the driver: its model matrix, then now and then a
/// change of bones, facing or mesh, then the draw.
struct PlainIssue {
    enum Change : uint8_t { kBindBones = 1, kSetFacing = 2, kBindVertexArray = 4 };

    const Matrix4x4* toWorld;
    GpuMesh::Range range;
    uint8_t changes = 0;
    bool mirrored = false;
    uint32_t bones = 0;
    uint32_t vertexArray = 0;
};

/// A pose may lie across two cache lines.
void PrefetchPose(const Matrix4x4* pose) {
    __builtin_prefetch(pose);
    __builtin_prefetch(reinterpret_cast<const char*>(pose + 1) - 1);
}

/// Kept from batch to batch, so that a steady frame allocates nothing. Main thread only, as batches are.
std::vector<PlainIssue>& PlainIssues() {
    static auto* const issues = new std::vector<PlainIssue>;
    return *issues;
}

/// Apart from the loop below, which then stays short.
[[gnu::noinline]] void SendChanges(const PlainIssue& issue) {
    if (issue.changes & PlainIssue::kBindBones) {
        glActiveTexture(GL_TEXTURE0 + GpuProgram::kBonesUnit);
        glBindTexture(GL_TEXTURE_2D, issue.bones);
    }
    if (issue.changes & PlainIssue::kSetFacing)
        glFrontFace(issue.mirrored ? GL_CCW : GL_CW);
    if (issue.changes & PlainIssue::kBindVertexArray)
        glBindVertexArray(issue.vertexArray);
}

void Issue(GLint modelLocation, std::span<const PlainIssue> issues) {
    // The driver's work for each draw pushes the poses out of the processor's caches.
    constexpr size_t kPosesAhead = 4;
    for (size_t i = 0; i < issues.size(); ++i) {
        const PlainIssue& issue = issues[i];
        if (i + kPosesAhead < issues.size())
            PrefetchPose(issues[i + kPosesAhead].toWorld);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, issue.toWorld->Data());
        if (issue.changes != 0) [[unlikely]]
            SendChanges(issue);
        glDrawElements(issue.range.mode, issue.range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(issue.range.byteOffset));
    }
}

GLuint FramebufferForReading(RenderTexture* target) {
    return target ? target->Gpu().FramebufferForReading() : Window::Framebuffer();
}

GLuint FramebufferForDrawing(RenderTexture* target) {
    return target ? target->Gpu().FramebufferForDrawing() : Window::Framebuffer();
}

} // namespace

PixelArea PixelArea::Of(const RenderTexture* target) {
    return {0, 0, target ? target->Width() : Screen::Width(), target ? target->Height() : Screen::Height()};
}

GpuBatch::GpuBatch() {
    GpuName::Collect();
    GpuState::EnsureBasics();
}

void GpuBatch::SetTarget(RenderTexture* color, const PixelArea& area, RenderTexture* depth) {
    mColor = color;
    mDepth = color ? depth : nullptr;
    mArea = area;
    mSetup = {};
    mRepeatable = nullptr;
    if (mDepth) {
        const GLuint colorName = mColor->Gpu().Name();
        const GpuTexture& depthCopy = mDepth->Gpu();
        GpuState::BindFramebuffer(Shared().pairedFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorName, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        depthCopy.AttachDepth();
    } else {
        GpuState::BindFramebuffer(FramebufferForDrawing(color));
    }
    GpuState::Viewport(area.x, area.y, area.width, area.height);
    GpuState::Scissor(false);
}

void GpuBatch::SetView(const ViewUniforms& view) {
    ViewUniforms sized = view;
    const Vector2 size(mArea.width, mArea.height);
    sized.targetSize = {1 / size.x, 1 / size.y, size.x, size.y};
    // Binding it at the block's binding point binds it as the uniform buffer too, and nothing else binds one.
    GpuState::BindViewBuffer(Shared().viewBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof sized, &sized, GL_STREAM_DRAW);
}

void GpuBatch::Clear(const std::optional<Color>& color, bool depth) {
    mSetup = {};
    mRepeatable = nullptr;
    if (color)
        GpuState::ClearColor(*color);
    GpuState::WriteMasks(0xF, true);
    const bool part = mArea != PixelArea::Of(mColor);
    GpuState::Scissor(part, mArea.x, mArea.y, mArea.width, mArea.height);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    GpuState::Scissor(false);
}

void GpuBatch::Draw(const DrawCall& call) {
    if (!Plain(call) || !call.geometry.mesh) {
        DrawAll(call);
        return;
    }
    const Repeat draw{.material = &call.material,
                      .toWorld = &call.geometry.toWorld,
                      .mesh = call.geometry.mesh,
                      .bones = call.geometry.bones,
                      .subMesh = call.subMesh,
                      .mirrored = Mirrors(call.geometry.toWorld)};
    DrawPlain({&draw, 1});
}

void GpuBatch::DrawPlain(std::span<const Repeat> draws) {
    // The driver's work for each draw pushes ours out of the processor's caches. A draw that repeats the last one's
    // setup, as most of a camera's do, is worked out first with the others of its run, and the loop that sends the
    // run to the driver is short.
    std::vector<PlainIssue>& issues = PlainIssues();
    // Only grown, so that a steady frame writes no more than its draws.
    if (issues.size() < draws.size())
        issues.resize(draws.size());
    PlainIssue* const waiting = issues.data();
    size_t waitingCount = 0;
    // What the loop reads of the batch, kept here while it writes the waiting draws, and written back before anything
    // else runs: what OpenGL will have once the waiting draws are sent, and what they repeat.
    const bool invert = invertCulling;
    GpuState::Known& known = GpuState::Bindings();
    uint32_t bones = known.textures[GpuProgram::kBonesUnit];
    std::optional<bool> facing = known.mirrored;
    uint32_t vertexArray = known.vertexArray;
    bool bonesBound = false;
    const Material* repeatable = mRepeatable;
    bool repeatableSkinned = mRepeatableSkinned;
    const auto send = [&] {
        known.textures[GpuProgram::kBonesUnit] = bones;
        known.mirrored = facing;
        known.vertexArray = vertexArray;
        if (std::exchange(bonesBound, false))
            known.activeUnit = GpuProgram::kBonesUnit;
        if (waitingCount != 0)
            Issue(mProgram->modelLocation, {waiting, waitingCount});
        drawCallCount += static_cast<int>(waitingCount);
        waitingCount = 0;
    };
    // The poses lie apart, in the order of the renderers: only the loop that sends them reads them.
    const Mesh* mesh = nullptr;
    const GpuMesh* gpuMesh = nullptr;
    const Repeat* const end = draws.data() + draws.size();
    for (const Repeat* next = draws.data(); next != end;) {
        const Repeat& draw = *next++;
        if (!Repeats(draw, repeatable, repeatableSkinned)) {
            send();
            const Geometry geometry{draw.mesh, *draw.toWorld, draw.bones};
            DrawAll({.geometry = geometry, .material = *draw.material, .subMesh = draw.subMesh});
            bones = known.textures[GpuProgram::kBonesUnit];
            facing = known.mirrored;
            vertexArray = known.vertexArray;
            repeatable = mRepeatable;
            repeatableSkinned = mRepeatableSkinned;
            mesh = nullptr;
            continue;
        }
        // Nothing changes a mesh while it is drawn, but bringing its device copy up to date binds it.
        if (std::exchange(mesh, draw.mesh) != draw.mesh) {
            if (!draw.mesh->GpuIsCurrent())
                send();
            gpuMesh = &draw.mesh->Gpu();
        }
        const GpuMesh::Range* range = gpuMesh->DrawnRange(draw.subMesh);
        // Then the driver would be asked for nothing but settings that the next draw makes again where it needs them.
        if (!range)
            continue;
        PlainIssue* issue = &waiting[waitingCount++];
        issue->toWorld = draw.toWorld;
        issue->range = *range;
        issue->changes = 0;
        if (draw.bones) {
            if (const uint32_t name = draw.bones->Name(); std::exchange(bones, name) != name) {
                issue->changes |= PlainIssue::kBindBones;
                issue->bones = name;
                bonesBound = true;
            }
        }
        bool mirrored = draw.mirrored != invert;
        if (std::exchange(facing, mirrored) != mirrored) {
            issue->changes |= PlainIssue::kSetFacing;
            issue->mirrored = mirrored;
        }
        if (const uint32_t name = gpuMesh->VertexArray(); std::exchange(vertexArray, name) != name) {
            issue->changes |= PlainIssue::kBindVertexArray;
            issue->vertexArray = name;
        }
        if (draw.bones)
            continue;
        // The draws that follow of the same material, mesh and sub-mesh, without bones, as most of a run are, repeat
        // this one but for their pose and facing: the same range, vertex array and no bones.
        const GpuMesh::Range repeated = *range;
        for (; next != end && next->material == draw.material && next->mesh == draw.mesh &&
               next->subMesh == draw.subMesh && !next->bones;
             ++next) {
            issue = &waiting[waitingCount++];
            issue->toWorld = next->toWorld;
            issue->range = repeated;
            issue->changes = 0;
            if (next->mirrored != invert != mirrored) {
                mirrored = !mirrored;
                issue->changes = PlainIssue::kSetFacing;
                issue->mirrored = mirrored;
            }
        }
        facing = mirrored;
    }
    send();
}

/// Whether a plain draw needs no more than its own matrix, bones and mesh after the last draw, where that left
/// `repeatable` as `mRepeatable`: that was a plain one of a material that draws as this one does, and of its one pass,
/// with a program that takes nothing else of an object; and both have bones or neither has.
bool GpuBatch::Repeats(const Repeat& draw, const Material* repeatable, bool repeatableSkinned) {
    return repeatable && (draw.bones != nullptr) == repeatableSkinned &&
           (draw.material == repeatable || draw.material->DrawsLike(*repeatable));
}

[[gnu::noinline]] void GpuBatch::DrawAll(const DrawCall& call) {
    mRepeatable = nullptr;
    const Shader* shader = call.material.CurrentShader().Get();
    if (!shader || !call.geometry.mesh)
        return;
    const std::vector<ShaderFile::Pass>& passes = shader->File().passes;
    int drawn = 0;
    for (int pass = 0; pass < std::ssize(passes); ++pass) {
        if (call.pass < 0 ? !passes[pass].manual : pass == call.pass) {
            DrawPass(call, pass);
            ++drawn;
        }
    }
    if (drawn == 1 && mProgram && mProgram->inverseModelLocation < 0 && Plain(call)) {
        mRepeatable = &call.material;
        mRepeatableSkinned = call.geometry.bones != nullptr;
    }
}

bool GpuBatch::Setup::DrawsLike(const Setup& other) const {
    const bool sameMaterial =
        material == other.material || (material && other.material && material->DrawsLike(*other.material));
    return sameMaterial && pass == other.pass && skinned == other.skinned && lightMapped == other.lightMapped &&
           flat == other.flat;
}

void GpuBatch::DrawPass(const DrawCall& call, int pass) {
    Texture* lightMap = call.lightMap;
    const Setup setup{&call.material,      call.overrides, pass, call.geometry.bones != nullptr,
                      lightMap != nullptr, call.flat};
    if (!setup.DrawsLike(mSetup))
        Apply(setup);
    else if (setup.overrides != mSetup.overrides)
        ApplyOverrides(setup);
    if (!mProgram)
        return;
    ApplyObject(call, lightMap);

    const GpuMesh& mesh = call.geometry.mesh->Gpu();
    GpuState::BindVertexArray(mesh.VertexArray());
    drawCallCount += mesh.Draw(call.subMesh);
}

void GpuBatch::Apply(const Setup& setup) {
    const Setup before = std::exchange(mSetup, setup);
    if (!mProgram || !SharesProgram(before, setup)) {
        const Shader& shader = *setup.material->CurrentShader();
        const ShaderFile& file = shader.File();
        uint32_t keywords = shader.KeywordMask(setup.material->KeywordIds());
        for (size_t i = 0; setup.lightMapped && i < file.keywords.size(); ++i) {
            if (file.keywords[i] == Shared().lightMapKeyword)
                keywords |= 1u << i;
        }
        mProgram = shader.Program(setup.pass, keywords, setup.skinned);
        if (!mProgram)
            return;
        GpuState::UseProgram(mProgram->Name());
    }

    GpuState::Render(StateOf(setup));
    ApplyProperties(setup, [](int) { return true; });
}

/// After a draw that differed only in its property block, as draws of one material often do where some renderers
/// have blocks and others not: the program stays, and only what one of the two blocks sets can differ.
void GpuBatch::ApplyOverrides(const Setup& setup) {
    const ShaderValues* before = mSetup.overrides;
    const ShaderValues* after = setup.overrides;
    BlockIds changed;
    if (!changed.Add(before) || !changed.Add(after)) {
        Apply(setup);
        return;
    }
    mSetup = setup;
    if (!mProgram || changed.Empty() || (before && after && before->SameValues(*after)))
        return;
    const RenderStateOf<ShaderFile::StateValue>& state =
        setup.material->CurrentShader()->File().passes[setup.pass].state;
    const auto reads = [&changed](const ShaderFile::StateValue& value) {
        return value.propertyId != 0 && changed.Holds(value.propertyId);
    };
    const bool stateChanged = reads(state.sourceColor) || reads(state.destinationColor) || reads(state.sourceAlpha) ||
                              reads(state.destinationAlpha) || reads(state.blendOperation) || reads(state.culling) ||
                              reads(state.depthTest) || reads(state.depthWrite) || reads(state.stencilTest) ||
                              reads(state.stencilReference) || reads(state.stencilOperation);
    if (stateChanged)
        GpuState::Render(StateOf(setup));
    ApplyProperties(setup, [&changed](int id) { return changed.Holds(id); });
}

/// Materials of one shader and keywords, such as copies of one skin that differ in a colour, take one program for a
/// pass. Nothing else that it depends on changes during a batch.
bool GpuBatch::SharesProgram(const Setup& before, const Setup& after) {
    return before.material && before.pass == after.pass && before.skinned == after.skinned &&
           before.lightMapped == after.lightMapped &&
           before.material->CurrentShader() == after.material->CurrentShader() &&
           before.material->KeywordIds() == after.material->KeywordIds();
}

RenderState GpuBatch::StateOf(const Setup& setup) const {
    const ShaderFile& file = setup.material->CurrentShader()->File();
    RenderState state = ResolveState(file, file.passes[setup.pass], Lookup(setup.overrides, *setup.material));
    if (setup.flat) {
        state.culling = static_cast<int>(FaceCulling::Off);
        state.depthTest = static_cast<int>(Comparison::Off);
        state.depthWrite = 0;
    }
    return state;
}

template <class Wanted>
void GpuBatch::ApplyProperties(const Setup& setup, const Wanted& wanted) {
    const Lookup lookup(setup.overrides, *setup.material);
    for (GpuProgram::VectorUniform& uniform : mProgram->vectors) {
        if (wanted(uniform.propertyId))
            Upload(uniform, ValueOf(uniform, lookup));
    }
    for (const GpuProgram::MatrixUniform& uniform : mProgram->matrices) {
        if (!wanted(uniform.propertyId))
            continue;
        const Matrix4x4* matrix = lookup.Find(&ShaderValues::FindMatrix, uniform.propertyId);
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, (matrix ? *matrix : Matrix4x4()).Data());
    }
    for (const GpuProgram::TextureUniform& uniform : mProgram->textures) {
        if (!wanted(uniform.propertyId))
            continue;
        Texture* texture = lookup.Find(&ShaderValues::FindTexture, uniform.propertyId);
        // Sampling the texture that is being drawn into is undefined.
        const bool usable = texture && texture != mColor && texture != mDepth;
        BindTexture(uniform.unit, usable ? *texture : Shared().defaultTextures[static_cast<int>(uniform.fallback)]);
    }
}

void GpuBatch::ApplyObject(const DrawCall& call, Texture* lightMap) {
    const Matrix4x4& toWorld = call.geometry.toWorld;
    glUniformMatrix4fv(mProgram->modelLocation, 1, GL_FALSE, toWorld.Data());
    if (mProgram->inverseModelLocation >= 0)
        glUniformMatrix4fv(mProgram->inverseModelLocation, 1, GL_FALSE, toWorld.Inverse().Data());
    if (call.projector)
        glUniformMatrix4fv(mProgram->projectorLocation, 1, GL_FALSE, call.projector->Data());
    if (call.geometry.bones)
        BindTextureName(GpuProgram::kBonesUnit, call.geometry.bones->Name());
    if (lightMap) {
        BindTexture(GpuProgram::kLightMapUnit, *lightMap);
        glUniform4fv(mProgram->lightMapTilingLocation, 1, &call.lightMapScaleOffset.x);
    }
    const bool mirrored = Mirrors(toWorld) != invertCulling;
    GpuState::FrontFace(mirrored);
}

void GpuBatch::BindTexture(int unit, Texture& texture) {
    GpuTexture& copy = texture.Gpu();
    copy.Resolve();
    BindTextureName(unit, copy.Name());
}

void GpuBatch::BindTextureName(int unit, uint32_t name) {
    GpuState::BindTexture(unit, name);
}

void GpuBatch::Copy(RenderTexture* source, const PixelArea& from, RenderTexture* destination, const PixelArea& to) {
    GpuState::BindReadFramebuffer(FramebufferForReading(source));
    GpuState::BindDrawFramebuffer(FramebufferForDrawing(destination));
    // Copies are subject to the scissor test, though not to the write masks.
    GpuState::Scissor(false);
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Picture GpuBatch::Read(RenderTexture* source) {
    const PixelArea area = PixelArea::Of(source);
    Picture picture(area.width, area.height);
    GpuState::BindReadFramebuffer(FramebufferForReading(source));
    glReadPixels(0, 0, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

bool GpuBatch::Mirrors(const Matrix4x4& m) {
    return Vector3::Dot(Vector3::Cross({m.m00, m.m10, m.m20}, {m.m01, m.m11, m.m21}), {m.m02, m.m12, m.m22}) < 0;
}

Texture* GpuBatch::LightMapOf(const Renderer* renderer) {
    const List<Ref<Texture>>& lightMaps = Environment::current.lightMaps;
    return renderer && lightMaps.HasIndex(renderer->lightMapIndex) ? lightMaps[renderer->lightMapIndex].Get() : nullptr;
}

bool GpuBatch::CanDrawHalfFloats() {
    static const bool can = [] {
        const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions.find("GL_EXT_color_buffer_float") != std::string_view::npos ||
               extensions.find("GL_EXT_color_buffer_half_float") != std::string_view::npos;
    }();
    return can;
}

std::string GpuBatch::DeviceName() {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

} // namespace Host
