#pragma once

#include "collision/nav/IDetourSender.h"
#include "entity/UEEntity.h"

namespace Host {
class Material;
} // namespace Host

namespace RUDavado {

class FashionDyeingInfo;
class UEEntityAnimator;
class UEEntityModel;
class UELogicActionBarMan;
class UERayTrace;
struct UEActionParam;
struct UEAnimationParam;

/// A character, monster or NPC. A path that ends in ".mod.bytes" gives it a model, with skins, attachments and
/// actions; any other path is a plain template. What needs a model answers false, null or nothing without one.
/// Hangers and hang points are named by the ids of `UEModelBoneDef`. Main thread only.
class UEActorEntity : public UEEntity, public IDetourSender {
public:
    UE_SCRIPT UEActorEntity();
    ~UEActorEntity() override;

    /// The first of the actor's own fields, from which the pools' walks ask for them (`UEEntity::PrefetchFields`).
    UE_SCRIPT Ref<UEEntityAnimator> AnimatorComp;
    /// Squared, from the host player or the cut-scene camera, as of the last update with shadows on.
    UE_SCRIPT float ShadowDistance = 0;

    UE_SCRIPT UE_PROPERTY Ref<UEEntityModel> Model() const { return mModel; }
    UE_SCRIPT UE_PROPERTY void Model(const Ref<UEEntityModel>& model) { mModel = model; }
    UE_SCRIPT UE_PROPERTY Ref<UELogicActionBarMan> ActionMan() const;
    /// The scale in the model data file, or 1.
    UE_SCRIPT UE_PROPERTY float ModelScale() const;
    UE_SCRIPT UE_PROPERTY bool HasShadow() const { return mHasShadow; }
    UE_SCRIPT UE_PROPERTY void HasShadow(bool hasShadow) { mHasShadow = hasShadow; }
    UE_SCRIPT UE_PROPERTY bool IsInShadowDistance() const { return mIsInShadowDistance; }
    /// Off, highlights are half as strong.
    UE_SCRIPT UE_PROPERTY bool NormalHighLight() const { return mNormalHighLight; }
    UE_SCRIPT UE_PROPERTY void NormalHighLight(bool normal) { mNormalHighLight = normal; }

    // The life cycle

    UE_SCRIPT void InitClass() override;
    /// In `WAITING` it only moves on to `LOADING`.
    bool Load() override;
    UE_SCRIPT bool LoadModel(const std::string& name);
    /// `type` is a `UEMODEL_TYPE`.
    UE_SCRIPT bool IsResLoaded(int type) const;
    UE_SCRIPT bool LoadResourceInEditor();
    bool LoadResourceInEditorAsText(const std::string& pathname);
    void Update(float deltime) override;
    UE_NO_HOOK void PrefetchTick(int step) const override;
    UE_NO_HOOK void PrefetchLateTick(int step) const override;
    void LateUpdate() override;
    void Reset(const Handle<Host::Transform>& parent) override;
    void OnDestroy() override;

    /// Leaves the parts of a `UEMODEL_TYPE` out of the model. The mask is cleared once it has been applied.
    UE_SCRIPT void AddModelSkipFlag(int flag);
    UE_SCRIPT void RemoveModelSkipFlag(int flag);
    UE_SCRIPT bool IsModelSkipFlag(int flag) const;
    UE_SCRIPT void ClearModelSkipFlag();
    /// The navigation polygons that its paths may cross.
    UE_SCRIPT int GetMotionAilityFlags() const override;

    // Bounds and picking

    Vector3 GetEntityScale() const override;
    /// With a model that has a "Bip001", the box is centred on that.
    UE_SCRIPT AABB& GetAABBInWorld() override;
    void UpdateModelAABB() override;
    /// From inside the box the distance is 0, and it may lie beyond `traceDist`. A miss gives 2^31.
    UE_SCRIPT bool IntersectRay(const UERayTrace& traceInfo, Out<float> hitDist);

    // Transforms, renderers and visibility

    Handle<Host::Transform> GetBindPoint(const std::string& name) const override;
    Handle<Host::Transform> GetBindPoint(const std::string& name, const std::string& attachHangerName,
                                         bool isattach) const override;
    /// A bone of the skeleton that a bind point was found at, and the number of that skeleton's table.
    struct KnownBone {
        uint32_t skeleton = 0;
        Handle<Host::Transform> bone;
    };
    /// As `GetBindPoint(name, attachHangerName, false)`, for a caller that asks in every frame: while `known` holds a
    /// bone of the same skeleton, it answers that without looking the name up again.
    Handle<Host::Transform> GetBindPoint(const std::string& name, const std::string& attachHangerName,
                                         KnownBone& known) const;
    Handle<Host::Transform> GetTransform(const std::string& name) const override;
    UE_SCRIPT std::optional<List<Handle<Host::Transform>>> GetTransforms() const override;
    /// Looks in the skeleton unless `isattach` is set, and then in the attachment on that hanger.
    UE_SCRIPT Handle<Host::Transform> GetModelTransform(const std::string& name, const std::string& attachHangerName,
                                                        bool isattach) const;
    UE_SCRIPT Handle<Host::Transform> GetModelTransform(int nameid) const;
    UE_SCRIPT void GetModelTransformPositionFloat3(int nameid, Out<float> x, Out<float> y, Out<float> z) const;
    UE_SCRIPT Handle<Host::Transform> GetNearestBJHangPoint(const Vector3& curPos) const;
    UE_SCRIPT void GetNearestBJHangPointPositionFloat3(const Vector3& curPos, Out<float> x, Out<float> y,
                                                       Out<float> z) const;

    List<Handle<Renderer>> GetActiveRenderer(bool inattach, bool incombine) override;
    Handle<Renderer> GetSpecialRender(UEMODEL_TYPE modeltype, const std::string& subattacher) override;
    UE_SCRIPT Handle<Renderer> GetEntityRender() const;
    /// Also the attachments, but for the one on the hanger `excepthang`.
    void SetRenderLayer(int layer, const std::string& excepthang) override;
    /// Always answers true.
    bool SetVisible(bool bVisible) override;
    void SetAnimator() override;
    void SetSpecialParticleRender();

    // Skins and attachments. `type` is a `SkinModelType`; `hhid` is a point on the carrier, `ccid` on what it carries.

    UE_SCRIPT bool HasDefaultSkinInModel() const;
    UE_SCRIPT bool SetModelSkin(const std::string& name, int type);
    UE_SCRIPT bool SetDefaultSkin();
    UE_SCRIPT void RemoveDefaultSkin();
    UE_SCRIPT bool FashionDyeing(const Ref<FashionDyeingInfo>& info);
    UE_SCRIPT std::optional<List<Ref<Material>>> GetSkinInstanceMaterials(int type) const;
    UE_SCRIPT void AddSwingBone();
    UE_SCRIPT void RemoveSwingBone();

    UE_SCRIPT bool SetDefaultAttacher();
    UE_SCRIPT void RemoveDefaultAttacher();
    UE_SCRIPT bool EquipAttacher(int hangerid, const std::string& file, int hhid, int ccid);
    UE_SCRIPT bool AddEntityAttacher(int hangerid, const Ref<UEEntity>& entity, int hhid, int ccid);
    UE_SCRIPT bool AddObjectAttacher(int hangerid, const std::optional<std::string>& file, int hhid, int ccid);
    /// A scene object, or an entity that is no actor.
    UE_SCRIPT Ref<Object> GetModelAttacher(int hangerid) const;
    UE_SCRIPT void RemoveAttacher(int hangerid);
    UE_SCRIPT bool DettachEntityHanger(int hangerid);
    UE_SCRIPT void ChangeAttacherHangPoint(int hangerid, int newhhid, int newccid);

    // Element looks

    UE_SCRIPT void SetElementEffectInfo(int modeltype, int hangerid, bool ismeshemission,
                                        const std::string& effectbindpoint, const std::string& effectpathname,
                                        const std::string& texturepathname, const std::string& textureNbpathname,
                                        float rimwidth, int lerptype, const Color& rimcolor, float illuminate,
                                        float specilluminate, float specilluminatefactor, const Color& tintColor1,
                                        const Color& tintColor2) override;
    /// Replaces the matching record by a copy.
    void SetElementInfo(const Ref<ElementEffectInfo>& srcinfo);
    void ApplyElementInfo() override;
    /// Takes the other's skins, attachments, model-bound effects and element looks.
    void CopyEntityModelAndEffect(const Ref<UEActorEntity>& srcentity) override;

    // Actions. `layer` is a `UEACTIONLAYER`.

    UE_SCRIPT bool PlayAction(const UEActionParam& param);
    UE_SCRIPT bool QueueAction(const UEActionParam& param);
    UE_SCRIPT bool IsActionPlaying(uint32_t actnamehashcode) const;
    UE_SCRIPT bool StopActionByNameHashCode(uint32_t actnamehashcode);
    UE_SCRIPT bool StopActionByName(const std::string& actname);
    UE_SCRIPT void StopChannelAction(int layer);
    UE_SCRIPT void StopChannelAction(int layer, bool onlyStopLoopAction);
    UE_SCRIPT void StopAllChannelAction();
    UE_SCRIPT void StopChannelExceptDeath();
    UE_SCRIPT bool PreLoadAction(const std::string& actionname, LOAD_ASYNC loadtype);
    UE_SCRIPT bool PreLoadActionByBranch(int branch, LOADPRIORITY priority, ASSET_STAY_TYPE staytype);
    UE_SCRIPT bool ResetActionAnimSpeed(uint32_t actnamehashcode, float speed);
    /// Plays the actions that are marked to run from the start.
    UE_SCRIPT void PlayAnimationOnLoad();
    /// Lets the top action start its animation again. Ignored while hidden.
    void CheckAnimation();
    UE_SCRIPT float GetMoveLeftTime() const;
    float LoopActionClipTime(const std::string& actName) const;

    UE_SCRIPT std::string GetActionInfo(Out<int> lineNum) const;
    UE_SCRIPT std::string GetAnimInfo(Out<int> lineNum) const;
    UE_SCRIPT std::string GetActiveActionInfo() const;

    // Animation

    /// These two only answer whether the animator could play: clips are played by actions.
    UE_SCRIPT bool PlayAnimation(const std::string& clipname, int mode);
    UE_SCRIPT bool StopAnimation(const std::string& clipname);
    bool PlayActionAnimation(const UEAnimationParam& param);
    bool SynchronousMotion(const UEAnimationParam& param);
    UE_SCRIPT void Pause(bool bpause);

    // Attack presentations

    UE_SCRIPT void PreLoadAtt(const std::string& name);
    /// Answers the attack's handle, or -1.
    UE_SCRIPT int PlayAttackActionByName(const UEActionParam& param);
    UE_SCRIPT void RemoveAttackAction(int guid);

    // Material effects. Unsigned times are milliseconds, the others seconds.

    UE_SCRIPT void MonsterRankChange(bool isSilver, bool restart);
    UE_SCRIPT void Chill(bool enable);
    UE_SCRIPT void Shield(bool enable);
    UE_SCRIPT void Immune(bool enable);
    UE_SCRIPT void ReflectDamage(bool enable);
    UE_SCRIPT void BlendTex(bool enable, const std::string& BlendTexPath, float BlendTexValue, float BlendTexAlpha,
                            float TransTime);
    UE_SCRIPT void TransparentBlink(bool enable, float BlinkASpeed, float BlinkAStart, float BlinkAEnd);
    UE_SCRIPT void Fade(uint32_t fadetime, bool fadein, bool restart, bool influencechild, bool hideWhenEnd);
    UE_SCRIPT void NoMaterialFade(uint32_t fadetime, bool fadein, bool restart);
    UE_SCRIPT void Transparent(bool enable, bool restart);
    UE_SCRIPT void Invincible(float time);
    UE_SCRIPT void ChangeToGray(bool enable, bool restart);
    UE_SCRIPT void Highlight(float time, int eleType);
    UE_SCRIPT void ModelDissolve(int type, int DissolveType, uint32_t randtime, uint32_t updowntime, bool revert);
    UE_SCRIPT void ModelRim(bool enable);
    UE_SCRIPT void ModelDark(bool isDark);
    UE_SCRIPT void SelfShadow(bool enable);

protected:
    void OnLoadCallbackTaken() override;
    UEENTITY_LOAD_TYPE LoadProgress() const override;

private:
    /// Finds the model component, or adds one.
    Ref<UEEntityModel> RequireModel();
    void DropModelInEditor();
    void UpdateShadow();
    Ref<ElementEffectInfo> FindElementInfo(UEMODEL_TYPE type, const std::string& hanger, bool meshEmission) const;
    void SpawnElementEffect(ElementEffectInfo& info);
    UEAnimationParam WithStayType(const UEAnimationParam& param) const;

    Ref<UEEntityModel> mModel;
    int mMotionAilityFlags = 0;
    uint32_t mModelSkipFlag = 0;
    /// `ModelDark` is on.
    bool mInShadow = false;
    bool mHasShadow = false;
    bool mIsInShadowDistance = false;
    bool mNormalHighLight = true;
};

} // namespace RUDavado
