#include "host/render/CameraPass.h"

#include "host/object/Log.h"
#include "host/object/PoseChanges.h"
#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/render/Camera.h"
#include "host/render/Environment.h"
#include "host/render/Graphics.h"
#include "host/render/Light.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/Projector.h"
#include "host/render/PropertyBlock.h"
#include "host/render/RenderHooks.h"
#include "host/render/RenderTexture.h"
#include "host/render/Shader.h"

#include <array>
#include <bit>
#include <cstring>

namespace Host {

namespace {

constexpr int kSceneDepthBits = 24;
constexpr uint32_t kSignBit = 1u << 31;

/// Unsigned numbers that sort as the given ones do.
uint64_t Sortable(int value) {
    return static_cast<uint32_t>(value) ^ kSignBit;
}

uint64_t Sortable(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return bits & kSignBit ? ~bits : bits | kSignBit;
}

bool HasLayer(int mask, int layer) {
    return static_cast<uint32_t>(mask) >> layer & 1;
}

/// Maps the part `area` of the viewport onto the whole of clip space.
Matrix4x4 Narrowing(const Rect& area) {
    Matrix4x4 narrowing = Matrix4x4::Identity();
    narrowing.m00 = 1 / area.width;
    narrowing.m03 = -(2 * area.x + area.width - 1) / area.width;
    narrowing.m11 = 1 / area.height;
    narrowing.m13 = -(2 * area.y + area.height - 1) / area.height;
    return narrowing;
}

constexpr size_t kCacheLine = 64;
/// Of a word of `Lists::inView`.
constexpr size_t kBitsPerWord = 64;

/// Asks the processor for the memory of `size` bytes from `start`. Changes nothing.
void PrefetchBytes(const void* start, size_t size) {
    const auto* bytes = static_cast<const char*>(start);
    for (size_t offset = 0; offset < size; offset += kCacheLine)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + size - 1);
}

/// The renderers lie apart in memory, and the frame before has pushed them and their records out of the processor's
/// caches. Culling reads the first line of each record, which lie side by side, and the rest of it only where
/// something may have moved; it asks for the memory of the records furthest on, and of what it will read beyond them a
/// step nearer for each: for a renderer whose bounds follow its mesh, the line where it keeps its mesh, then the mesh
/// and, where it may have moved, its transform; for others the renderer, its object, and then its transform and the
/// list of components that listeners are looked for in. `boundsChanges` and `poseChanges` are as culling compares.
void PrefetchForCulling(const CullRecord* records, size_t count, size_t next, uint64_t boundsChanges,
                        uint64_t poseChanges, uint64_t gatheringFrame) {
    constexpr size_t kRecordAhead = 32;
    constexpr size_t kRendererAhead = 24;
    constexpr size_t kObjectAhead = 16;
    constexpr size_t kTransformAhead = 8;
    if (next + kRecordAhead < count)
        __builtin_prefetch(&records[next + kRecordAhead]);
    if (next + kRendererAhead < count) {
        const CullRecord& record = records[next + kRendererAhead];
        if (record.boundsMeshAt != 0)
            record.renderer->PrefetchForCameras();
        else
            PrefetchBytes(record.renderer, sizeof(Renderer));
        // Never equal where there is no bounds mesh.
        if (record.boundsChanges != boundsChanges)
            PrefetchBytes(&record.transform, sizeof(CullRecord) - offsetof(CullRecord, transform));
    }
    if (next + kObjectAhead < count) {
        const CullRecord& record = records[next + kObjectAhead];
        if (const Ref<Mesh>* boundsMesh = record.BoundsMesh()) {
            // A mesh renderer may have no mesh; the stored pointer is not read.
            if (const Object* mesh = boundsMesh->GetStored())
                static_cast<const Mesh*>(mesh)->PrefetchForCameras();
        } else if (const SceneObject* object = record.renderer->ObjectPointer())
            PrefetchBytes(object, sizeof(SceneObject));
        // Culling that gathers reads the renderer's list of materials, which lies apart, as soon as it finds the
        // renderer in view; most renderers in view were in view the frame before.
        if (record.renderer->LastFrameInView() + 1 >= gatheringFrame)
            __builtin_prefetch(record.renderer->materials.data());
    }
    if (next + kTransformAhead < count) {
        const CullRecord& record = records[next + kTransformAhead];
        if (record.boundsMeshAt != 0) {
            if (record.boundsChanges != boundsChanges && record.poseChanges != poseChanges)
                record.transform->PrefetchWorld();
        } else if (const SceneObject* object = record.renderer->ObjectPointer()) {
            record.transform->PrefetchWorld();
            __builtin_prefetch(object->Components().data());
        }
    }
}

/// The check of culling as last time reads the first line of each record, and of the renderers whose bounds follow
/// their mesh, the line where they keep it; of those in view last time (`inView`, a bit each), the mesh and the list of
/// materials too. It asks for the records furthest on, then the renderers, then what lies beyond them.
void PrefetchForCheck(const CullRecord* records, size_t count, size_t next, const uint64_t* inView) {
    constexpr size_t kRecordAhead = 32;
    constexpr size_t kRendererAhead = 16;
    constexpr size_t kPartsAhead = 8;
    if (next + kRecordAhead < count)
        __builtin_prefetch(&records[next + kRecordAhead]);
    if (next + kRendererAhead < count)
        records[next + kRendererAhead].renderer->PrefetchForCameras();
    if (next + kPartsAhead < count) {
        const size_t ahead = next + kPartsAhead;
        const CullRecord& record = records[ahead];
        const Ref<Mesh>* boundsMesh = record.BoundsMesh();
        if (boundsMesh && (inView[ahead / kBitsPerWord] >> ahead % kBitsPerWord & 1) != 0) {
            if (const Object* mesh = boundsMesh->GetStored())
                static_cast<const Mesh*>(mesh)->PrefetchForCameras();
            __builtin_prefetch(record.renderer->materials.data());
        }
    }
}

/// Whether some component of the renderer's object other than the renderer may be told that it is about to be drawn.
bool MayListen(const Renderer& renderer) {
    for (const Ref<Component>& component : renderer.OwnObject().Components()) {
        if (component && component.Get() != &renderer && dynamic_cast<WillRenderListener*>(component.Get()))
            return true;
    }
    return false;
}

/// For values made of floats alone, which have no padding.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

/// Counts the times that culling found a renderer with another mesh than its record was last brought up to date for.
/// Records are shared by all cameras: one that finds a renderer's new mesh leaves the record as good for it, and
/// every other camera that kept lists made with the mesh before must know.
uint64_t meshChangesFound = 0;

/// Brings the world bounds of a record with a bounds mesh up to date, for the renderer's `mesh` (null for none, or one
/// destroyed), working them out again only when they may have changed. `boundsChanges` and `poseChanges` are the
/// counts now.
void UpdateBounds(CullRecord& record, const Mesh* mesh, uint64_t boundsChanges, uint64_t poseChanges) {
    if (record.boundsChanges == boundsChanges && record.mesh == mesh)
        return;
    meshChangesFound += record.mesh != mesh;
    const Bounds local = mesh ? mesh->LocalBounds() : Bounds();
    bool moved = false;
    if (record.poseChanges != poseChanges) {
        const uint32_t poseVersion = record.transform->PoseVersion();
        moved = record.poseChanges == CullRecord::kNever || poseVersion != record.poseVersion;
        record.poseChanges = poseChanges;
        record.poseVersion = poseVersion;
    }
    if (moved) {
        record.toWorld = record.transform->LocalToWorldMatrix();
        record.mirrored = GpuBatch::Mirrors(record.toWorld);
    }
    if (moved || !SameBits(local, record.localBounds)) {
        record.worldBounds = local.Transformed(record.toWorld);
        record.localBounds = local;
    }
    record.boundsChanges = boundsChanges;
    record.mesh = mesh;
}

/// Culling read little of the renderers themselves, so that gathering finds them out of the caches. It asks for the
/// memory of those further on: what it reads of a renderer, then its list of materials and, unless culling has its
/// pose, its object and transform.
template <class Visible>
void PrefetchForGathering(const std::vector<Visible>& visible, size_t next) {
    constexpr size_t kRendererAhead = 16;
    constexpr size_t kPartsAhead = 8;
    if (next + kRendererAhead < visible.size())
        visible[next + kRendererAhead].renderer->PrefetchForCameras();
    if (next + kPartsAhead < visible.size()) {
        const Visible& ahead = visible[next + kPartsAhead];
        __builtin_prefetch(ahead.renderer->materials.data());
        if (!ahead.boundsMesh) {
            __builtin_prefetch(ahead.renderer->ObjectPointer());
            ahead.transform->PrefetchWorld();
        }
    }
}

/// What the items of one renderer share.
struct ItemSource {
    /// `Sortable` of the renderer's sorting order.
    uint64_t order;
    /// Its enabling sequence, shifted over the slot's bits.
    uint64_t enabled;
    /// How far ahead of the camera its bounds' centre lies.
    float distance;
    bool skinned;
};

constexpr int kSlotBits = 16;

/// The render queue and the sorting order, then what orders items within those, then the tie-breaker. Opaque items are
/// grouped by material and drawn from near to far; blended ones from far to near.
std::array<uint64_t, 3> KeyOf(int queue, uint32_t look, int subMesh, int slot, const ItemSource& source) {
    uint64_t within = Sortable(-source.distance);
    if (queue <= kLastOpaqueQueue) {
        // Materials that draw alike come together, and their skinned draws, which take another program, apart
        // from the others. A further material on the same sub-mesh must come after the first, wherever their looks
        // would put them.
        constexpr uint32_t kSkinnedBit = 1;
        const uint64_t looks = (look & ~kSignBit & ~kSkinnedBit) | (source.skinned ? kSkinnedBit : 0);
        const uint64_t layered = slot > subMesh ? uint64_t{kSignBit} + slot : looks;
        within = layered << 32 | Sortable(source.distance);
    }
    return {Sortable(queue) << 32 | source.order, within, source.enabled | static_cast<uint64_t>(slot)};
}

/// The render queue and look of each material that one gathering or check meets, asked of the material once: nothing
/// changes a material meanwhile, and a view's renderers share few.
class MaterialKeys {
public:
    struct Key {
        const Material* material = nullptr;
        int queue = 0;
        /// Only for an opaque queue.
        uint32_t look = 0;
    };

    const Key& Of(const Material& material) {
        constexpr uint64_t kSpread = 0x9e3779b97f4a7c15;
        Key& key = mKeys[reinterpret_cast<uintptr_t>(&material) * kSpread >> (64 - kIndexBits)];
        if (key.material != &material) {
            const int queue = material.RenderQueue();
            key = {&material, queue, queue <= kLastOpaqueQueue ? material.LookHash() : 0};
        }
        return key;
    }

private:
    static constexpr int kIndexBits = 6;
    std::array<Key, size_t{1} << kIndexBits> mKeys{};
};

/// Null where nothing can be seen.
std::optional<Frustum> CullingFrustum(const Camera& camera, const Matrix4x4& worldToClip) {
    const std::optional<Rect>& area = camera.CullingArea();
    if (!area)
        return Frustum(worldToClip);
    if (!(area->width > 0 && area->height > 0))
        return std::nullopt;
    return Frustum(Narrowing(*area) * worldToClip);
}

} // namespace

/// Where one gathering puts its items and what it keeps meanwhile. The items go into room made beforehand, through a
/// place kept in hand: stores into a vector's own items may be stores into the vector, for all the compiler knows.
struct CameraPass::Gathering {
    /// With room for `expected` items.
    Gathering(Items& items, size_t expected) : items(items) {
        items.resize(std::max(items.capacity(), expected));
        first = items.data();
        next = first;
        end = first + items.size();
    }

    Item& Add() {
        if (next == end) {
            constexpr size_t kFewestItems = 16;
            const size_t made = next - first;
            items.resize(std::max(2 * made, kFewestItems));
            first = items.data();
            next = first + made;
            end = first + items.size();
        }
        return *next++;
    }
    uint32_t Count() const { return static_cast<uint32_t>(next - first); }
    /// Leaves `items` with what was added.
    void Finish() { items.resize(Count()); }

    Items& items;
    Item* first;
    Item* next;
    Item* end;
    MaterialKeys keys;
    size_t blocks = 0;
    size_t lightMaps = 0;
    /// Whether no record has moved since culling, so that each renderer gathered still runs.
    bool recordsStand = true;
};

/// The items of the renderer found in view at `index`: it first asks for the renderer's geometry unless culling has it
/// in its record and nothing has moved since. Inlined into culling and gathering, which call it for each renderer.
[[gnu::always_inline]] inline void CameraPass::GatherRenderer(int index, const Viewpoint& viewpoint,
                                                              bool culledPosesStand, Gathering& gathering) {
    Visible& visible = mLists.visible[index];
    const Renderer& renderer = *visible.renderer;
    // A listener may have switched it off; a renderer that stops running gives up its record, which moves others.
    if (!gathering.recordsStand && !renderer.IsActiveAndEnabled())
        return;
    if (visible.boundsMesh && culledPosesStand) {
        visible.mesh = visible.boundsMesh->Get();
    } else {
        const Geometry& geometry = mLists.prepared.emplace_back(visible.renderer->PrepareGeometry(viewpoint));
        visible.mesh = geometry.mesh;
        visible.bones = geometry.bones;
        visible.toWorld = &geometry.toWorld;
        mLists.seen[index].mirrored = GpuBatch::Mirrors(geometry.toWorld);
    }
    visible.overrides = renderer.Overrides();
    gathering.blocks += visible.overrides != nullptr;
    // Most renderers name none.
    visible.lightMap = renderer.lightMapIndex >= 0 ? GpuBatch::LightMapOf(&renderer) : nullptr;
    gathering.lightMaps += visible.lightMap != nullptr;
    TakeItems(renderer, visible.mesh, visible.bones != nullptr, DistanceAhead(mLists.seen[index].bounds.center),
              gathering.keys, [&](const std::array<uint64_t, 3>& key, const Material& material, int subMesh) {
                  const uint32_t gathered = gathering.Count();
                  // In place, one field after another, as in culling.
                  Item& item = gathering.Add();
                  item.key = key;
                  item.material = &material;
                  item.visible = index;
                  item.subMesh = subMesh;
                  item.projection = -1;
                  item.gathered = gathered;
                  return true;
              });
}

/// Hands `take` the key, material and sub-mesh of each item of a renderer that draws `mesh`, in the order of its
/// materials, until it answers false; answers whether it never did. Inlined into gathering and its check.
template <class Keys, class Take>
[[gnu::always_inline]] inline bool CameraPass::TakeItems(const Renderer& renderer, const Mesh* mesh, bool skinned,
                                                         float distance, Keys& keys, Take&& take) const {
    const int subMeshCount = mesh ? mesh->SubMeshCount() : 0;
    const Ref<Material>* const materials = renderer.materials.data();
    const int slots = renderer.materials.Count();
    if (subMeshCount <= 0 || slots == 0)
        return true;
    const ItemSource source{.order = Sortable(renderer.sortingOrder),
                            .enabled = renderer.EnableSequence() << kSlotBits,
                            .distance = distance,
                            .skinned = skinned};
    for (int slot = 0; slot < slots; ++slot) {
        const Material* material = materials[slot].Get();
        if (!material)
            continue;
        const MaterialKeys::Key& key = keys.Of(*material);
        const int subMesh = std::min(slot, subMeshCount - 1);
        if (!take(KeyOf(key.queue, key.look, subMesh, slot, source), *material, subMesh))
            return false;
    }
    return true;
}

CameraPass::Counts CameraPass::Counts::Now() {
    const uint64_t poseChanges = PoseChanges::Count();
    return {.objectChanges = SceneObject::LayerOrComponentChanges(),
            .poseChanges = poseChanges,
            .boundsChanges = poseChanges + Mesh::BoundsChanges(),
            .recordMoves = Renderer::CullRecordMoves(),
            .meshesFound = meshChangesFound,
            .fieldChanges = FieldChanges::Count()};
}

bool CameraPass::Counts::RecordsAsAt(const Counts& other) const {
    // The pose count is in the bounds count.
    return objectChanges == other.objectChanges && boundsChanges == other.boundsChanges &&
           recordMoves == other.recordMoves && meshesFound == other.meshesFound;
}

bool CameraPass::Basis::Same(const Basis& other) const {
    return SameBits(view, other.view) && SameBits(projection, other.projection) &&
           cullingArea.has_value() == other.cullingArea.has_value() &&
           (!cullingArea || SameBits(*cullingArea, *other.cullingArea)) && cullingMask == other.cullingMask &&
           SameBits(limits, other.limits) && counts.RecordsAsAt(other.counts);
}

/// The lists of a camera's last pass, and what they hold.
struct Camera::KeptPass {
    CameraPass::Lists lists;
    /// Its field changes are those when `lists` were made, or last found to hold.
    CameraPass::Basis basis;
    /// Whether `lists` hold what culling and gathering made of `basis`, with the renderers' own items first, in the
    /// order of gathering.
    bool current = false;
    size_t surfaceItems = 0;
    size_t blocks = 0;
    /// How many renderers in view have a block or a light map.
    size_t extras = 0;
    /// Whether the items were all the renderers' own, and read in the order of last time.
    bool withoutProjections = false;
    bool itemsInLastOrder = false;
    /// How many checks in a row have failed, and how many passes have not tried since the last.
    uint32_t misses = 0;
    uint32_t waited = 0;
};

CameraPass::CameraPass(Camera& camera) : CameraPass(camera, camera.CurrentSpaces()) {}

CameraPass::CameraPass(Camera& camera, Camera::Spaces& spaces)
    : mCamera(camera), mView(spaces.view), mProjection(spaces.projection), mSeen(spaces.ForPass()),
      mCullingFrustum(camera.CullingArea() ? CullingFrustum(camera, mSeen.worldToClip) : mSeen.frustum),
      mKept(std::move(camera.mKeptPass)) {
    if (mKept) {
        mLists = std::move(mKept->lists);
        mItemsInLastOrder = mKept->itemsInLastOrder;
    } else if (!sSpareLists.empty()) {
        mLists = std::move(sSpareLists.back());
        sSpareLists.pop_back();
    }
}

CameraPass::~CameraPass() {
    if (!mKept)
        mKept = std::make_shared<Camera::KeptPass>();
    mKept->lists = std::move(mLists);
    mKept->basis = mBasis;
    // Sorted where they lie, the items are no longer in the order of gathering.
    mKept->current = mBasisHolds && mItemsInLastOrder;
    mKept->surfaceItems = mSurfaceItems;
    mKept->blocks = mBlocksInView;
    mKept->extras = mExtrasInView;
    mKept->withoutProjections = mKept->lists.items.size() == mSurfaceItems;
    mKept->itemsInLastOrder = mItemsInLastOrder;
    mCamera.mKeptPass = std::move(mKept);
}

void CameraPass::GiveBackLists(Camera& camera) {
    // Spares serve the passes of cameras that kept nothing, and of those nested in others, which are few: beyond a
    // couple, the lists are let go.
    constexpr size_t kMostSpares = 2;
    if (camera.mKeptPass && sSpareLists.size() < kMostSpares)
        sSpareLists.push_back(std::move(camera.mKeptPass->lists));
    camera.mKeptPass.reset();
}

void CameraPass::Run() {
    // Until drawing writes them out again from the lists as they then are.
    mDrawsKept = std::exchange(mLists.drawsWritten, false);
    Cull();
    NotifyListeners();
    if (Graphics::HasDevice() && !mCamera.IsDestroyed())
        DrawToOutput();
}

float CameraPass::DistanceAhead(const Vector3& point) const {
    return -(mView.m20 * point.x + mView.m21 * point.y + mView.m22 * point.z + mView.m23);
}

/// What one culling compares each record with, and what it finds on the way.
struct CameraPass::Culling {
    const Frustum& frustum;
    /// Copied from the basis, so that the stores into the records are not taken for stores into them.
    Counts counts;
    int cullingMask;
    const std::array<float, SceneObject::LayerCount>& limits;
    /// Whether some layer has a distance of its own.
    bool limited;
    /// The lengths of the camera's forward axis along the world's: how far ahead a box's extents reach.
    Vector3 depthAxis;
    uint64_t frame;
    /// Where no renderer in view may have a listener, nothing runs between culling and gathering, and culling gathers
    /// each renderer as it finds it, while it has the renderer at hand. It stops at the first that may have one, and
    /// leaves all to gathering; and it does not try where it stopped last time.
    bool gathering;
    Viewpoint viewpoint;
    size_t mayListenInView = 0;
    /// Those whose bounds follow no mesh may move without any count of changes moving.
    size_t askedForBounds = 0;
};

void CameraPass::Cull() {
    mMayListenInView = 0;
    // Nothing that culling calls changes the camera, the counts of changes, or the records.
    mBasis = BasisNow();
    if (CullAsLastTime(mBasis, Graphics::FrameNumber()))
        return;
    // The kept order is for the kept items alone.
    mItemsInLastOrder = false;
    mLists.visible.clear();
    mLists.seen.clear();
    if (mCullingFrustum)
        CullRecords(*mCullingFrustum);
}

CameraPass::Basis CameraPass::BasisNow() const {
    Basis basis{.view = mView,
                .projection = mProjection,
                .cullingArea = mCamera.CullingArea(),
                .cullingMask = mCamera.cullingMask,
                .counts = Counts::Now()};
    for (int layer = 0; layer < SceneObject::LayerCount && mCamera.layerCullDistances.HasIndex(layer); ++layer)
        basis.limits[layer] = mCamera.layerCullDistances[layer];
    return basis;
}

/// Finds the renderers in view, record by record, and gathers their items too where it can.
void CameraPass::CullRecords(const Frustum& frustum) {
    std::vector<CullRecord>& records = Renderer::CullRecords();
    CullRecord* const first = records.data();
    const size_t count = records.size();
    mLists.visible.reserve(count);
    mLists.seen.reserve(count);
    mLists.inView.assign((count + kBitsPerWord - 1) / kBitsPerWord, 0);
    const bool gathering = !mCamera.mMayListenInViewLastTime;
    const auto& limits = mBasis.limits;
    Culling culling{.frustum = frustum,
                    .counts = mBasis.counts,
                    .cullingMask = mBasis.cullingMask,
                    .limits = limits,
                    .limited = std::any_of(limits.begin(), limits.end(), [](float limit) { return limit > 0; }),
                    .depthAxis = Vector3::Abs({mView.m20, mView.m21, mView.m22}),
                    .frame = Graphics::FrameNumber(),
                    .gathering = gathering,
                    .viewpoint = gathering ? Viewpoint::FromView(mView, mCamera.orthographic) : Viewpoint()};
    if (gathering) {
        mLists.prepared.clear();
        mLists.prepared.reserve(count);
    }
    Gathering gathered(mLists.items, gathering ? count : 0);
    for (size_t i = 0; i < count; ++i) {
        PrefetchForCulling(first, count, i, culling.counts.boundsChanges, culling.counts.poseChanges,
                           culling.gathering ? culling.frame : CullRecord::kNever);
        if (RecordInView(first[i], culling))
            AddInView(i, first[i], culling, gathered);
    }
    FinishCulling(culling, gathered);
}

/// Brings what the record keeps of its renderer's layer and bounds up to date, and answers whether the camera sees
/// the renderer. Inlined into culling, which calls it for each record.
[[gnu::always_inline]] inline bool CameraPass::RecordInView(CullRecord& record, Culling& culling) const {
    const Counts& counts = culling.counts;
    if (record.objectChanges != counts.objectChanges) {
        record.layer = static_cast<uint8_t>(record.renderer->OwnObject().Layer());
        record.objectChanges = counts.objectChanges;
        record.mayListenTaken = false;
    }
    if (!HasLayer(culling.cullingMask, record.layer))
        return false;
    if (const Ref<Mesh>* boundsMesh = record.BoundsMesh()) {
        UpdateBounds(record, boundsMesh->Get(), counts.boundsChanges, counts.poseChanges);
    } else {
        record.worldBounds = record.renderer->WorldBounds();
        ++culling.askedForBounds;
    }
    const Bounds& bounds = record.worldBounds;
    if (culling.limited) {
        // A layer is always one of those.
        const float limit = culling.limits[record.layer];
        if (limit > 0 && DistanceAhead(bounds.center) - Vector3::Dot(culling.depthAxis, bounds.extents) > limit)
            return false;
    }
    return culling.frustum.Touches(bounds);
}

/// Lists the renderer of the record at `place`, which culling found in view, and gathers its items where culling
/// gathers. Inlined into culling.
[[gnu::always_inline]] inline void CameraPass::AddInView(size_t place, CullRecord& record, Culling& culling,
                                                         Gathering& gathering) {
    Renderer& renderer = *record.renderer;
    // On the line where culling has just read its mesh.
    renderer.FoundInView(culling.frame);
    mLists.inView[place / kBitsPerWord] |= uint64_t{1} << place % kBitsPerWord;
    if (!culling.gathering) {
        // Gathering reads the renderer's list of materials, which lies apart; asked for now, it is near by then.
        // What the renderer keeps of the list lies on that line too.
        __builtin_prefetch(renderer.materials.data());
    }
    if (!record.mayListenTaken) {
        record.mayListen = MayListen(renderer);
        record.mayListenTaken = true;
    }
    // Each in place, one field after another: a record built on the stack and then copied by wide loads would wait
    // for the narrow stores that built it.
    const int index = static_cast<int>(mLists.visible.size());
    const Ref<Mesh>* boundsMesh = record.BoundsMesh();
    Visible& visible = mLists.visible.emplace_back();
    visible.renderer = &renderer;
    visible.boundsMesh = boundsMesh;
    if (boundsMesh) {
        visible.toWorld = &record.toWorld;
        visible.transform = nullptr;
    } else {
        visible.transform = record.transform;
    }
    Seen& seen = mLists.seen.emplace_back();
    seen.bounds = record.worldBounds;
    seen.mayListen = record.mayListen;
    seen.mirrored = record.mirrored;
    culling.mayListenInView += record.mayListen;
    culling.gathering = culling.gathering && !record.mayListen;
    if (culling.gathering)
        GatherRenderer(index, culling.viewpoint, true, gathering);
}

void CameraPass::FinishCulling(const Culling& culling, Gathering& gathering) {
    mGatheredInCulling = culling.gathering;
    if (culling.gathering) {
        gathering.Finish();
        mBlocksInView = gathering.blocks;
        mExtrasInView = gathering.blocks + gathering.lightMaps;
        mSurfaceItems = mLists.items.size();
    }
    mCamera.mMayListenInViewLastTime = culling.mayListenInView > 0;
    mMayListenInView = culling.mayListenInView;
    const Counts now = Counts::Now();
    NoteCountsAtCull(now);
    // What this culling found is made with the meshes that it found; the rest must not have moved meanwhile.
    mBasis.counts.meshesFound = now.meshesFound;
    mBasisHolds = culling.gathering && culling.askedForBounds == 0 && now.RecordsAsAt(mBasis.counts);
}

/// Notes, with the counts `now`, what the steps after culling compare with, to tell what listeners have changed since.
void CameraPass::NoteCountsAtCull(const Counts& now) {
    mObjectChangesAtCull = mBasis.counts.objectChanges;
    mPoseChangesAtCull = now.poseChanges;
    mRecordMovesAtCull = now.recordMoves;
}

/// Whether the kept lists are laid out for the records as they are.
bool CameraPass::KeptListsFit() const {
    return mKept->surfaceItems <= mLists.items.size() && mLists.seen.size() == mLists.visible.size() &&
           mLists.inView.size() == (Renderer::CullRecords().size() + kBitsPerWord - 1) / kBitsPerWord;
}

/// Whether each renderer is as the kept lists have it, for a basis that stands, where lists fit. Changes nothing.
bool CameraPass::ListsStillHold(const Basis& basis) {
    const size_t surfaceItems = mKept->surfaceItems;
    const std::vector<CullRecord>& records = Renderer::CullRecords();
    const CullRecord* const first = records.data();
    const size_t count = records.size();
    const uint64_t* const inView = mLists.inView.data();
    // Most views have neither blocks nor light maps; where there are none, the renderers' own lines tell.
    const bool extras = mKept->extras > 0;
    const Item* item = mLists.items.data();
    const Item* const itemsEnd = item + surfaceItems;
    uint32_t gathered = 0;
    int index = 0;
    MaterialKeys keys;
    for (size_t i = 0; i < count; ++i) {
        PrefetchForCheck(first, count, i, inView);
        const CullRecord& record = first[i];
        if (!HasLayer(basis.cullingMask, record.layer))
            continue;
        const Ref<Mesh>* boundsMesh = record.BoundsMesh();
        // Other renderers are asked for their bounds each time.
        if (!boundsMesh || record.boundsChanges != basis.counts.boundsChanges ||
            record.objectChanges != basis.counts.objectChanges)
            return false;
        const Mesh* mesh = boundsMesh->Get();
        if (mesh != record.mesh)
            return false;
        if ((inView[i / kBitsPerWord] >> i % kBitsPerWord & 1) == 0)
            continue;
        const Renderer& renderer = *record.renderer;
        if (extras) {
            const Visible& visible = mLists.visible[index];
            if (visible.overrides != renderer.Overrides() ||
                visible.lightMap != (renderer.lightMapIndex >= 0 ? GpuBatch::LightMapOf(&renderer) : nullptr))
                return false;
        } else if (renderer.Overrides() || (renderer.lightMapIndex >= 0 && GpuBatch::LightMapOf(&renderer))) {
            return false;
        }
        // The view and the bounds are as they were, so the distances are too: the bits of the key that they take are
        // not compared.
        const bool same = TakeItems(renderer, mesh, false, 0, keys,
                                    [&](const std::array<uint64_t, 3>& key, const Material& material, int subMesh) {
                                        const bool kept = item != itemsEnd && item->key[0] == key[0] &&
                                                          (item->key[1] ^ key[1]) >> 32 == 0 &&
                                                          item->key[2] == key[2] && item->material == &material &&
                                                          item->visible == index && item->subMesh == subMesh &&
                                                          item->projection < 0 && item->gathered == gathered;
                                        item += kept;
                                        gathered += kept;
                                        return kept;
                                    });
        if (!same)
            return false;
        ++index;
    }
    return static_cast<size_t>(index) == mLists.visible.size() && item == itemsEnd;
}

/// Whether culling and gathering would find what the camera's last pass found, which is then taken as it stands. That
/// pass kept its lists, with what they were made from; where all of that stands, and each renderer's bounds follow its
/// mesh, each renderer has the bounds that it had and is in view where it was. Where no field that the renderers draw
/// from has changed either, nor any material, the lists hold as they are. Otherwise what changed is looked for
/// renderer by renderer: its mesh, and for those in view their block, light map and items, worked out again and
/// compared with the kept ones. Writes nothing of the lists, so that where something differs culling starts afresh.
bool CameraPass::CullAsLastTime(const Basis& basis, uint64_t frame) {
    if (!mKept || !mKept->current || !basis.Same(mKept->basis) || !mCullingFrustum || !KeptListsFit())
        return false;
    if (mKept->basis.counts.fieldChanges != basis.counts.fieldChanges) {
        // A view in which some renderer changes in every frame, such as its material's values, fails the check at
        // that renderer each time: after a failed check the camera waits a while before the next, longer after each.
        constexpr uint32_t kLongestWait = 32;
        if (mKept->waited < std::min(kLongestWait, (uint32_t{1} << std::min(mKept->misses, 5u)) - 1)) {
            ++mKept->waited;
            return false;
        }
        mKept->waited = 0;
        const bool same = ListsStillHold(basis);
        mKept->misses = same ? 0 : mKept->misses + 1;
        if (!same)
            return false;
    }
    // Each renderer in view is so in this frame, without being told.
    Renderer::FoundInViewAsLastTime(mLists.inView, frame);
    // The projectors' items are gathered again after.
    mSurfaceItems = mKept->surfaceItems;
    mLists.items.resize(mSurfaceItems);
    mBlocksInView = mKept->blocks;
    mExtrasInView = mKept->extras;
    mGatheredInCulling = true;
    mBasisHolds = true;
    mListsTaken = mKept->withoutProjections;
    mCamera.mMayListenInViewLastTime = false;
    NoteCountsAtCull(Counts::Now());
    return true;
}

void CameraPass::NotifyListeners() {
    // Then no listener is told anything, so none can give an object a listener.
    if (mMayListenInView == 0)
        return;
    for (size_t i = 0; i < mLists.visible.size(); ++i) {
        const Visible& visible = mLists.visible[i];
        // A listener may have given some object a listener since.
        if (!mLists.seen[i].mayListen && SceneObject::LayerOrComponentChanges() == mObjectChangesAtCull)
            continue;
        // By index, from after the transform: a listener may add components.
        const List<Ref<Component>>& components = visible.renderer->OwnObject().Components();
        for (int i = 1; i < components.Count(); ++i) {
            Component* component = components[i].Get();
            if (!component || component == visible.renderer || !component->IsActiveAndEnabled())
                continue;
            if (auto* listener = dynamic_cast<WillRenderListener*>(component))
                Log::Guard("OnWillRender", [&] { listener->OnWillRender(mCamera); });
        }
    }
}

void CameraPass::FindFilters() {
    mLists.filters.clear();
    // A component is a filter or not from the moment it is added, which moves the count: an object found with none
    // has none while the count stands, however its components are switched on and off.
    const uint64_t changes = SceneObject::LayerOrComponentChanges();
    if (mCamera.mWithoutFiltersAt == changes)
        return;
    bool any = false;
    for (const Ref<Component>& component : mCamera.OwnObject().Components()) {
        if (!component || !dynamic_cast<ImageFilter*>(component.Get()))
            continue;
        any = true;
        if (component->IsActiveAndEnabled())
            mLists.filters.push_back(component.Get());
    }
    mCamera.mWithoutFiltersAt = any ? Camera::kNoCount : changes;
}

void CameraPass::GatherItems() {
    if (!mGatheredInCulling) {
        const Viewpoint viewpoint = Viewpoint::FromView(mView, mCamera.orthographic);
        const int count = static_cast<int>(mLists.visible.size());
        mLists.prepared.clear();
        mLists.prepared.reserve(count);
        // Most renderers have one material.
        Gathering gathering(mLists.items, count);
        // What culling has of a mesh renderer is good while nothing has moved since; the listeners may have moved it,
        // or switched renderers on or off, which moves their records.
        gathering.recordsStand = Renderer::CullRecordMoves() == mRecordMovesAtCull;
        const bool culledPosesStand = PoseChanges::Count() == mPoseChangesAtCull && gathering.recordsStand;
        for (int index = 0; index < count; ++index) {
            PrefetchForGathering(mLists.visible, index);
            GatherRenderer(index, viewpoint, culledPosesStand, gathering);
        }
        gathering.Finish();
        mBlocksInView = gathering.blocks;
    }
    GatherProjectedItems();
    mListsStand = mListsTaken && mLists.items.size() == mSurfaceItems;
    SortItems();
}

/// Into the order of their keys, which are all different. A comparison sort mispredicts about every other branch on
/// keys in no order; this sorts stably by one byte at a time, from the last byte of the keys to the first, skipping
/// the bytes that all keys share and the words of the key that the items are already in the order of (the gathering
/// goes in the order of enabling, which is that of the last word, more often than not). A view that has not changed
/// gathers its items in the order of last time, and their keys in that order again, which is tried first.
void CameraPass::SortItems() {
    constexpr size_t kFewItems = 48;
    constexpr int kByteValues = 256;
    constexpr int kWordBytes = 8;
    constexpr int kWords = std::tuple_size_v<decltype(Item::key)>;
    // Then the keys are the same as when that pass sorted them, and so is their order. A pass that culled but did not
    // draw has not sorted what it found.
    mDrawnAsTheyStand = mListsStand && mDrawsKept && mItemsInLastOrder;
    if (mDrawnAsTheyStand)
        return;
    Items& items = mLists.items;
    mItemsInLastOrder = false;
    if (items.size() <= kFewItems) {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        return;
    }
    if (SortAsLastTime()) {
        mItemsInLastOrder = true;
        return;
    }

    // The bits in which some key differs from the first.
    std::array<uint64_t, kWords> differing{};
    for (const Item& item : items) {
        for (int word = 0; word < kWords; ++word)
            differing[word] |= item.key[word] ^ items[0].key[word];
    }

    Items& space = mLists.sortSpace;
    space.resize(items.size());
    std::array<std::array<uint32_t, kByteValues>, kWordBytes> counts;
    // The last word of the key is the least significant, and within a word its lowest byte.
    for (int word = kWords - 1; word >= 0; --word) {
        if (differing[word] == 0)
            continue;
        const auto wordOf = [word](const Item& item) { return item.key[word]; };
        if (std::is_sorted(items.begin(), items.end(),
                           [&](const Item& a, const Item& b) { return wordOf(a) < wordOf(b); }))
            continue;
        counts = {};
        for (const Item& item : items) {
            for (int byte = 0; byte < kWordBytes; ++byte)
                ++counts[byte][static_cast<uint8_t>(wordOf(item) >> byte * 8)];
        }
        for (int byte = 0; byte < kWordBytes; ++byte) {
            if ((differing[word] >> byte * 8 & 0xFF) == 0)
                continue;
            std::array<uint32_t, kByteValues>& count = counts[byte];
            uint32_t start = 0;
            for (uint32_t& place : count)
                start += std::exchange(place, start);
            for (const Item& item : items)
                space[count[static_cast<uint8_t>(wordOf(item) >> byte * 8)]++] = item;
            items.swap(space);
        }
    }
    mLists.lastOrder.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        mLists.lastOrder[i] = items[i].gathered;
}

/// Whether the order that the last sorted items were gathered in leaves these items' keys in order: since the keys all
/// differ, that is then the only order of them. The items are read in that order where they lie, not moved.
bool CameraPass::SortAsLastTime() {
    if (mLists.lastOrder.size() != mLists.items.size())
        return false;
    const Item* const items = mLists.items.data();
    const uint32_t* const order = mLists.lastOrder.data();
    for (size_t i = 1; i < mLists.lastOrder.size(); ++i) {
        const auto& before = items[order[i - 1]].key;
        const auto& after = items[order[i]].key;
        // Most keys differ in their first or second word.
        const bool ascends = before[0] != after[0]   ? before[0] < after[0]
                             : before[1] != after[1] ? before[1] < after[1]
                                                     : before[2] < after[2];
        if (!ascends)
            return false;
    }
    return true;
}

void CameraPass::GatherProjectedItems() {
    const size_t surfaceCount = mLists.items.size();
    mLists.projections.clear();
    for (const Projector* projector : Projector::Running()) {
        if (!projector->material || !HasLayer(mCamera.cullingMask, projector->OwnObject().Layer()))
            continue;
        const int projection = static_cast<int>(mLists.projections.size());
        const Frustum box(mLists.projections.emplace_back(projector->WorldToBox()));
        for (size_t i = 0; i < surfaceCount; ++i) {
            const Item surface = mLists.items[i];
            const Visible& visible = mLists.visible[surface.visible];
            const bool repeatsSubMesh = i > 0 && mLists.items[i - 1].visible == surface.visible &&
                                        mLists.items[i - 1].subMesh == surface.subMesh;
            const bool receives = visible.renderer->receiveShadows &&
                                  surface.material->RenderQueue() <= kLastOpaqueQueue &&
                                  !HasLayer(projector->ignoreLayers, visible.renderer->OwnObject().Layer());
            if (receives && !repeatsSubMesh && box.Touches(mLists.seen[surface.visible].bounds))
                AddItem(surface.visible, *projector->material, surface.subMesh, surface.subMesh, projection);
        }
    }
}

void CameraPass::AddItem(int visible, const Material& material, int subMesh, int slot, int projection) {
    const Renderer& renderer = *mLists.visible[visible].renderer;
    // Whatever its own queue, a projection needs its surface to be there.
    const int queue = projection < 0 ? material.RenderQueue() : std::max(material.RenderQueue(), kLastOpaqueQueue + 1);
    const ItemSource source{.order = Sortable(renderer.sortingOrder),
                            .enabled = renderer.EnableSequence() << kSlotBits,
                            .distance = DistanceAhead(mLists.seen[visible].bounds.center),
                            .skinned = mLists.visible[visible].bones != nullptr};
    const auto gathered = static_cast<uint32_t>(mLists.items.size());
    Item& item = mLists.items.emplace_back();
    item.key = KeyOf(queue, queue <= kLastOpaqueQueue ? material.LookHash() : 0, subMesh, slot, source);
    item.material = &material;
    item.visible = visible;
    item.subMesh = subMesh;
    item.projection = projection;
    item.gathered = gathered;
}

ViewUniforms CameraPass::LitView() {
    ViewUniforms view(mView, mProjection, mSeen.worldToClip, mSeen.eye, mSeen.clipPlanes);
    auto& points = mLists.pointLights;
    points.clear();
    for (const Light* light : Light::Running()) {
        const Transform& transform = light->OwnTransform();
        const Color color = light->color * light->intensity;
        if (light->kind == LightKind::Point) {
            if (light->range > 0 && mSeen.frustum.Touches({transform.Position(), Vector3::One() * 2 * light->range}))
                points.emplace_back((transform.Position() - view.cameraPosition.XYZ()).SqrMagnitude(), light);
        } else if (color.Grayscale() > view.lightColor.Grayscale()) {
            view.lightColor = color;
            view.toLight = Vector4(-transform.Forward());
        }
    }

    const int count = std::min<int>(points.size(), ViewUniforms::kMaxPointLights);
    std::partial_sort(points.begin(), points.begin() + count, points.end());
    for (int i = 0; i < count; ++i) {
        const Light& light = *points[i].second;
        view.pointLights[i] = Vector4(light.OwnTransform().Position(), 1 / (light.range * light.range));
        view.pointLightColors[i] = light.color * light.intensity;
    }
    view.toLight.w = count;
    return view;
}

bool CameraPass::ClearsColor() const {
    return mCamera.clearMode == ClearMode::Sky || mCamera.clearMode == ClearMode::Color;
}

void CameraPass::DrawToOutput() {
    const Ref<RenderTexture> output = mCamera.targetTexture;
    const Rect rect = mCamera.PixelRect();
    const PixelArea area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                         static_cast<int>(rect.height)};
    if (area.width < 1 || area.height < 1)
        return;

    FindFilters();
    const bool filtered = !mLists.filters.empty();
    const int samples = !output && mCamera.allowMultisampling && ClearsColor() ? Graphics::AntiAliasing() : 1;
    Ref<RenderTexture> scene = mCamera.ColorBuffer();
    Ref<RenderTexture> borrowed;
    if (scene) {
        DrawScene(scene.Get(), PixelArea::Of(scene.Get()), mCamera.DepthBuffer().Get());
        if (!filtered)
            return;
    } else if (filtered || samples > 1) {
        const bool hdr = filtered && mCamera.allowHdr && ClearsColor();
        scene = borrowed = RenderTexture::GetTemporary(area.width, area.height, kSceneDepthBits,
                                                       hdr ? TextureFormat::RgbaHalf : TextureFormat::Rgba8, samples);
        if (!ClearsColor()) {
            Graphics::Clear(scene, Color::Clear());
            GpuBatch().Copy(output.Get(), area, scene.Get(), PixelArea::Of(scene.Get()));
        }
        DrawScene(scene.Get(), PixelArea::Of(scene.Get()), nullptr);
    } else {
        DrawScene(output.Get(), area, nullptr);
        return;
    }

    const Ref<RenderTexture> activeTarget = Graphics::ActiveTarget();
    const Ref<RenderTexture> result = RunFilters(scene, area);
    if (result && output && output->Samples() > 1)
        Graphics::Blit(result, output);
    else if (result)
        GpuBatch().Copy(result.Get(), PixelArea::Of(result.Get()), output.Get(), area);
    Graphics::ActiveTarget(activeTarget);
    if (result != scene)
        RenderTexture::ReleaseTemporary(result);
    RenderTexture::ReleaseTemporary(borrowed);
}

/// Answers `source` itself, or a temporary texture.
Ref<RenderTexture> CameraPass::RunFilters(Ref<RenderTexture> source, const PixelArea& area) {
    const Ref<RenderTexture> scene = source;
    for (Component* component : mLists.filters) {
        if (!source || !component->IsActiveAndEnabled())
            continue;
        const TextureFormat format = component == mLists.filters.back() ? TextureFormat::Rgba8 : source->Format();
        Ref<RenderTexture> spare = RenderTexture::GetTemporary(area.width, area.height, 0, format);
        auto& filter = dynamic_cast<ImageFilter&>(*component);
        if (Log::Guard("OnRenderImage", [&] { filter.OnRenderImage(source, spare); }))
            std::swap(source, spare);
        if (spare != scene)
            RenderTexture::ReleaseTemporary(spare);
    }
    return source;
}

void CameraPass::DrawScene(RenderTexture* color, const PixelArea& area, RenderTexture* depth) {
    GatherItems();
    GpuBatch batch;
    if (mCamera.clearMode != ClearMode::Nothing)
        batch.SetTargetAndClear(color, area, depth,
                                ClearsColor() ? std::optional(mCamera.backgroundColor) : std::nullopt, true);
    else
        batch.SetTarget(color, area, depth);
    batch.SetView(LitView());
    if (mCamera.clearMode == ClearMode::Sky && Environment::current.sky)
        DrawSky(batch, *Environment::current.sky);

    // The draws go through the gathered records in the order of their materials. Plain draws go to the batch
    // together, all that come one after another, so that where one draws like the last nothing of ours but a short
    // loop runs between the driver's calls, and the driver's work does not push ours out of the processor's caches
    // nor ours the driver's. The lists do not change meanwhile, so the walk keeps where they lie, and it comes in
    // two kinds, for items sorted where they lie and for items read in the order of last time.
    const Item* const items = mLists.items.data();
    if (mItemsInLastOrder) {
        const uint32_t* const order = mLists.lastOrder.data();
        DrawItems(batch, [items, order](size_t i) -> const Item& { return items[order[i]]; });
    } else {
        DrawItems(batch, [items](size_t i) -> const Item& { return items[i]; });
    }
}

/// Writes out the plain draws and notes the others, in a loop that calls nothing, then hands them to the batch in
/// order. `itemAt` gives the item drawn at each place.
template <class ItemAt>
void CameraPass::DrawItems(GpuBatch& batch, const ItemAt& itemAt) {
    const size_t count = mLists.items.size();
    // Only grown, so that a steady frame writes no more than its draws.
    if (mLists.plainDraws.size() < count)
        mLists.plainDraws.resize(count);
    if (mLists.otherDraws.size() < count)
        mLists.otherDraws.resize(count);
    // Lists that stand as the last pass that drew them left them are written out already.
    if (!mDrawnAsTheyStand)
        WriteDraws(itemAt);
    mLists.drawsWritten = true;
    HandDraws(batch, itemAt);
}

/// Writes the plain draws into `Lists::plainDraws` and the places of the others into `Lists::otherDraws`, and counts
/// them.
template <class ItemAt>
void CameraPass::WriteDraws(const ItemAt& itemAt) {
    const size_t count = mLists.items.size();
    const Visible* const visibles = mLists.visible.data();
    const Seen* const seen = mLists.seen.data();
    GpuBatch::Repeat* const plain = mLists.plainDraws.data();
    uint32_t* const others = mLists.otherDraws.data();
    // Gathering has just written the records that this reads.
    GpuBatch::Repeat* written = plain;
    uint32_t* noted = others;
    for (size_t i = 0; i < count; ++i) {
        const Item& item = itemAt(i);
        const Visible& visible = visibles[item.visible];
        if (item.projection >= 0 || visible.overrides || visible.lightMap || !visible.mesh) [[unlikely]] {
            *noted++ = static_cast<uint32_t>(i);
            continue;
        }
        const GpuBatch::Repeat* last = written == plain ? nullptr : written - 1;
        GpuBatch::Repeat& draw = *written++;
        draw.repeatsLast = last && last->material == item.material && last->mesh == visible.mesh &&
                           last->subMesh == item.subMesh && !last->bones && !visible.bones;
        draw.material = item.material;
        draw.toWorld = visible.toWorld;
        draw.mesh = visible.mesh;
        draw.bones = visible.bones;
        draw.subMesh = item.subMesh;
        draw.mirrored = seen[item.visible].mirrored;
    }
    mLists.plainCount = static_cast<size_t>(written - plain);
    mLists.otherCount = static_cast<size_t>(noted - others);
}

/// Hands the draws that `WriteDraws` wrote to the batch: each run of plain draws together, and each other draw alone
/// with what sets it apart.
template <class ItemAt>
void CameraPass::HandDraws(GpuBatch& batch, const ItemAt& itemAt) {
    const Visible* const visibles = mLists.visible.data();
    const GpuBatch::Repeat* const plain = mLists.plainDraws.data();
    const uint32_t* const others = mLists.otherDraws.data();
    const size_t plainCount = mLists.plainCount;
    const size_t otherCount = mLists.otherCount;
    // A property block lies apart from its renderer, and its values apart from it.
    const bool blocks = mBlocksInView > 0;
    constexpr size_t kBlocksAhead = 2;
    constexpr size_t kBlockValuesAhead = 1;
    const auto blockOf = [&](size_t other) { return visibles[itemAt(others[other]).visible].overrides; };
    size_t handed = 0;
    for (size_t k = 0; k < otherCount; ++k) {
        if (blocks) {
            if (k + kBlocksAhead < otherCount) {
                if (const ShaderValues* block = blockOf(k + kBlocksAhead))
                    PrefetchBytes(block, sizeof(ShaderValues));
            }
            if (k + kBlockValuesAhead < otherCount) {
                if (const ShaderValues* block = blockOf(k + kBlockValuesAhead))
                    block->PrefetchValues();
            }
        }
        // Each item before this one that was not a plain draw is noted before it.
        const size_t plainBefore = others[k] - k;
        if (plainBefore > handed)
            batch.DrawPlain({plain + handed, plainBefore - handed});
        handed = plainBefore;
        const Item& item = itemAt(others[k]);
        const Visible& visible = visibles[item.visible];
        const bool projected = item.projection >= 0;
        const Geometry geometry{visible.mesh, *visible.toWorld, visible.bones};
        batch.Draw({.geometry = geometry,
                    .material = *item.material,
                    .subMesh = item.subMesh,
                    .overrides = projected ? nullptr : visible.overrides,
                    .lightMap = visible.lightMap,
                    .lightMapScaleOffset = visible.renderer->lightMapScaleOffset,
                    .projector = projected ? &mLists.projections[item.projection] : nullptr});
    }
    if (plainCount > handed)
        batch.DrawPlain({plain + handed, plainCount - handed});
}

/// The sky is the inside of a cube around the camera, whose corners lie just short of the far plane.
void CameraPass::DrawSky(GpuBatch& batch, const Material& sky) const {
    const Vector3 eye = mSeen.eye.XYZ();
    const Geometry cube{Mesh::Cube().Get(), Matrix4x4::TRS(eye, {}, Vector3::One() * mCamera.farClip)};
    batch.Draw({.geometry = cube, .material = sky, .flat = true});
}

} // namespace Host
