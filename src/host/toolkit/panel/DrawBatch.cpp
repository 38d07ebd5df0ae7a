/*
 * Draws a run of widgets that share one draw key as a single mesh with a single material. `Begin`
 * sets the key and empties the batch, `Add` fills it, and `Update` then brings renderer, mesh,
 * material and clipping up to date. Flags keep that cheap: a full fill writes all vertex data, a
 * lighter one just the positions, and the material is remade when flagged or when the kind of
 * clipping changes. The vertex lists are reused between fills and go to a shared cache on
 * `Dispose`.
 */
#include "host/toolkit/panel/DrawBatch.h"

#include "host/object/Objects.h"
#include "host/object/SceneObject.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Shader.h"
#include "host/render/Texture.h"
#include "host/toolkit/panel/UIShaderFinder.h"

#include <cstring>
#include <fmt/format.h>

namespace Host {
namespace {

struct ClipProperties {
    int rowX;
    int rowY;
    int sharpness;

    explicit ClipProperties(int index)
        : rowX(Shader::PropertyId(fmt::format("_ClipRowX{}", index))),
          rowY(Shader::PropertyId(fmt::format("_ClipRowY{}", index))),
          sharpness(Shader::PropertyId(fmt::format("_ClipSharpness{}", index))) {}
};

// Picks the shader that can clip as asked. For "Unlit/Transparent Colored" with one area it tries
// "Hidden/Unlit/Transparent Colored 1", then "Unlit/Transparent Colored 1", then
// "Unlit/Transparent Colored (SoftClip)". With a mask, the texture variant is the one candidate.
Ref<Shader> ClippingVariant(const Ref<Shader>& shader, const ClipState& clip) {
    if (!shader || clip.count == 0)
        return shader;
    const std::string& name = shader->ShaderName();
    List<std::string> candidates;
    if (clip.mask) {
        candidates.Add(fmt::format("Hidden/{} (TextureClip)", name));
    } else {
        candidates = {fmt::format("Hidden/{} {}", name, clip.count), fmt::format("{} {}", name, clip.count)};
        if (clip.count == 1)
            candidates.Add(name + " (SoftClip)");
    }
    for (const std::string& candidate : candidates) {
        if (Ref<Shader> variant = UIShaderFinder::Find(candidate))
            return variant;
    }
    // The interface's own shaders can all clip by keyword, and so keep their look where a variant is missing.
    return UIShaderFinder::GetShaderPathByName(name) ? shader : UIShaderFinder::Find("Unlit/Transparent Colored");
}

template <class T>
void Append(List<T>& list, const List<T>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

/// Writes a widget's vertices in its panel, `turned` into the panel's axes, moved to the widget's place. Answers the
/// end of what it wrote.
Vector3* Place(const List<Vector3>& turned, const Vector3& place, Vector3* out) {
    // Four vertices are twelve floats, over which the place repeats: the compiler adds them four at a time.
    constexpr size_t kGroup = 4;
    // The loops below treat the vertices as one run of floats, so `Vector3` must be exactly three
    // floats without padding.
    constexpr size_t kFloats = kGroup * 3;
    const float* in = &turned.data()->x;
    float* to = &out->x;
    const size_t groups = turned.size() / kGroup;
    float pattern[kFloats];
    for (size_t i = 0; i < kFloats; ++i)
        pattern[i] = i % 3 == 0 ? place.x : i % 3 == 1 ? place.y : place.z;
    for (size_t group = 0; group < groups; ++group, in += kFloats, to += kFloats) {
        // Read whole before written, since the compiler cannot know that the lists do not overlap.
        float sums[kFloats];
        std::memcpy(sums, in, sizeof(sums));
        for (size_t i = 0; i < kFloats; ++i)
            sums[i] += pattern[i];
        std::memcpy(to, sums, sizeof(sums));
    }
    // The vertices left over from the groups: of ten, the last two.
    for (size_t i = groups * kGroup; i < turned.size(); ++i)
        out[i] = turned[i] + place;
    return out + turned.size();
}

} // namespace

Bounds BatchRenderer::WorldBounds() const {
    return mesh ? mesh->LocalBounds().Transformed(toWorld) : Bounds();
}

Geometry BatchRenderer::PrepareGeometry(const Viewpoint&) {
    return {mesh.Get(), toWorld};
}

// The material survives when the key is unchanged, but the widgets must be added again either way.
void DrawBatch::Begin(const DrawKey& key) {
    if (std::exchange(mKey, key) != key)
        mMaterial = nullptr;
    mWidgets.clear();
    mVerticesChanged = true;
}

// Raises no flag itself; it relies on `Begin` having asked for a full fill.
void DrawBatch::Add(Widget& widget) {
    mWidgets.Add(&widget);
}

void DrawBatch::Remove(Widget& widget) {
    mWidgets.Remove(&widget);
    mVerticesChanged = true;
}

void DrawBatch::Update(const Matrix4x4& toWorld, int layer, const ClipState& clip, int queue, int order) {
    if (!mRenderer) {
        const Handle<SceneObject> object = SceneObject::Create("Widget Batch");
        object->KeepAcrossLevels();
        mRenderer = object->AddComponent<BatchRenderer>();
        mRenderer->mesh = New<Mesh>();
        mVerticesChanged = mMaterialChanged = true;
        // No index count equals -1, so the new mesh is sure to receive its indices.
        mMeshIndexCount = -1;
    }
    if (std::exchange(mVerticesChanged, false))
        FillMesh();
    else if (mPositionsChanged)
        FillPositions();
    // A full fill writes the positions too, so this is settled whichever branch ran.
    mPositionsChanged = false;
    // The number of areas and the presence of a mask decide the shader. Areas that merely move
    // need no new material, as `ApplyClip` writes their values each time.
    if (std::exchange(mMaterialChanged, false) || !mMaterial || clip.count != mClipCount || !!clip.mask != mMasked)
        MakeMaterial(clip);
    if (clip.count > 0)
        ApplyClip(clip);
    // Set after the material may have been replaced, so that a new one gets its queue as well.
    mMaterial->RenderQueue(queue);

    BatchRenderer& renderer = *mRenderer;
    renderer.toWorld = toWorld;
    renderer.sortingOrder = order;
    renderer.OwnObject().Layer(layer);
    // A key that never had a texture still draws; one whose stored texture is gone hides the
    // batch.
    const bool textureUnloaded = mKey.texture.GetStored() && !mKey.texture;
    renderer.Enabled(!mWidgets.empty() && !textureUnloaded);
}

void DrawBatch::FillMesh() {
    ++sFillCount;
    size_t vertexCount = 0;
    for (const Widget* widget : mWidgets)
        vertexCount += widget->mGeometry.panelVerts.size();
    // Asks for half as much again, so that a growing batch does not come back each time: 1000
    // vertices ask for 1500. The capacity of the positions speaks for all three lists.
    if (mBuffers.verts.capacity() < vertexCount)
        CachedGeometries::PullFromCachedGeometries(static_cast<int>(vertexCount + vertexCount / 2), mBuffers.verts,
                                                   mBuffers.uvs, mBuffers.cols);
    // The positions may still hold what the mesh handed back at the last swap.
    mBuffers.Clear();
    for (const Widget* widget : mWidgets) {
        const size_t first = mBuffers.verts.size();
        mBuffers.verts.resize(first + widget->mGeometry.panelVerts.size());
        Place(widget->mGeometry.panelVerts, widget->mLocalToPanel.Position(), mBuffers.verts.data() + first);
        Append(mBuffers.uvs, widget->mGeometry.uvs);
        Append(mBuffers.cols, widget->mGeometry.cols);
    }

    // Each quad has four vertices and six indices, so 8 vertices need 12 indices. The list is
    // extended from where it ends: with 12 indices present, the next quad starts at vertex 8. A
    // smaller batch cuts it back.
    const size_t indexCount = vertexCount / 4 * 6;
    for (int first = mIndices.Count() / 6 * 4; mIndices.size() < indexCount; first += 4)
        mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    mIndices.resize(indexCount);

    Mesh& mesh = *mRenderer->mesh;
    mesh.SwapPositions(mBuffers.verts, PlacedBounds());
    mesh.SetUvs(0, mBuffers.uvs);
    mesh.Colors(mBuffers.cols);
    // The indices of a number of quads are always the same.
    if (std::exchange(mMeshIndexCount, mIndices.Count()) != mIndices.Count())
        mesh.SetIndices(0, mIndices);
}

void DrawBatch::FillPositions() {
    size_t vertexCount = 0;
    for (const Widget* widget : mWidgets)
        vertexCount += widget->mGeometry.panelVerts.size();
    Mesh& mesh = *mRenderer->mesh;
    // Texture coordinates, colours and indices in the mesh fit the old number of vertices, so a
    // different number needs the full fill.
    if (static_cast<int>(vertexCount) != mesh.VertexCount()) {
        FillMesh();
        return;
    }
    // Counted after the fallback, since `FillMesh` counts itself.
    ++sFillCount;
    // What the mesh handed back last time is as long, and is all written over.
    mBuffers.verts.resize(vertexCount);
    Vector3* out = mBuffers.verts.data();
    for (const Widget* widget : mWidgets)
        out = Place(widget->mGeometry.panelVerts, widget->mLocalToPanel.Position(), out);
    mesh.SwapPositions(mBuffers.verts, PlacedBounds());
}

Bounds DrawBatch::PlacedBounds() const {
    // Adding the same place keeps the order of numbers, so the least placed vertex is the least vertex, placed.
    std::optional<std::pair<Vector3, Vector3>> extremes;
    for (const Widget* widget : mWidgets) {
        // An empty widget draws nothing, and its place must not stretch the box.
        if (widget->mGeometry.panelVerts.empty())
            continue;
        const Vector3 place = widget->mLocalToPanel.Position();
        const Vector3 low = widget->mTurnedLow + place;
        const Vector3 high = widget->mTurnedHigh + place;
        extremes = extremes ? std::pair(Vector3::Min(extremes->first, low), Vector3::Max(extremes->second, high))
                            : std::pair(low, high);
    }
    return extremes ? Bounds::FromMinMax(extremes->first, extremes->second) : Bounds::FromMinMax({}, {});
}

void DrawBatch::MakeMaterial(const ClipState& clip) {
    const bool masked = static_cast<bool>(clip.mask);
    // A new material is made where the shader may differ; otherwise the present one is refreshed
    // in place.
    if (!mMaterial || clip.count != mClipCount || masked != mMasked)
        mMaterial = New<Material>(ClippingVariant(mKey.shader, clip));
    mClipCount = clip.count;
    mMasked = masked;
    // Copied first, so that the key's texture and the clip keywords set below win over what the
    // source material holds.
    if (mKey.material)
        mMaterial->CopyPropertiesFrom(*mKey.material);
    mMaterial->MainTexture(mKey.texture);
    mMaterial->SetKeyword("CLIP_REGIONS", clip.count > 0);
    mMaterial->SetKeyword("CLIP_MASK", masked);
    mRenderer->SharedMaterial(mMaterial);
}

void DrawBatch::ApplyClip(const ClipState& clip) {
    // Looked up once and kept. The table has three entries, so `kMostAreas` must not exceed three.
    static const ClipProperties properties[] = {ClipProperties(0), ClipProperties(1), ClipProperties(2)};
    static const int maskProperty = Shader::PropertyId("_ClipMask");
    // Writes every slot, including those past `clip.count`, so no values from an earlier clip
    // state stay behind in the material.
    for (int i = 0; i < ClipState::kMostAreas; ++i) {
        const ClipState::Area& area = clip.areas[i];
        mMaterial->SetVector(properties[i].rowX, area.rowX);
        mMaterial->SetVector(properties[i].rowY, area.rowY);
        mMaterial->SetVector(properties[i].sharpness, {area.sharpness.x, area.sharpness.y});
    }
    mMaterial->SetTexture(maskProperty, clip.mask);
}

void DrawBatch::Hide() {
    Begin({});
    // `Begin` drops the material just when the key changes, so it is dropped here in any case. The
    // next `Update` then makes a new one.
    mMaterial = nullptr;
    if (mRenderer) {
        mRenderer->Enabled(false);
        mRenderer->materials.clear();
    }
}

void DrawBatch::Dispose() {
    if (mRenderer)
        Objects::DestroyNow(mRenderer->GetSceneObject());
    CachedGeometries::PushToCachedGeometries(mBuffers);
}

} // namespace Host
