#pragma once

#include "host/render/Renderer.h"
#include "host/toolkit/widget/Widget.h"

namespace Host {

/// The clip regions that apply to a panel, innermost first; a mask, if any, belongs to the first.
struct ClipState {
    static constexpr int kMostAreas = 3;

    struct Area {
        /// From the panel's space to coordinates in which the region spans -1..1.
        Vector4 rowX;
        Vector4 rowY;
        /// The region's half size over the width of its soft edge.
        Vector2 sharpness = Vector2::One();
    };

    std::array<Area, kMostAreas> areas;
    int count = 0;
    Ref<Texture> mask;
};

/// Hands a batch's mesh to the cameras. Its object lies outside the panel's tree, which it would otherwise disturb.
class BatchRenderer : public Renderer {
public:
    Ref<Mesh> mesh;
    Matrix4x4 toWorld;

    Bounds WorldBounds() const override;
    Geometry PrepareGeometry(const Viewpoint& viewpoint) override;
};

/// One draw call: neighbouring widgets of a panel that share material, texture and shader. The panel owns it and
/// reuses it. Main thread only.
class DrawBatch {
public:
    const DrawKey& Key() const { return mKey; }
    const Ref<Material>& DynamicMaterial() const { return mMaterial; }

    /// Starts over without widgets.
    void Begin(const DrawKey& key);
    void Add(Widget& widget);
    void Remove(Widget& widget);
    void MarkVerticesChanged() { mVerticesChanged = true; }
    /// Only where the widgets' vertices lie: their number, texture co-ordinates and colours stay.
    void MarkPositionsChanged() { mPositionsChanged = true; }
    /// Has the widgets' material copied again, after its values were changed.
    void ReapplyMaterial() { mMaterialChanged = true; }

    /// Brings mesh, material and renderer up to date. `order` sorts batches that share a queue.
    void Update(const Matrix4x4& toWorld, int layer, const ClipState& clip, int queue, int order);
    /// Draws nothing, and lets go of its assets.
    void Hide();
    /// Before it is deleted.
    void Dispose();

    /// How many meshes have been filled so far, by all batches together.
    static uint64_t FillCount() { return sFillCount; }

private:
    void FillMesh();
    void FillPositions();
    /// Those of the positions as placed, found from the widgets' own.
    Bounds PlacedBounds() const;
    void MakeMaterial(const ClipState& clip);
    void ApplyClip(const ClipState& clip);

    static inline uint64_t sFillCount = 0;

    DrawKey mKey;
    List<Widget*> mWidgets;
    WidgetGeometry mBuffers;
    List<int> mIndices;
    Handle<BatchRenderer> mRenderer;
    Ref<Material> mMaterial;
    int mClipCount = 0;
    bool mMasked = false;
    bool mVerticesChanged = true;
    bool mPositionsChanged = false;
    /// The indices that the mesh holds, all quads; -1 before the mesh has any.
    int mMeshIndexCount = -1;
    bool mMaterialChanged = true;
};

} // namespace Host
