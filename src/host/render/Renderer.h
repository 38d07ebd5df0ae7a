#pragma once

#include "host/math/Bounds.h"
#include "host/math/Matrix4x4.h"
#include "host/object/Component.h"
#include "host/object/LargePages.h"
#include "host/object/Watched.h"

namespace Host {

class Camera;
class GpuBones;
class Material;
class Mesh;
class PropertyBlock;
class Renderer;
class Transform;

/// What a renderer hands over to be drawn. The pointers must stay good until the camera is done.
struct Geometry {
    /// Null draws nothing.
    Mesh* mesh = nullptr;
    /// From the mesh's space to the world.
    Matrix4x4 toWorld;
    GpuBones* bones = nullptr;
};

/// The viewpoint for which geometry is asked, for renderers that turn towards it.
struct Viewpoint {
    Vector3 position;
    Vector3 right = Vector3::Right();
    Vector3 up = Vector3::Up();
    Vector3 forward = Vector3::Forward();
    bool orthographic = false;

    static Viewpoint FromView(const Matrix4x4& view, bool orthographic);
    /// The unit direction in which `point` is seen.
    Vector3 DirectionTo(const Vector3& point) const { return orthographic ? forward : (point - position).Normalized(); }
};

/// What culling reads of a running renderer, kept side by side for all of them and brought up to date by culling
/// itself, so that a camera that finds nothing changed reads little else. See `Renderer::CullRecords`.
struct alignas(64) CullRecord {
    static constexpr uint64_t kNever = ~uint64_t(0);

    // What culling reads of each record in each frame while nothing has moved: the first cache line.

    /// As of `boundsChanges` and `mesh` for renderers whose bounds follow their pose; otherwise as of culling.
    Bounds worldBounds;
    /// `SceneObject::LayerOrComponentChanges()` when `layer` was taken.
    uint64_t objectChanges = kNever;
    /// `PoseChanges::Count() + Mesh::BoundsChanges()` when `worldBounds` were last found good, where there is a
    /// bounds mesh: while the sum stands and the renderer still has `mesh`, neither the pose nor the mesh's bounds
    /// can have changed. Both counts only grow, so the sum stands only while both do.
    uint64_t boundsChanges = kNever;
    Renderer* renderer = nullptr;
    /// The bounds mesh as it was then; null for none, or one destroyed.
    const Mesh* mesh = nullptr;
    /// Where the renderer keeps the mesh that it draws at its object's pose, with the mesh's bounds there as its world
    /// bounds, in bytes from the renderer's start; 0 where it keeps none, and is asked for its bounds each time.
    uint16_t boundsMeshAt = 0;
    /// As of `objectChanges`.
    uint8_t layer = 0;
    /// Whether the object has some other component that listens for being drawn, where `mayListenTaken`.
    bool mayListen = true;
    /// Whether `mayListen` was taken since `objectChanges`, which is only for renderers found in view.
    bool mayListenTaken = false;
    /// Whether `toWorld` turns front faces into back faces, where there is a bounds mesh.
    bool mirrored = false;

    /// The object's pose, as of `poseVersion`, where there is a bounds mesh. On a cache line of its own: culling
    /// reads it only when the pose has changed, and the draws read it and nothing else of the record.
    alignas(64) Matrix4x4 toWorld;

    // What culling reads only when something may have moved.

    Transform* transform = nullptr;
    /// The mesh's bounds that `worldBounds` were made from.
    Bounds localBounds;
    uint32_t poseVersion = 0;
    /// `PoseChanges::Count()` when `poseVersion` was taken.
    uint64_t poseChanges = kNever;

    /// Null where there is none.
    const Ref<Mesh>* BoundsMesh() const {
        return boundsMeshAt == 0
                   ? nullptr
                   : reinterpret_cast<const Ref<Mesh>*>(reinterpret_cast<const char*>(renderer) + boundsMeshAt);
    }
};

/// Base of the components that cameras draw while they are active and enabled. Material i draws sub-mesh i; further
/// materials draw the last sub-mesh again. A new kind overrides `WorldBounds` and `PrepareGeometry`.
class UE_SCRIPT Renderer : public Component {
public:
    /// For whoever gathers shadow casters; cameras do not read it.
    UE_SAVED bool castShadows = true;
    /// Projectors draw only on renderers that have it on.
    UE_SAVED bool receiveShadows = true;
    /// Scale (xy) and offset (zw) of the second UV set in the light map.
    UE_SAVED Vector4 lightMapScaleOffset{1, 1, 0, 0};

    /// The first of `materials`, or null.
    UE_PROPERTY Ref<Material> SharedMaterial() const;
    UE_PROPERTY void SharedMaterial(const Ref<Material>& material);
    /// These first replace the materials they answer by copies for this renderer alone, unless that is already done.
    Ref<Material> OwnMaterial();
    List<Ref<Material>> OwnMaterials();

    /// Both copy the values. Setting null or an empty block removes the overrides.
    void GetPropertyBlock(PropertyBlock& block) const;
    void SetPropertyBlock(const Ref<PropertyBlock>& block);
    /// Null when there are none. Inline for the renderers that have no block, as most have not.
    UE_HIDDEN const PropertyBlock* Overrides() const { return mOverrides ? NonEmptyOverrides() : nullptr; }

    UE_PROPERTY virtual Bounds WorldBounds() const = 0;
    /// Whether some camera drew it in the frame last drawn, or since. Works without a graphics device too.
    UE_PROPERTY bool IsVisible() const;

    /// Called for each camera or command that draws it. Must not run scripts or change the scene.
    UE_HIDDEN virtual Geometry PrepareGeometry(const Viewpoint& viewpoint) = 0;
    /// One for each renderer that is active and enabled, in no particular order. Main thread only.
    UE_HIDDEN static std::vector<CullRecord>& CullRecords();
    /// Counts the times that records were added or moved, so that whoever holds a pointer into them knows when it
    /// is still good.
    UE_HIDDEN static uint64_t CullRecordMoves();
    /// Orders renderers that are otherwise equal: the one enabled earlier is drawn first.
    UE_HIDDEN uint64_t EnableSequence() const { return mEnableSequence; }
    /// Asks the processor for the memory that cameras read of it for each frame, one cache line. Changes nothing.
    UE_HIDDEN void PrefetchForCameras() const { __builtin_prefetch(&mOverrides); }
    /// For culling, which finds it in view in that frame.
    UE_HIDDEN void FoundInView(uint64_t frame) { mLastVisibleFrame = frame; }
    /// For a camera that takes what its last culling found, without visiting the renderers: those whose records are
    /// marked in `inView`, a bit each by their place, are found in view in that frame.
    UE_HIDDEN static void FoundInViewAsLastTime(const std::vector<uint64_t>& inView, uint64_t frame);
    /// The frame in which culling last visited it and found it in view. A camera that took what it found before may
    /// have found it in view since.
    UE_HIDDEN uint64_t LastFrameInView() const { return mLastVisibleFrame; }

    // Cameras read a line of every renderer in view in each frame, and renderers are many: on large pages they take a
    // few of the processor's address translations.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* renderer, size_t bytes) { LargePages::Give(renderer, bytes); }

protected:
    Renderer() = default;
    /// For a kind that always draws `mesh` at its object's pose, with the mesh's bounds there as its world bounds,
    /// so that cameras work both out again only when the pose or the mesh's bounds change.
    explicit Renderer(const Ref<Mesh>* boundsMesh) : mBoundsMesh(boundsMesh) {}

    // A subclass that overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Material> MakeOwn(int slot);
    const PropertyBlock* NonEmptyOverrides() const;
    /// Tells the renderers that cameras found in view as last time in this frame, before their records move.
    static void SettleFoundAsLastTime();

    List<Weak<Material>> mOwnMaterials;
    const Ref<Mesh>* mBoundsMesh = nullptr;
    /// Into `CullRecords()`.
    std::optional<size_t> mRunningSlot;

    // What cameras read of every renderer in view each frame lies last, on one cache line of its own, which the
    // field of a subclass that follows may share: a mesh renderer keeps its mesh there, which culling reads.
    alignas(64) Ref<PropertyBlock> mOverrides;
    uint64_t mEnableSequence = 0;
    /// The frame in which culling last found it in view.
    uint64_t mLastVisibleFrame = CullRecord::kNever;

public:
    // Cameras keep what they worked out of these for a view that stands, and know of their changes by their count.

    /// The shared materials. A slot may be null.
    UE_SAVED Watched<List<Ref<Material>>> materials;
    /// Within one render queue, lower orders are drawn first.
    UE_SAVED Watched<int> sortingOrder = 0;
    /// Into `Environment::lightMaps`; -1 is none.
    UE_SAVED Watched<int> lightMapIndex = -1;
};

} // namespace Host
