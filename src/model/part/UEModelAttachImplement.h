#pragma once

#include "model/part/AttachMovers.h"
#include "model/part/UEModelImplement.h"

namespace Host {
class Material;
class PropertyBlock;
} // namespace Host

namespace RUDavado {

class ElementEffectInfo;
struct UEActionParam;

/// Hangs one carried thing on a model, so that its child hang point coincides with the carrier's parent hang point.
/// The thing is an instance of a template, or an entity: one loaded from a ".mod.bytes" path, or one handed in.
class UEModelAttachImplement : public UEModelImplement {
public:
    /// Carried models may carry others only this deep, which stops a file that attaches itself.
    static constexpr int kMostAttachDepth = 6;

    UEModelAttachImplement();
    ~UEModelAttachImplement() override;

    /// Its name on the model.
    std::string HangerName;
    std::string ParentHangPoint;
    std::string ChildHangPoint;
    ATTACH_FOLLOW_TYPE FollowType = ATTACH_FOLLOW_TYPE::NONE;
    /// What `SetAttachPos` and `SetAttachDir` were last given.
    Vector3 CurPos;
    Vector3 CurDir;

    /// It goes back to the entity pool when the part lets go of it.
    const Ref<UEEntity>& ChildEntity() const { return mChildEntity; }
    void ChildEntity(const Ref<UEEntity>& entity);

    // Loading

    void SetData(const Ref<UEModelCompData>& record) override;
    bool LoadModelPart(const EntityLoadListener& onLoaded) override;
    bool OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) override;
    bool LoadEntityAsWeapon();
    void OnLoadedEntityAsWeapon(const UEEntityMessageParam& message);
    void ClearCallBack() override;
    bool IsLoaded() const override;
    /// The depth of the entity that an attachment is requesting at this moment; otherwise 0.
    static int RequestedDepth();

    // Hanging

    /// Takes the thing off, and hangs it at the current points. `needboardcast` reports that to the entity.
    bool AttachToSkeleton(bool needboardcast);
    /// A parent point that is not found means the skeleton's root; a child point, the thing's root.
    bool BindToSkeleton() override;
    void RemoveFromSkeleton() override;
    bool IsCompMatchSkeleton() const override;
    void ProcessAttach(const Handle<SceneObject>& object);
    /// Only what is held in a hand has a renderer for element looks and material effects.
    void SetAttachRander(const Handle<SceneObject>& object);

    /// Puts `object` under `attached`, so that `attach`, which lies in its tree, coincides with `attached`. It keeps
    /// its local scale with `setScale` or when it hung there already, and otherwise its world scale.
    static bool DoAttach(const Handle<SceneObject>& object, const Handle<Transform>& attach,
                         const Handle<Transform>& attached, bool setScale);
    /// Gives `object` the pose of `attached`.
    static void Coincide(const Handle<SceneObject>& object, const Handle<Transform>& attach,
                         const Handle<Transform>& attached);
    /// The next `DoAttach` makes a new one.
    static void DestroyAttachHelper();

    /// Whether it was last hung just so.
    bool IsTheSameHanger(const std::string& hangername, const std::string& parenthang, const std::string& childhang,
                         const std::string& pathname, ATTACH_FOLLOW_TYPE type) const;
    bool IsTheSameEntityAttach(const std::string& hhhang, const std::string& cchang, const Ref<UEEntity>& entity) const;

    // Following

    /// Takes the hang points that were set before. `NONE` stops the movers.
    void ChangeAttacherHangPoint(ATTACH_FOLLOW_TYPE type);
    void ResetFloatTrans();
    void BeginMove();
    /// Runs the movers, on real time.
    void Update() override;
    /// Puts a carried entity back on its hang point.
    void LateUpdate() override;
    Vector3 GetFloatTargetPos() const;
    Vector3 GetSurroundTargetPos(bool random) const;

    Handle<Transform> GetTransformByName(const std::string& name) const;
    Vector3 GetAttachPos() const;
    /// An entity's direction, but an object's Euler angles.
    Vector3 GetAttachDir() const;
    void SetAttachPos(const Vector3& pos);
    void SetAttachDir(const Vector3& dir);
    /// About its own `axis`.
    void SetAttachRotate(const Vector3& axis, float degrees);

    // Looks

    /// False, leaving the record dirty, without a hand-held renderer.
    bool ApplyElementInfo(ElementEffectInfo& info);
    Handle<Renderer> GetSpecialRender() const;
    /// A carried entity keeps its own visibility.
    void SetVisible(bool visible) override;
    void SetRenderLayer(int layer, const std::string& excepthang) override;
    void GetActiveRenderer(List<Handle<Renderer>>& renderers, bool inattach, bool incombine) const override;
    void OnBegin() override;
    void OnReset() override;
    void releaseMaterials();

    /// Letting go of a carried thing also clears the carrier's element looks.
    void DestoryObject() override;
    void OnResetClass() override;
    void PlayChildEntityActionInEditor(const UEActionParam& param);

protected:
    void OnConstructed() override;

private:
    /// That of the child entity, or else the part's own.
    Handle<SceneObject> CarriedObject() const;
    void InstanceMaterials();
    void GiveBackChildEntity();
    void FailLoad();
    /// An entity of which only a part has failed sends no message.
    void NoticeFailedChildEntity();

    static inline Handle<SceneObject> msAttachHelper;

    Ref<UEEntity> mChildEntity;
    /// The child entity was requested by the part, and has not arrived yet.
    bool mAwaitsChildEntity = false;

    Handle<Transform> mHHTrans;
    Handle<Transform> mCCTrans;
    Handle<Transform> mFloatTrans;
    // As of the last binding.
    std::string mLastHangerName;
    std::string mLastParentHangPoint;
    std::string mLastChildHangPoint;
    /// The first transform of each name in the carried thing.
    OrderedMap<std::string, Handle<Transform>> mAttachTransDic;

    Ref<UEFloatMove> mFloatMove;
    Ref<UETrickSurroundMove> mTrickSurround;
    /// The real time of the last tick; 0 before the first.
    double mCurTime = 0;

    Handle<Renderer> mAttachRender;
    /// The part's own copies of the renderer's materials.
    List<Ref<Material>> mMaterials;
    Ref<PropertyBlock> mBlock;
};

} // namespace RUDavado
