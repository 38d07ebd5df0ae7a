#pragma once

#include "host/object/SceneObject.h"
#include "host/render/Camera.h"
#include "host/render/Frustum.h"
#include "host/render/gpu/GpuBatch.h"

namespace Host {

class Light;

/// One rendering of one camera: culling, hooks, sorting, drawing and image filters. For `Camera` alone.
/// Passes nest; the lists they work in are kept from frame to frame, so that a steady frame allocates nothing.
class CameraPass {
public:
    explicit CameraPass(Camera& camera);
    CameraPass(const CameraPass&) = delete;
    ~CameraPass();

    void Run();
    /// Hands what the camera's last pass kept to the passes to come, whatever camera they are for, or lets it go.
    static void GiveBackLists(Camera& camera);

private:
    CameraPass(Camera& camera, Camera::Spaces& spaces);

    /// What drawing needs of a renderer is copied here while it is gathered, so that the draws, which run in the
    /// order of their materials, do not go back to the renderers. One cache line, which is all that the draws read
    /// of it; the pose lies apart, in the renderer's culling record or in `Lists::prepared`.
    struct alignas(64) Visible {
        Mesh* mesh = nullptr;
        GpuBones* bones = nullptr;
        const Matrix4x4* toWorld = nullptr;
        const ShaderValues* overrides = nullptr;
        Texture* lightMap = nullptr;
        Renderer* renderer;
        /// As in `CullRecord`; the renderer's geometry is then that mesh at the pose that culling found.
        const Ref<Mesh>* boundsMesh;
        Transform* transform;
    };

    /// What culling found of a renderer in view besides, in the order of `Lists::visible`.
    struct Seen {
        Bounds bounds;
        bool mayListen;
        /// Whether `Visible::toWorld` turns front faces into back faces, so that the draws need not read the pose.
        bool mirrored;
    };

    struct Item {
        /// The render queue and the sorting order, then what orders items within those, then the tie-breaker.
        std::array<uint64_t, 3> key;
        const Material* material;
        int visible;
        int subMesh;
        /// Into `Lists::projections`, or -1.
        int projection;
        /// Its place in the order of gathering.
        uint32_t gathered;
    };

    /// Makes a record that has nothing to set up without writing it, so that room made for a frame's records is
    /// written once, by whoever fills it.
    template <class T>
    struct LeftUnwritten : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = LeftUnwritten<U>;
        };
        template <class U, class... Arguments>
        void construct(U* place, Arguments&&... arguments) {
            if constexpr (sizeof...(Arguments) == 0)
                ::new (static_cast<void*>(place)) U;
            else
                ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
        }
    };
    static_assert(std::is_trivially_default_constructible_v<Item>);
    using Items = std::vector<Item, LeftUnwritten<Item>>;

    struct Lists {
        std::vector<Visible> visible;
        std::vector<Seen> seen;
        /// The geometry of the renderers that were asked for it while gathering, in room made beforehand so that
        /// `Visible::toWorld` can point into it.
        std::vector<Geometry> prepared;
        Items items;
        /// Room for sorting `items`.
        Items sortSpace;
        /// The places in the order of gathering of the items last sorted, in their sorted order.
        std::vector<uint32_t> lastOrder;
        /// Room for the plain draws handed to the batch together; its size is only ever grown.
        std::vector<GpuBatch::Repeat> plainDraws;
        /// The places in the order of drawing of the items that are not plain draws.
        std::vector<uint32_t> otherDraws;
        /// How many of `plainDraws` and `otherDraws` the last drawing wrote, and whether it wrote them from these lists
        /// as they now stand.
        size_t plainCount = 0;
        size_t otherCount = 0;
        bool drawsWritten = false;
        std::vector<Matrix4x4> projections;
        std::vector<Component*> filters;
        /// Which records culling found in view, a bit each by their place.
        std::vector<uint64_t> inView;
        std::vector<std::pair<float, const Light*>> pointLights;
    };

    /// The counts of the changes that what culling and gathering find depends on, read at once, and kept and compared
    /// together. Each only ever grows.
    struct Counts {
        /// `SceneObject::LayerOrComponentChanges()`: what moves a renderer's layer or listeners.
        uint64_t objectChanges = 0;
        /// `PoseChanges::Count()`: what moves a renderer's pose.
        uint64_t poseChanges = 0;
        /// That and `Mesh::BoundsChanges()`: what moves a renderer's bounds, where they follow its mesh.
        uint64_t boundsChanges = 0;
        /// `Renderer::CullRecordMoves()`: what moves the records, into which the lists point.
        uint64_t recordMoves = 0;
        /// How many times some camera's culling had found a renderer with a mesh other than its record's.
        uint64_t meshesFound = 0;
        /// `FieldChanges::Count()`: what no count above covers, such as renderers' meshes, materials, blocks, light
        /// maps and orders, and the materials' queues and looks.
        uint64_t fieldChanges = 0;

        static Counts Now();
        /// Whether every renderer's record reads as it did at `other`: its layer, listeners, bounds and place. Changes
        /// of fields aside, which the kept lists are checked against renderer by renderer.
        bool RecordsAsAt(const Counts& other) const;
    };

    /// What culling and gathering are made from besides the renderers themselves: the camera's view and culling, and
    /// the counts of changes. Where all of it stands, each renderer whose bounds follow its mesh has the bounds that it
    /// had.
    struct Basis {
        Matrix4x4 view;
        Matrix4x4 projection;
        std::optional<Rect> cullingArea;
        int cullingMask = 0;
        std::array<float, SceneObject::LayerCount> limits{};
        Counts counts;

        /// Bit for bit, so that nothing that tells two views apart is taken for the same; the counts as
        /// `Counts::RecordsAsAt`.
        bool Same(const Basis& other) const;
    };

    void Cull();
    Basis BasisNow() const;
    struct Culling;
    void CullRecords(const Frustum& frustum);
    bool RecordInView(CullRecord& record, Culling& culling) const;
    struct Gathering;
    void AddInView(size_t place, CullRecord& record, Culling& culling, Gathering& gathering);
    void FinishCulling(const Culling& culling, Gathering& gathering);
    void NoteCountsAtCull(const Counts& now);
    bool CullAsLastTime(const Basis& basis, uint64_t frame);
    bool KeptListsFit() const;
    bool ListsStillHold(const Basis& basis);
    void NotifyListeners();
    template <class Keys, class Take>
    bool TakeItems(const Renderer& renderer, const Mesh* mesh, bool skinned, float distance, Keys& keys,
                   Take&& take) const;

    void FindFilters();
    void GatherItems();
    void GatherRenderer(int index, const Viewpoint& viewpoint, bool culledPosesStand, Gathering& gathering);
    void GatherProjectedItems();
    void SortItems();
    bool SortAsLastTime();
    void AddItem(int visible, const Material& material, int subMesh, int slot, int projection);
    float DistanceAhead(const Vector3& point) const;
    ViewUniforms LitView();

    void DrawToOutput();
    void DrawScene(RenderTexture* color, const PixelArea& area, RenderTexture* depth);
    template <class ItemAt>
    void DrawItems(GpuBatch& batch, const ItemAt& itemAt);
    template <class ItemAt>
    void WriteDraws(const ItemAt& itemAt);
    template <class ItemAt>
    void HandDraws(GpuBatch& batch, const ItemAt& itemAt);
    void DrawSky(GpuBatch& batch, const Material& sky) const;
    Ref<RenderTexture> RunFilters(Ref<RenderTexture> source, const PixelArea& area);
    bool ClearsColor() const;

    static inline std::vector<Lists> sSpareLists;
    friend struct Camera::KeptPass;

    Camera& mCamera;
    const Matrix4x4 mView;
    const Matrix4x4 mProjection;
    /// Made once for each view of the camera, not for each pass.
    const Camera::Spaces::Seen mSeen;
    /// `mSeen.frustum` narrowed to the camera's culling area; null where that is empty.
    const std::optional<Frustum> mCullingFrustum;
    Lists mLists;
    /// `SceneObject::LayerOrComponentChanges()` when the renderers were culled.
    uint64_t mObjectChangesAtCull = 0;
    /// `PoseChanges::Count()` when the renderers were culled.
    uint64_t mPoseChangesAtCull = 0;
    /// `Renderer::CullRecordMoves()` when the renderers were culled: while it stands, poses in the records are good.
    uint64_t mRecordMovesAtCull = 0;
    /// Whether the sorted order of the items is `Lists::lastOrder`, which they were then left out of, not their own.
    bool mItemsInLastOrder = false;
    /// `Lists::drawsWritten` as the lists came to this pass.
    bool mDrawsKept = false;
    /// Whether the lists stand as the last pass that drew them left them: sorted, and written out for the batch.
    bool mDrawnAsTheyStand = false;
    /// How many of the renderers that culling found may have a listener.
    size_t mMayListenInView = 0;
    /// How many of the renderers gathered have a property block.
    size_t mBlocksInView = 0;
    /// Whether culling gathered the items too, which it does where no renderer in view may have a listener, since
    /// then nothing runs between the two.
    bool mGatheredInCulling = false;
    /// What this culling was made from, and whether what it found is what culling and gathering make of that: nothing
    /// counted changed meanwhile, and it gathered too. How many of the items are the renderers' own, before those of
    /// projectors.
    Basis mBasis;
    bool mBasisHolds = false;
    size_t mSurfaceItems = 0;
    /// How many renderers in view have a property block or a light map, where culling gathered.
    size_t mExtrasInView = 0;
    /// Whether culling took the lists as this camera's last pass left them, and that pass's items were all the
    /// renderers' own.
    bool mListsTaken = false;
    /// Whether the lists are the ones that this camera's last pass drew, and nothing in them changed: culling took them
    /// as they stood, and no projector adds items. Known once gathering has gathered the projectors' items.
    bool mListsStand = false;
    /// What the camera's last pass kept for this one, which keeps it for the next.
    std::shared_ptr<Camera::KeptPass> mKept;
};

} // namespace Host
