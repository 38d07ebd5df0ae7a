#pragma once

#include "core/containers/WalkHold.h"
#include "entity/UEEntityComponent.h"
#include "entity/UEEntityMessageParam.h"
#include "host/math/Vector3.h"
#include "model/data/UEModelData.h"
#include "model/part/UEModelImplement.h"

namespace Host {
class MeshRenderer;
} // namespace Host

namespace RUDavado {

class ElementEffectInfo;
class UEActorEntity;
class UEAnimationStateData;
class UELogicActionBarMan;
class UEModelAnimationImplement;
class UEModelAttachImplement;
class UEModelDynCovImplement;
class UEModelNodeImplement;
class UEModelSkeleImplement;
class UEModelSkinImplement;
class UETransformMove;
struct AABB;
struct UEActionParam;

enum class MODEL_LOAD_STATE : int32_t {
    INIT = 0,
    LOADING_MODEL_DATA = 1,
    LOADING_MODEL_DATA_ERROR = 2,
    LOADING_SKELETON = 3,
    LOADING_SKELETON_ERROR = 4,
    LOADING_SKIN_ATTACH_ANIM = 5,
    LOADING_SKIN_ATTACH_ANIM_ERROR = 6,
    LOADING_SUCCED = 7,
};

/// Assembles a character from a model data file: the skeleton first, then the other parts. Once all skins, attachments
/// and animations are in, the skeleton's scene object becomes the entity's. It owns the parts and the action player,
/// and stays assembled while its actor waits in the pool. Main thread only.
///
/// A part may report inside the call that asks it to load, so a whole assembly can run inside `LoadModel`. The model
/// starts on a cache line, so that what its ticks read takes as few lines as it can.
class alignas(64) UEEntityModel : public UEEntityComponent {
public:
    /// Every frame reads it for every model, so it lies beside the parts (see LargePages).
    using PartList = LargePageList<Ref<UEModelImplement>>;

    UEEntityModel();
    ~UEEntityModel() override;

    MODEL_LOAD_STATE LoadingState = MODEL_LOAD_STATE::INIT;
    Ref<UELogicActionBarMan> ActionBarMan;
    /// The last node part of the list, or null.
    Ref<UEModelNodeImplement> NodeImplement;
    /// False from the start of an assembly until the entity is next shown. Hiding the entity does not clear it.
    bool Visible = true;

private:
    // What the ticks read of a model lies in its first lines, up to `mNameMove`, so that the walks over entities ask
    // for those alone (`PrefetchFields`); what the ticks do not read follows.
    /// Those of the file in its order, then those added later.
    PartList mListImplement;
    mutable WalkHold<UEModelImplement> mPartsHeld;
    Ref<UETransformMove> mNameMove;

public:
    /// The first skin of the file, for `SetDefaultSkin`.
    std::string SkinPath;
    bool HasDefaultSkin = false;
    /// "Bip001".
    Handle<Transform> SpinTrans;

    // Each is the last part of its kind in the list, or null.
    Ref<UEModelSkeleImplement> Skeleton() const { return mSkeleton; }
    Ref<UEModelAnimationImplement> ModelAnimation;
    Ref<UEModelDynCovImplement> DynCovImplement;

    /// Shared with every model of the same file, and so not to be changed.
    const Ref<UEModelData>& ModelData() const { return mData; }
    void ModelData(const Ref<UEModelData>& data) { mData = data; }
    const std::string& GetModName() const { return mModelName; }
    /// The folder of the skeleton's asset.
    std::string GetModelPath() const;
    Ref<UEActorEntity> ActorEntity() const;
    int GetEntityLayer() const;
    bool CanUseLowRes() const;
    /// How many carriers lie above this model, when it was loaded as an attachment.
    int AttachDepth() const { return mAttachDepth; }

    // Assembly

    void InitComp() override;
    void LoadModel(const std::string& name);
    void OnLoadData(const std::string& name, const Ref<Object>& obj);
    /// Replaces the parts by those of `data`, without loading them.
    bool SetModelData(const Ref<UEModelData>& data);
    void AddModelImplement(const Ref<UEModelImplement>& comp, const Ref<UEModelCompData>& data);
    /// Removes the parts that the actor's skip mask names, and clears the mask.
    void AddSkipFlag();
    void SetSkeleton();
    void OnSkeletonLoaded(const UEEntityMessageParam& param);
    /// Merges the skins once they are all in, and completes the entity once everything is.
    void OnModelCompLoaded(const UEEntityMessageParam& param);
    /// True also for a type without parts.
    bool IsAllCompLoaded(UEMODEL_TYPE type, Out<bool> needcombine) const;
    /// False for a type without parts.
    bool IsResLoaded(UEMODEL_TYPE type) const;
    /// The skin of `skintype` is the one that is reported afterwards.
    void CombineSkins(SkinModelType skintype);
    /// Applies the dyes that waited for a merge.
    void Dyeing();
    void SendSetSkin(const Ref<UEModelSkinImplement>& skin);
    /// Sends the model's own whole-entity message. Unless it is a success, the entity has failed.
    void SendLoadCallBack();
    /// Puts the action player's handler on the entity's load callback, once.
    void ChainActionHandler();
    /// Drops everything assembled. The data and the state stay.
    void ResetInfo();
    bool HasChildExceptSkeleton() const;
    void DestorySkeleMesh();
    void DestroyRenderMesh();

    // Hang points and transforms. The tables are filled when the skeleton arrives.

    void SetupTransforms();
    const OrderedMap<std::string, Handle<Transform>>& GetSkeletonTransforms() const { return mDictSkeletonTransforms; }
    Handle<Transform> GetSkeletonTransform(const std::string& name) const;
    /// Changes whenever the table of the skeleton's transforms is dropped, and differs from every other model's; in
    /// between, a name keeps its transform.
    uint32_t SkeletonGeneration() const { return mSkeletonGeneration; }
    /// The names that contain `prename`.
    List<std::string> GetBoneListByPreName(const std::string& prename) const;
    /// The skeleton's root when it has no such points.
    Handle<Transform> GetNearestBJHangPoint(const Vector3& curPos) const;
    /// An empty hanger name, or "default", means the first attachment. `usemodeltrans` counts only when there is no
    /// such attachment.
    Handle<Transform> GetAttachTransform(const std::string& name, const std::string& hangerName,
                                         bool usemodeltrans) const;
    /// The skeleton's root.
    Handle<Transform> ModelTransform() const;
    /// The position of `SpinTrans`, or zero.
    Vector3 GetCenterPos() const;
    bool GetModelAABB(InOut<AABB> aabb) const;

    // Renderers

    Handle<Renderer> GetSpecialRender(UEMODEL_TYPE modeltype, const std::string& subattacher) const;
    /// The first plain mesh of an attachment.
    Handle<MeshRenderer> GetSpecialFilter(UEMODEL_TYPE modeltype, const std::string& subattacher) const;
    /// The next call refills the same list.
    const List<Handle<Renderer>>& GetActiveRenderer(bool inattach, bool incombine);
    void SetRenderLayer(int layer, const std::string& excepthang);

    // Parts and animation states

    const PartList& Parts() const { return mListImplement; }
    Ref<UEModelAttachImplement> GetAttachImplementByHangerName(const std::string& name) const;
    Ref<UEModelSkinImplement> GetSkinImplementByType(SkinModelType type) const;
    /// The entity on the hanger, or else its scene object.
    Ref<Object> GetAttacher(const std::string& hanger) const;
    /// The same, but an actor is answered as its scene object.
    Ref<Object> GetModelAttacher(const std::string& hanger) const;

    /// The first part of exactly that class.
    template <class T>
    Ref<T> GetModelImplement() const {
        return FirstOfExactClass<T>(mListImplement);
    }
    template <class T>
    Ref<T> GetModelData() const {
        return mData ? mData->GetModelData<T>() : nullptr;
    }

    Ref<UEAnimationStateData> GetAnimDataByClipName(const std::string& clipname) const;
    Ref<UEAnimationStateData> GetAnimDataByClipNameHash(uint32_t clipnamehash) const;
    /// Absent until the entity has its object, and without an animation record.
    std::optional<List<std::string>> GetAnimationClipList() const;
    std::optional<List<std::string>> GetAnimationClipPathNameList() const;

    // Skins and attachments at run time. Asking for what is there already answers false.
    // `hh` is the hang point on the carrier, `cc` the one on what it carries.

    /// An empty path removes the skin.
    bool SetModelSkin(const std::string& skinpathname, SkinModelType type);
    bool SetDefaultSkin(SkinModelType type);
    /// No skin shows until the next one has arrived.
    bool RemoveSkin(SkinModelType type);
    bool FashionDyeing(const Ref<FashionDyeingInfo>& info);

    /// Replaces whatever is on the hanger.
    bool EquipAttacher(const std::string& hanger, const std::string& file, const std::string& hh,
                       const std::string& cc);
    /// The entity goes back to the pool with the attachment, unless it is detached first.
    bool AddEntityAttacher(const std::string& hanger, const Ref<UEEntity>& entity, const std::string& hh,
                           const std::string& cc);
    /// Refuses a hanger that is taken.
    bool AddObjectAttacher(const std::string& hanger, const std::optional<std::string>& file, const std::string& hh,
                           const std::string& cc);
    /// The caller keeps the entity.
    bool DettachEntityHanger(const std::string& hanger);
    void ChangeAttacherHangPoint(const std::string& hanger, const std::string& newhh, const std::string& newcc,
                                 ATTACH_FOLLOW_TYPE type);
    void RemoveAttacher(const std::string& hanger);
    void RemoveAttachImplementByHangerName(const std::string& name);
    /// The attachments of the file.
    bool SetDefaultAttacher();
    void RemoveDefaultAttacher();
    /// Takes the other's skins and attachments. Skins of a type that it lacks stay.
    bool CopyModel(const Ref<UEEntityModel>& model);
    void DeletUnNecessaryAttachImplement(const UEEntityModel& model);

    /// Writes a dirty record to the attachment on its hanger.
    bool ApplyElementInfo(ElementEffectInfo& info);
    // Attachments call these.
    void OnWeaponGameObjectLoaded();
    /// Before `carried`, an attachment's object or entity object, goes.
    void OnCompDestroyObject(const Handle<SceneObject>& carried);
    void DoChangeHanger();

    // Each frame, visibility and recycling

    void Update(float deltime) override;
    /// Asks for the lines of the model that its ticks read. `model` may be null.
    UE_NO_HOOK static void PrefetchFields(const UEEntityModel* model);
    /// For the owner's `UEEntity::PrefetchTick`, one step behind it: (step 0) the list of parts and the objects that
    /// the model's tick reads first, then (1) the parts, then the action player's channels, bars and items.
    UE_NO_HOOK void PrefetchTick(int step) const;
    /// The same for the late tick, which reads only the parts: (step 0) their list, then (1) the parts.
    UE_NO_HOOK void PrefetchLateTick(int step) const;
    void LateUpdate() override;
    void OnBegin() override;
    void OnReset() override;
    void OnDestroy() override;
    void OnLoadGameObject() override;
    void UpdateNodeTransform();
    /// Keeps the anchor of the name above the head in place.
    void UpdateSpecialHanger();
    Ref<UETransformMove> GetTransformMove();

    void SetVisible(bool bv);
    /// Switches the attachments only.
    void SetVisibleWithEntity(bool bv);
    void SetNameBindVisible(bool bv);
    void CheckAnimation();
    bool IsMoveActionRun() const;
    /// On "Bip001 Tail" and "Bone001".
    void AddSwingBone();
    void RemoveSwingBone();

    // For editing tools. A record and its part keep the same index under these operations.

    void LoadModelAsText(const std::string& pathname);
    void ApplyModel();
    void ApplyAnim();
    void ApplySkin();
    void ApplyAttach();
    /// Null for a type that has no records.
    Ref<UEModelCompData> AddModelCompData(UEMODEL_TYPE type);
    Ref<UEModelCompData> GetModelCompDataByIndex(int index) const;
    void DelModelCompData(int index);
    int GetModelDataCount() const;
    bool CanAddCompData(const Ref<UEModelCompData>& comp) const;
    bool SaveData(const std::string& pathname, bool saveastext) const;
    void PlayAnimByClipNameInEditor(const std::string& clipname);
    void PlayChildEntityActionInEditor(const UEActionParam& param);
    void UpdateAABBInEditor();

protected:
    void OnConstructed() override;

private:
    /// Parts may come and go during the walk. It takes no reference to each part, as a part that goes meanwhile is held
    /// until the walk ends: the ticks walk every character's parts three times a frame.
    template <class Visit>
    void ForEachPart(Visit visit) const {
        const WalkHold<UEModelImplement>::Walk walk(mPartsHeld);
        for (int i = 0; i < mListImplement.Count(); ++i)
            visit(*mListImplement[i]);
    }

    void BeginLoad(const std::string& name);
    void Assemble(const Ref<UEModelData>& data);
    void FailLoad(MODEL_LOAD_STATE state, const std::string& error);
    void WithdrawDataRequest();
    /// Gives back the reference to the file held so far, and notes the new one, if any.
    void HoldDataAsset(const std::string& name);
    /// Null for a type that has no parts.
    Ref<UEModelImplement> AddPart(UEMODEL_TYPE type, const Ref<UEModelCompData>& record);
    Ref<UEModelAttachImplement> AddAttachPart(const std::string& hanger);
    void RemovePart(Ref<UEModelImplement> part);
    /// With the model as its listener.
    bool LoadPart(UEModelImplement& part);
    void ReloadPartsInEditor(UEMODEL_TYPE type);
    bool IsSkeletonLoaded() const;
    /// Logs when there is no loaded skeleton to hang anything on.
    bool CanAttach(const std::string& hanger) const;
    void LogRendererError(const std::string& head, UEMODEL_TYPE type, const std::string& subattacher) const;
    void ReleaseNameMove();

    std::string mModelName;
    /// The request for `mModelName` has not been answered yet.
    bool mAwaitsData = false;
    /// The file of which the model holds one reference; empty for none.
    std::string mHeldDataAsset;
    Ref<UEModelData> mData;
    int mAttachDepth = 0;

    Ref<UEModelSkeleImplement> mSkeleton;
    /// The first transform of each name.
    OrderedMap<std::string, Handle<Transform>> mDictSkeletonTransforms;
    uint32_t mSkeletonGeneration;
    List<Handle<Transform>> mListBJHangPointTransforms;
    List<Handle<Renderer>> mRenderers;
    bool mSwingBoneAdded = false;
};

} // namespace RUDavado
