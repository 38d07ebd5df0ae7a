#pragma once

#include "collision/geometry/AABB.h"
#include "entity/UEEntityParam.h"
#include "host/math/Color.h"
#include "host/math/Quaternion.h"
#include "host/object/LargePages.h"
#include "resource/UEGameObjectResource.h"

namespace Host {
class Animator;
class PropertyBlock;
class Renderer;
} // namespace Host

namespace RUDavado {

class ElementEffectInfo;
class UEActorEntity;
class UEDebugAABB;
class UEEffect;
class UEEntityEffectComponent;
class UEEntityShakeComponent;
class UEMaterialMan;
enum class UEMaterialType;
struct MaterialParam;
struct UEEffectParam;
struct UEShakeParam;

/// One pooled scene object, made from one asset. A pool owns it, ticks it while it is in use, and later reuses it, so
/// whoever outlives a use keeps the `GUID` instead of the entity. Main thread only.
///
/// Pose, parent, visibility and layer may be set at any time: while the object is loading they are stored, and they
/// are applied when it arrives. Load results are queued, and reach `OnLoadResource` in the next `Update`.
///
/// It starts on a cache line, so that what its ticks read takes as few lines as it can.
class alignas(64) UEEntity : public UEGameObjectResource {
public:
    // What a frame's walks read for every character lies on a few pages: see LargePages.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }
    /// Below the world: where idle entities wait, and where one is put whose position was never set.
    static constexpr Vector3 DEFAULT_POSITION{0, -100, 0};
    /// The `EntityType` of the player at this client.
    static constexpr int kHostPlayerType = 1;

    UE_SCRIPT UEEntity();
    ~UEEntity() override;

    /// A kind number given by scripts.
    UE_SCRIPT int EntityType = 0;
    UE_SCRIPT UEENTITY_LOAD_TYPE LoadType = UEENTITY_LOAD_TYPE::WAITING;
    /// The model keeps the anchor of the name above the head in place.
    UE_SCRIPT bool UpdateHeadName = false;
    bool InUse = true;
    /// While a dissolve effect runs.
    bool IsDissolving = false;
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;

protected:
    // What the ticks read of an entity lies in its first lines, from the bases' fields up to `mMaterialMan`, so that
    // the pools' walks ask for those alone (`PrefetchFields`); what the ticks do not read follows.
    bool mVisible = true;
    /// What was last applied to the object.
    bool mRendererVisible = true;
    bool mIsDebug = false;

private:
    List<UEEntityCallBackData> mCallBackLst;
    Ref<UEMaterialMan> mMaterialMan;

public:
    UE_SCRIPT EntityLoadEvent OnLoadResource;
    /// Shows or hides the name above the head.
    UE_SCRIPT Event<void(bool)> OnNameCallBack;

    List<Ref<ElementEffectInfo>> ElementInfoLst;
    // Each is made on first use.
    Ref<UEEntityEffectComponent> EffectMan;
    Ref<UEEntityShakeComponent> ShakeComp;

    // The life cycle

    /// Starts a further use. False when the object has not arrived yet; its arrival then reports to the new request.
    virtual bool Begin(const UEEntityParam& param);
    bool Load() override;
    bool OnLoadRes(const std::string& name) override;
    bool LoadingFailed() const;
    /// `deltime` is in seconds.
    void Update(float deltime) override;
    /// Ask the processor for the memory that the ticks read, while a walk over many entities ticks the ones before:
    /// first the entity's own fields, then (step 0) what the entity refers to, then (step 1) what those refer to, and
    /// so on for as many steps as `kPrefetchSteps`. No step waits for memory beyond what the step before asked for: a
    /// step reads only the pointers that the steps before brought in, and never tests the objects that they point at.
    UE_NO_HOOK static void PrefetchFields(const UEEntity* entity);
    UE_NO_HOOK virtual void PrefetchTick(int step) const;
    static constexpr int kPrefetchSteps = 6;
    /// The same for the late tick, which reads only the components, and for an actor its model and the model's parts:
    /// (step 0) the list of components, then (1) the components, and so on.
    UE_NO_HOOK virtual void PrefetchLateTick(int step) const;
    static constexpr int kLatePrefetchSteps = 3;
    /// Asks for the lines of `bytes` from `object`, which may be null.
    UE_NO_HOOK static void PrefetchLines(const void* object, size_t bytes);
    /// Asks for a list's memory at step 0, and for the first line of each of its objects at step 1.
    template <class T, class Allocator>
    static void PrefetchListSteps(const List<Ref<T>, Allocator>& list, int step) {
        if (step == 0) {
            __builtin_prefetch(list.data());
        } else if (step == 1) {
            for (const Ref<T>& item : list)
                __builtin_prefetch(item.GetStored());
        }
    }
    /// Ends a use, and parks the object under `parent`. Queued messages are dropped.
    virtual void Reset(const Handle<Host::Transform>& parent);
    void Destroy() override;
    void OnDestroy() override;
    void DestoryObject() override;
    /// Measures the box again, and refreshes the effects and element looks.
    UE_SCRIPT void SetGameObjectState() override;
    /// Changes whenever a use ends, unlike the id.
    uint32_t UseNumber() const { return mUseNumber; }
    /// For effects.
    virtual bool SetPlayState(EFFECT_PLAY_STATE state);

    /// The one entry for load results. A whole-entity message is queued for `callbacks`. A part's message reaches
    /// `callbacks` at once and empties them; a loaded skin or attachment is also queued for `OnLoadResource`.
    void SendModelLoaded(const UEEntityMessageParam& message, EntityLoadEvent& callbacks);
    /// Delivers the queue.
    void BoardCastAction();

    // Pose

    UE_SCRIPT UE_PROPERTY Vector3 Position() const { return GetPos(); }
    UE_SCRIPT UE_PROPERTY void Position(const Vector3& position) { SetPos(position); }
    UE_SCRIPT UE_PROPERTY Vector3 LocalPosition() const { return GetLocalPos(); }
    UE_SCRIPT UE_PROPERTY void LocalPosition(const Vector3& position) { SetLocalPos(position); }
    UE_SCRIPT UE_PROPERTY Quaternion Rotation() const { return GetRotation(); }
    UE_SCRIPT UE_PROPERTY void Rotation(const Quaternion& rotation) { SetRotation(rotation); }
    UE_SCRIPT UE_PROPERTY Quaternion LocalRotation() const { return GetLocalRotation(); }
    UE_SCRIPT UE_PROPERTY void LocalRotation(const Quaternion& rotation) { SetLocalRotation(rotation); }
    UE_SCRIPT UE_PROPERTY Vector3 Direction() const { return GetDirection(); }
    UE_SCRIPT UE_PROPERTY void Direction(const Vector3& direction) { SetDirection(direction); }
    /// The entity's own scale, without that of its model.
    UE_SCRIPT UE_PROPERTY Vector3 Scale() const { return mScale; }
    UE_SCRIPT UE_PROPERTY void Scale(const Vector3& scale) { SetScale(scale); }
    UE_SCRIPT UE_PROPERTY Handle<Host::Transform> Parent() const { return GetParent(); }
    UE_SCRIPT UE_PROPERTY void Parent(const Handle<Host::Transform>& parent) { SetParent(parent); }

    Vector3 GetPos() const;
    void SetPos(const Vector3& position);
    UE_SCRIPT void SetPosFloat3(float x, float y, float z);
    Vector3 GetLocalPos() const;
    void SetLocalPos(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    UE_SCRIPT void SetRotationFloat3(float x, float y, float z, float w);
    Quaternion GetLocalRotation() const;
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 GetDirection() const;
    /// The zero vector is ignored.
    void SetDirection(const Vector3& direction);
    /// The transform's local scale.
    Vector3 GetScale() const;
    UE_SCRIPT void GetScaleFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    virtual void SetScale(const Vector3& scale);
    /// The scale that is put on the transform.
    virtual Vector3 GetEntityScale() const;
    void ResetEntityScale();
    Handle<Host::Transform> GetParent() const;
    /// The stored local pose then counts from `parent`.
    virtual void SetParent(const Handle<Host::Transform>& parent);
    /// Applies the stored parent or, without one, the stored pose.
    virtual void OnLoadSetParent();
    /// Applies the stored pose and scale.
    void OnLoadResSetPos();

    // Visibility and layer

    /// Setting it shows in the next update; `SetVisible` acts at once.
    UE_SCRIPT UE_PROPERTY bool Visible() const { return mVisible; }
    UE_SCRIPT UE_PROPERTY void Visible(bool visible) { mVisible = visible; }
    /// Answers whether the object was switched.
    virtual bool SetVisible(bool bVisible);
    /// The object's own active flag.
    bool RendererVisible() const;
    /// The object is active in the hierarchy.
    UE_SCRIPT UE_PROPERTY bool GlobalVisible() const;
    void ResetRenderVisible();

    UE_SCRIPT UE_PROPERTY int Layer() const { return mLayer; }
    UE_SCRIPT UE_PROPERTY void Layer(int layer) { SetLayer(layer); }
    /// The whole tree, but for the objects on the effect and interface layers.
    void SetLayer(int layer);
    /// The root object only. `Layer` stays as it is.
    virtual void SetRenderLayer(int layer, const std::string& excepthang);

    // Animation

    /// The one on the root object.
    Handle<Host::Animator> Animator();
    void ResetEntityAnimator();
    /// Runs when a whole-entity message passes.
    virtual void SetAnimator();

    // Effects, shakes and material effects

    /// Answers the effect's handle, or 0.
    uint32_t AddEffect(const UEEffectParam& param);
    /// Ends the effect.
    UE_SCRIPT bool RemoveEffect(uint32_t id);
    UE_SCRIPT bool RemoveEffect(const Ref<UEEffect>& effect);
    /// Lets the effect play on where it is, without the entity.
    bool LeaveEffect(uint32_t id);
    bool LeaveEffect(const Ref<UEEffect>& effect);
    void SetAllEffectVisible(bool visible);
    Ref<UEEffect> GetEffectByID(uint32_t id) const;
    /// A plain entity copies only the effects that are bound to the source's model.
    virtual void CopyEntityModelAndEffect(const Ref<UEActorEntity>& src);
    void OnWeaponGameObjectLoaded();
    /// Keeps the effects placed below `root`, which is about to go, for the next weapon to arrive.
    void HoldEffectsFrom(const Handle<Host::Transform>& root);
    EffectLV GetEffectLvForPlay() const;
    UE_SCRIPT void ShakeEntity(const UEShakeParam& param);

    /// Made on first use.
    UE_SCRIPT UE_PROPERTY Ref<UEMaterialMan> MaterialMan();
    bool SetMaterial(const MaterialParam& param);
    void StopMaterial(UEMaterialType type);
    UE_SCRIPT void StopAllMaterialChanges();
    /// Lets the running material effects take in new renderers.
    void ResetMaterial();

    // Element looks

    /// Does nothing for a plain entity.
    UE_SCRIPT virtual void SetElementEffectInfo(int modeltype, int hangerid, bool ismeshemission,
                                                const std::string& effectbindpoint, const std::string& effectpathname,
                                                const std::string& texturepathname,
                                                const std::string& textureNbpathname, float rimwidth, int lerptype,
                                                const Color& rimcolor, float illuminate, float specilluminate,
                                                float specilluminatefactor, const Color& tintColor1,
                                                const Color& tintColor2);
    /// Writes the dirty records to their renderers.
    virtual void ApplyElementInfo();
    /// Writes a dirty record to the first renderer of the tree.
    bool SetElementInfoToRender(const ElementEffectInfo& info);
    void RemoveElementInfo();

    // Transforms and renderers

    /// Absent without an object.
    UE_SCRIPT virtual std::optional<List<Handle<Host::Transform>>> GetTransforms() const;
    /// These answer null until the entity is loaded, and the root for "default" and for a name that is not found.
    virtual Handle<Host::Transform> GetBindPoint(const std::string& name) const;
    virtual Handle<Host::Transform> GetBindPoint(const std::string& name, const std::string& attachHangerName,
                                                 bool isattach) const;
    virtual Handle<Host::Transform> GetTransform(const std::string& name) const;
    /// The renderer from whose mesh an effect emits.
    virtual Handle<Renderer> GetSpecialRender(UEMODEL_TYPE modeltype, const std::string& subattacher);
    /// The renderers that material effects work on.
    virtual List<Handle<Renderer>> GetActiveRenderer(bool inattach, bool incombine);

    // Bounds and the self shadow

    /// Ignores the rotation, and takes the scale along x. Always answers the same box.
    UE_SCRIPT virtual AABB& GetAABBInWorld();
    virtual void UpdateModelAABB();
    /// Makes the model box square in plan, and stands it on the origin.
    void SetAABB();
    virtual void UpdateDebugAABB();
    void DebugShowAABBBox(bool show);
    void ReleaseDebugAABB();

    UE_SCRIPT void CreateSelfShadow();
    /// There is one self shadow at a time. It goes, whoever has it.
    UE_SCRIPT void DeleteSelfShadow();

protected:
    /// `IsLoaded`, for operations that change nothing.
    bool HasArrived() const { return mResStatus == ResStatus::OK; }
    /// `Begin` has taken the request's callback.
    virtual void OnLoadCallbackTaken();
    /// The load type that says how far the load has really come.
    virtual UEENTITY_LOAD_TYPE LoadProgress() const;
    /// Copies the effects of `src` that are bound to its model, but for those with these handles.
    void CopyEffects(const UEEntity& src, const List<uint32_t>& except);
    /// The model box at the entity's scale, with its centre form only.
    AABB& ScaledBox();
    void ReleaseMaterialMan();

    Vector3 mPosition;
    Vector3 mLocalPosition;
    Quaternion mRotation;
    Quaternion mLocalRotation;
    Vector3 mScale = Vector3::One();
    Vector3 mDirection = Vector3::Forward();
    Handle<Host::Transform> mParent;
    /// Below 1, an arriving object keeps its own.
    int mLayer = 0;
    uint32_t mUseNumber = 0;

    /// In the object's own space.
    AABB mAABB;
    AABB mAABBInWorld;
    Ref<UEDebugAABB> mDebugAABB;

private:
    void PrepareLoadedObject();
    void QueueEntityMessage(bool success, LOAD_ASYNC async);
    void DropQueuedMessages();
    void ClearStoredPose();
    Ref<UEEntityEffectComponent> RequireEffectMan();
    Handle<Renderer> FirstRenderer();

    /// Grows whenever the queue is dropped, which ends a delivery that is under way.
    uint32_t mQueueGeneration = 0;
    Handle<Host::Animator> mInnerAnimator;
    Handle<Renderer> mElementRender;
    Ref<PropertyBlock> mBlock;
};

} // namespace RUDavado
