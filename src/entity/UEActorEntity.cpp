// An actor's life cycle, shadow and bounds.

#include "entity/UEActorEntity.h"

#include "client/RUDavadoRoot.h"
#include "collision/geometry/UECollisionUtil.h"
#include "collision/move/UERayTrace.h"
#include "files/RUDavadoFileUtil.h"
#include "model/UEEntityModel.h"
#include "model/animation/UEEntityAnimator.h"
#include "render/camera/UECamera.h"
#include "render/shadow/UEShadowManager.h"

namespace RUDavado {
namespace {

/// The four low polygon flags.
constexpr int kDefaultMotionFlags = 15;
constexpr float kMissDistance = 2147483648.0f;

// The flag is taken modulo 32, because shifting a 32-bit value by 32 or more is undefined. Flag 5
// gives 32, and flag 33 gives the same bit as flag 1.
uint32_t SkipBit(int flag) {
    return 1u << (flag & 31);
}

} // namespace

UEActorEntity::UEActorEntity() = default;
UEActorEntity::~UEActorEntity() = default;

void UEActorEntity::InitClass() {
    UEEntity::InitClass();
    // An animator that is already there is kept, so a repeated call adds no second one.
    if (!AnimatorComp)
        AnimatorComp = AddEntityComp<UEEntityAnimator>(ENTITY_COMP_TYPE::ANIMATOR);
    mMotionAilityFlags = kDefaultMotionFlags;
}

Ref<UELogicActionBarMan> UEActorEntity::ActionMan() const {
    return mModel ? mModel->ActionBarMan : nullptr;
}

float UEActorEntity::ModelScale() const {
    // Falls back to 1 both without a model and while the model has no data, which leaves the
    // product in GetEntityScale at the base scale.
    return mModel && mModel->ModelData() ? mModel->ModelData()->Scale() : 1;
}

bool UEActorEntity::Load() {
    if (LoadType == UEENTITY_LOAD_TYPE::WAITING) {
        LoadType = UEENTITY_LOAD_TYPE::LOADING;
        return true;
    }
    if (IsLoaded())
        return true;
    // Tested before LoadModel, so a missing asset sets the failed state without a model component
    // being added.
    if (!CanLoad()) {
        LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
        UELogMan::LogError("Entity Load error! can find asset: " + mPathName);
        return false;
    }
    return mPathName.ends_with(RUDavadoFileUtil::ModExt) ? LoadModel(mPathName) : UEEntity::Load();
}

Ref<UEEntityModel> UEActorEntity::RequireModel() {
    // LateUpdate runs the model through a pointer that is not counted. The old reference is
    // therefore handed over before it is overwritten, or the model could be freed in the middle of
    // its own tick.
    LetGoDuringPass(mModel);
    mModel = GetComponent<UEEntityModel>();
    // A model component that the entity already has is reused as it is; only a newly added one is
    // linked to the animator here.
    if (!mModel) {
        mModel = AddEntityComp<UEEntityModel>(ENTITY_COMP_TYPE::MODEL);
        if (AnimatorComp)
            AnimatorComp->Model = mModel;
    }
    return mModel;
}

bool UEActorEntity::LoadModel(const std::string& name) {
    // The result true means that loading was asked for, not that it succeeded. Errors show up
    // later through LoadProgress.
    RequireModel()->LoadModel(name);
    return true;
}

bool UEActorEntity::IsResLoaded(int type) const {
    return mModel ? mModel->IsResLoaded(static_cast<UEMODEL_TYPE>(type)) : HasArrived();
}

void UEActorEntity::DropModelInEditor() {
    // The local reference keeps the model alive past mModel.Reset(), because it is still needed
    // for AddEntityCompClass below.
    if (const Ref<UEEntityModel> model = mModel) {
        model->OnReset();
        DelComponent(model);
        LetGoDuringPass(model);
        mModel.Reset();
        // Its parts hold assets.
        UEMonoHelperUtil::AddEntityCompClass(model);
        // The state must be cleared before LoadResourceInEditor calls Load: in WAITING, Load would
        // only move on to LOADING, and when loaded it would return at once.
        LoadType = UEENTITY_LOAD_TYPE::DELETE;
        mResStatus = ResStatus::NONE;
    }
    ResetEntityAnimator();
}

bool UEActorEntity::LoadResourceInEditor() {
    DropModelInEditor();
    return Load();
}

bool UEActorEntity::LoadResourceInEditorAsText(const std::string& pathname) {
    DropModelInEditor();
    // Goes straight to the model instead of through Load, so neither the CanLoad test nor the
    // check of the path's ending applies, and mPathName is not changed here.
    RequireModel()->LoadModelAsText(pathname);
    return true;
}

void UEActorEntity::OnLoadCallbackTaken() {
    if (mModel)
        mModel->ChainActionHandler();
}

UEENTITY_LOAD_TYPE UEActorEntity::LoadProgress() const {
    if (!mModel || HasArrived())
        return UEEntity::LoadProgress();
    switch (mModel->LoadingState) {
    case MODEL_LOAD_STATE::INIT: return UEENTITY_LOAD_TYPE::WAITING;
    case MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR:
    case MODEL_LOAD_STATE::LOADING_SKELETON_ERROR:
    case MODEL_LOAD_STATE::LOADING_SKIN_ATTACH_ANIM_ERROR: return UEENTITY_LOAD_TYPE::LOADING_FAILED;
    // Every other state counts as loading, even one in which the model is done, until HasArrived
    // turns true and the base class answers.
    default: return UEENTITY_LOAD_TYPE::LOADING;
    }
}

void UEActorEntity::Update(float deltime) {
    // The base update can run callbacks that release the actor. Without this reference the InUse
    // test below might read a destroyed object.
    const Ref<UEActorEntity> keepAlive = this;
    UEEntity::Update(deltime);
    // A load callback may have given the actor back.
    if (!InUse)
        return;
    // Stored before UpdateShadow, which measures from it. Actors updated earlier in the frame
    // still use the position from the host player's previous update.
    if (EntityType == kHostPlayerType)
        RUDavadoRoot::HostPlayerPos = GetPos();
    UpdateShadow();
}

void UEActorEntity::PrefetchTick(int step) const {
    UEEntity::PrefetchTick(step);
    if (step == 0) {
        UEEntityModel::PrefetchFields(static_cast<const UEEntityModel*>(mModel.GetStored()));
    } else if (const auto* model = static_cast<const UEEntityModel*>(mModel.GetStored())) {
        // The model runs one step behind the entity, because step 0 went to fetching its fields,
        // and its deeper steps need those. Entity step 3 is model step 2. The animator below gets
        // the step unshifted.
        model->PrefetchTick(step - 1);
    }
    if (const auto* animator = static_cast<const UEEntityAnimator*>(AnimatorComp.GetStored()))
        animator->PrefetchTick(step);
}

void UEActorEntity::PrefetchLateTick(int step) const {
    UEEntity::PrefetchLateTick(step);
    const auto* model = static_cast<const UEEntityModel*>(mModel.GetStored());
    if (step == 0)
        UEEntityModel::PrefetchFields(model);
    else if (model)
        model->PrefetchLateTick(step - 1);
}

void UEActorEntity::UpdateShadow() {
    const Ref<UEShadowManager> shadows = UEShadowManager::GetInstance();
    // With shadows off, mIsInShadowDistance and ShadowDistance keep their last values instead of
    // being cleared.
    if (!shadows->IsShowShadow())
        return;
    const Ref<UECamera> camera = RUDavadoRoot::IsRunning() ? RUDavadoRoot::UECamera() : nullptr;
    const bool inCutScene = camera && camera->IsSequenserCamera();
    const Vector3 center = inCutScene ? camera->GetPositionIncludeSeq() : RUDavadoRoot::HostPlayerPos;
    const float radiusSquared =
        inCutScene ? UEShadowManager::SHOW_SHADOW_RADIUS_SQR_FORSEQUENCER : UEShadowManager::CurShowShadowRadiusSqr;
    ShadowDistance = (center - Position()).SqrMagnitude();
    // Both sides are squared, which saves a root. An actor 3 and 4 units away along two axes has a
    // distance of 25: inside for a squared radius of 36, but outside for 25, as the edge does not
    // count.
    mIsInShadowDistance = ShadowDistance < radiusSquared;
    if (Visible() && mHasShadow && mIsInShadowDistance)
        shadows->AddShadowCaster(this);
}

void UEActorEntity::LateUpdate() {
    // The model is not counted for its second late tick: counting would wait for its memory.
    const auto pass = HoldDuringPass();
    UEEntity::LateUpdate();
    // Read only after the base update, so a model that was replaced or dropped during it is not
    // used.
    if (UEEntityModel* model = mModel.Get())
        model->LateUpdate();
}

void UEActorEntity::Reset(const Handle<Host::Transform>& parent) {
    // Done before the base reset, so that a pause does not carry over into the actor's next use.
    if (AnimatorComp && AnimatorComp->IsPause())
        Pause(false);
    UEEntity::Reset(parent);
    ClearModelSkipFlag();
    UEShadowManager::GetInstance()->RemoveShadowCaster(this);
    // Cleared directly and not through ModelDark, so no material request is sent. Unlike in
    // OnDestroy, mHasShadow is not touched here.
    mInShadow = false;
}

void UEActorEntity::OnDestroy() {
    UEEntity::OnDestroy();
    // The components are let go only after the base class has finished its own teardown, which can
    // thus still reach them.
    AnimatorComp.Reset();
    LetGoDuringPass(mModel);
    mModel.Reset();
    mMotionAilityFlags = 0;
    mModelSkipFlag = 0;
    mInShadow = mHasShadow = mIsInShadowDistance = false;
    ShadowDistance = 0;
}

void UEActorEntity::AddModelSkipFlag(int flag) {
    mModelSkipFlag |= SkipBit(flag);
    // The bit is stored in any case; a loaded model is told at once, otherwise the mask waits.
    // Flags 1 and 3 together give 2 + 8 = 10.
    if (IsLoaded() && mModel)
        mModel->AddSkipFlag();
}

void UEActorEntity::RemoveModelSkipFlag(int flag) {
    // Only clears the bit, so 10 without flag 3 becomes 2. The model is not told.
    mModelSkipFlag &= ~SkipBit(flag);
}

bool UEActorEntity::IsModelSkipFlag(int flag) const {
    return (mModelSkipFlag & SkipBit(flag)) != 0;
}

void UEActorEntity::ClearModelSkipFlag() {
    mModelSkipFlag = 0;
}

int UEActorEntity::GetMotionAilityFlags() const {
    return mMotionAilityFlags;
}

Vector3 UEActorEntity::GetEntityScale() const {
    return UEEntity::GetEntityScale() * ModelScale();
}

AABB& UEActorEntity::GetAABBInWorld() {
    const Vector3 center = mModel ? mModel->GetCenterPos() : Vector3::Zero();
    // A zero centre stands for having none, as without a model, and the base class then supplies
    // the box.
    if (center.Equals(Vector3::Zero()))
        return UEEntity::GetAABBInWorld();
    AABB& box = ScaledBox();
    box.Center(center);
    // Must follow the change of centre: IntersectRay reads Mins and Maxs, which would otherwise
    // still belong to the old position.
    box.CompleteMinsMaxs();
    return box;
}

void UEActorEntity::UpdateModelAABB() {
    UEEntity::UpdateModelAABB();
    // SetAABB runs only if the model filled in mAABB; otherwise the result of the base class
    // stands.
    if (mModel && mModel->GetModelAABB(mAABB))
        SetAABB();
}

bool UEActorEntity::IntersectRay(const UERayTrace& traceInfo, Out<float> hitDist) {
    const AABB& box = GetAABBInWorld();
    const Ray ray = traceInfo.ray();
    Vector3 point;
    Vector3 normal;
    float fraction = 0;
    const bool hit = UECollisionUtil::RayToAABB3(ray.origin, ray.direction * traceInfo.traceDist, box.Mins(),
                                                 box.Maxs(), point, fraction, normal);
    // The ray was passed in scaled by traceDist, so fraction is a share of that length: a
    // traceDist of 50 and a fraction of 0.2 give 10.
    hitDist = hit ? traceInfo.traceDist * fraction : kMissDistance;
    return hit;
}

} // namespace RUDavado
