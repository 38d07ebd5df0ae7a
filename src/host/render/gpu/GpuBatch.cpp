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

#include <cstring>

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
    if (uniform.known && value.Equals(uniform.uploaded))
        return;
    uniform.uploaded = value;
    uniform.known = true;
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

/// A pose may lie across two cache lines.
void PrefetchPose(const Matrix4x4* pose) {
    __builtin_prefetch(pose);
    __builtin_prefetch(reinterpret_cast<const char*>(pose + 1) - 1);
}

/// What each draw of a run that repeats the draw before it sends alike.
struct RepeatedDraw {
    GLint model;
    GLenum mode;
    GLsizei count;
    const void* offset;
};

/// Sends the draws from `next` on while they repeat the last one, each with its own pose and facing, and returns the
/// first that does not. `mirrored` is the device's facing, which each draw's is its record's turned by `invert`, and
/// is left as the device has it. The driver's code for one draw nearly fills the processor's cache of instructions,
/// so that whatever runs between two of its calls is fetched again each time: this loop has a function of its own
/// that starts on a cache line and keeps to two lines, where inside its caller it lay across three.
[[gnu::noinline, gnu::aligned(64)]] const GpuBatch::Repeat* SendRepeats(const GpuBatch::Repeat* next,
                                                                        const GpuBatch::Repeat* const end,
                                                                        const RepeatedDraw draw, const bool invert,
                                                                        bool& mirrored) {
    // The poses lie apart, in the order of the renderers, and the driver's work pushes them out.
    constexpr ptrdiff_t kPosesAhead = 4;
    bool facing = mirrored;
    for (; next != end && next->repeatsLast; ++next) {
        if (end - next > kPosesAhead)
            PrefetchPose(next[kPosesAhead].toWorld);
        if (next->mirrored != invert != facing) [[unlikely]] {
            facing = !facing;
            glFrontFace(facing ? GL_CCW : GL_CW);
        }
        glUniformMatrix4fv(draw.model, 1, GL_FALSE, next->toWorld->Data());
        glDrawElements(draw.mode, draw.count, GL_UNSIGNED_INT, draw.offset);
    }
    mirrored = facing;
    return next;
}

void Upload(GpuProgram::MatrixUniform& uniform, const Matrix4x4& value) {
    if (uniform.known && std::memcmp(&value, &uniform.uploaded, sizeof value) == 0)
        return;
    uniform.uploaded = value;
    uniform.known = true;
    glUniformMatrix4fv(uniform.location, 1, GL_FALSE, value.Data());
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

namespace {

std::optional<Color> owedScreenClear;

} // namespace

void GpuBatch::OweScreenClear(const Color& color) {
    owedScreenClear = color;
}

void GpuBatch::PayScreenClear() {
    if (!owedScreenClear)
        return;
    const Color color = *std::exchange(owedScreenClear, std::nullopt);
    // The window may have gone since the clear was owed.
    if (!Window::IsOpen())
        return;
    GpuBatch batch;
    batch.SetTarget(nullptr, PixelArea::Of(nullptr));
    batch.Clear(color, true);
}

void GpuBatch::SetTargetAndClear(RenderTexture* color, const PixelArea& area, RenderTexture* depth,
                                 const std::optional<Color>& clearColor, bool clearDepth) {
    // A clear of all that the screen holds covers all that the owed one would have left.
    if (!color && clearColor && clearDepth && area == PixelArea::Of(nullptr))
        owedScreenClear.reset();
    SetTarget(color, area, depth);
    Clear(clearColor, clearDepth);
}

void GpuBatch::PayScreenClearFirst() {
    if (!owedScreenClear)
        return;
    PayScreenClear();
    // The clear has set its own masks.
    mSetup = {};
    mRepeatable = nullptr;
}

void GpuBatch::SetTarget(RenderTexture* color, const PixelArea& area, RenderTexture* depth) {
    if (!color)
        PayScreenClearFirst();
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
                      .mirrored = Mirrors(call.geometry.toWorld),
                      .repeatsLast = false};
    DrawPlain({&draw, 1});
}

void GpuBatch::DrawPlain(std::span<const Repeat> draws) {
    // The driver's work for each draw pushes ours out of the processor's caches, so between two of its calls only a
    // short loop runs: that of the draws that repeat the last one's material, mesh and sub-mesh without bones, as most
    // of a camera's do, which need their pose, now and then their facing, and the draw. They are sent from the
    // caller's records as they stand.
    const bool invert = invertCulling;
    const Repeat* const end = draws.data() + draws.size();
    for (const Repeat* next = draws.data(); next != end;) {
        const Repeat& draw = *next++;
        if (!Repeats(draw, mRepeatable, mRepeatableSkinned)) {
            const Geometry geometry{draw.mesh, *draw.toWorld, draw.bones};
            DrawAll({.geometry = geometry, .material = *draw.material, .subMesh = draw.subMesh});
            continue;
        }
        // Bringing the mesh's device copy up to date binds it, through the record.
        const GpuMesh& mesh = draw.mesh->Gpu();
        const GpuMesh::Range* range = mesh.DrawnRange(draw.subMesh);
        // Then the driver would be asked for nothing but settings that the next draw makes again where it needs them.
        if (!range)
            continue;
        if (draw.bones)
            BindTextureName(GpuProgram::kBonesUnit, draw.bones->Name());
        bool mirrored = draw.mirrored != invert;
        GpuState::FrontFace(mirrored);
        GpuState::BindVertexArray(mesh.VertexArray());
        const RepeatedDraw repeated{mProgram->modelLocation, range->mode, range->count,
                                    reinterpret_cast<const void*>(range->byteOffset)};
        glUniformMatrix4fv(repeated.model, 1, GL_FALSE, draw.toWorld->Data());
        glDrawElements(repeated.mode, repeated.count, GL_UNSIGNED_INT, repeated.offset);
        ++drawCallCount;
        if (draw.bones)
            continue;
        const Repeat* const first = next;
        next = SendRepeats(next, end, repeated, invert, mirrored);
        GpuState::Bindings().mirrored = mirrored;
        drawCallCount += static_cast<int>(next - first);
    }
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
        mProgram->FollowRecord();
        GpuState::UseProgram(mProgram->Name());
    }

    const KeptSetup* kept = setup.overrides ? nullptr : Kept(setup);
    GpuState::Render(kept ? Flattened(kept->state, setup.flat) : StateOf(setup));
    ApplyProperties(
        setup, [](int) { return true; }, kept);
}

/// What the material keeps for the program, brought up to date where something that it comes from has changed; null
/// where the program has more vectors than are kept.
const KeptSetup* GpuBatch::Kept(const Setup& setup) const {
    if (mProgram->vectors.size() > KeptSetup::kVectors)
        return nullptr;
    const Material& material = *setup.material;
    std::array<KeptSetup, 2>& kept = material.KeptSetups();
    const uint64_t program = mProgram->Serial();
    const uint64_t materialStamp = material.Stamp();
    const uint64_t globalsStamp = Shared().globals->Stamp();
    for (const KeptSetup& entry : kept) {
        if (entry.program == program && entry.materialStamp == materialStamp && entry.globalsStamp == globalsStamp)
            return &entry;
    }
    kept[1] = kept[0];
    KeptSetup& entry = kept[0];
    const Lookup lookup(nullptr, material);
    const ShaderFile& file = material.CurrentShader()->File();
    entry.state = ResolveState(file, file.passes[setup.pass], lookup);
    for (size_t i = 0; i < mProgram->vectors.size(); ++i) {
        const GpuProgram::VectorUniform& uniform = mProgram->vectors[i];
        entry.vectors[i] = uniform.source == GpuProgram::Source::Property ? ValueOf(uniform, lookup) : Vector4();
    }
    entry.program = program;
    entry.materialStamp = materialStamp;
    entry.globalsStamp = globalsStamp;
    return &entry;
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
    const RenderState state = ResolveState(file, file.passes[setup.pass], Lookup(setup.overrides, *setup.material));
    return Flattened(state, setup.flat);
}

RenderState GpuBatch::Flattened(RenderState state, bool flat) {
    if (flat) {
        state.culling = static_cast<int>(FaceCulling::Off);
        state.depthTest = static_cast<int>(Comparison::Off);
        state.depthWrite = 0;
    }
    return state;
}

template <class Wanted>
void GpuBatch::ApplyProperties(const Setup& setup, const Wanted& wanted, const KeptSetup* kept) {
    const Lookup lookup(setup.overrides, *setup.material);
    for (size_t i = 0; i < mProgram->vectors.size(); ++i) {
        GpuProgram::VectorUniform& uniform = mProgram->vectors[i];
        if (!wanted(uniform.propertyId))
            continue;
        const bool keptValue = kept && uniform.source == GpuProgram::Source::Property;
        Upload(uniform, keptValue ? kept->vectors[i] : ValueOf(uniform, lookup));
    }
    for (GpuProgram::MatrixUniform& uniform : mProgram->matrices) {
        if (!wanted(uniform.propertyId))
            continue;
        const Matrix4x4* matrix = lookup.Find(&ShaderValues::FindMatrix, uniform.propertyId);
        Upload(uniform, matrix ? *matrix : Matrix4x4());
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
    if (!source || !destination)
        PayScreenClearFirst();
    GpuState::BindReadFramebuffer(FramebufferForReading(source));
    GpuState::BindDrawFramebuffer(FramebufferForDrawing(destination));
    // Copies are subject to the scissor test, though not to the write masks.
    GpuState::Scissor(false);
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Picture GpuBatch::Read(RenderTexture* source) {
    if (!source)
        PayScreenClearFirst();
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
