// Where an attachment hangs, and how it follows its carrier.

#include "model/part/UEModelAttachImplement.h"
#include "core/UEGameObjectUtil.h"
#include "core/UELogMan.h"
#include "entity/UEEntity.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Scene.h"
#include "host/render/Renderer.h"
#include "host/text/Numbers.h"
#include "host/text/Strings.h"
#include "model/UEEntityModel.h"
#include "model/UEModelBoneDef.h"

namespace RUDavado {
namespace {

// Leaves the scale alone, so the helper in DoAttach keeps the scale of one that it was given.
void TakeWorldPose(Transform& moved, const Transform& target) {
    moved.Rotation(target.Rotation());
    moved.Position(target.Position());
}

} // namespace

// The part carries either an entity or an object of its own. The entity goes first if both are
// set.
Handle<SceneObject> UEModelAttachImplement::CarriedObject() const {
    return mChildEntity ? mChildEntity->GameObject() : mCompObj;
}

// Takes the first renderer in the object, inactive ones included, but only for a thing in either
// hand. For other hangers mAttachRender stays as it was, so the material copies and element
// effects, which need it, pass them by.
void UEModelAttachImplement::SetAttachRander(const Handle<SceneObject>& object) {
    const bool handHeld = HangerName == UEModelBoneDef::RightHandHanger || HangerName == UEModelBoneDef::LeftHandHanger;
    if (handHeld && object)
        mAttachRender = object->GetComponentInChildren<Renderer>(true);
}

void UEModelAttachImplement::ProcessAttach(const Handle<SceneObject>& object) {
    if (!object)
        return;
    // Before the report, whose listeners may look for points on the new thing.
    mAttachTransDic.Clear();
    // TryAdd keeps the first transform of each name, so a later one with the same name cannot be
    // looked up.
    for (const Handle<Transform>& transform : object->GetComponentsInChildren<Transform>(true))
        mAttachTransDic.TryAdd(transform->Name(), transform);
    AttachToSkeleton(true);
}

bool UEModelAttachImplement::IsCompMatchSkeleton() const {
    return (mChildEntity && mChildEntity->IsLoaded()) || mCompObj;
}

// Hangs the carried thing afresh by taking it off and binding it again, and answers whether it
// hangs now. With needboardcast the report and the hanger change go out even if nothing could be
// hung.
bool UEModelAttachImplement::AttachToSkeleton(bool needboardcast) {
    // Listeners of the report may drop the last other reference to this part, which must outlive
    // the call.
    const Ref<UEModelAttachImplement> keepAlive = this;
    bool hung = false;
    if (IsCompMatchSkeleton()) {
        RemoveFromSkeleton();
        hung = BindToSkeleton();
        // Moving the old thing must not make the part deaf to the one that is on its way.
        if (hung && (needboardcast || State != MODEL_PART_LOAD_STATE::LOADING_COMPONENT))
            State = MODEL_PART_LOAD_STATE::LOADING_SUCCED;
    }
    if (const Ref<UEEntityModel> model = UEModel; model && needboardcast) {
        SendLoadType(ModelType(), mLastHangerName);
        model->DoChangeHanger();
    }
    return hung;
}

// An entity is only taken off its parent. The part's own object is also switched off, and
// BindToSkeleton switches it on again.
void UEModelAttachImplement::RemoveFromSkeleton() {
    if (mChildEntity) {
        mChildEntity->SetParent(nullptr);
    } else if (mCompObj) {
        UEModelImplement::RemoveFromSkeleton();
        mCompObj->SetActive(false);
    }
}

bool UEModelAttachImplement::BindToSkeleton() {
    if (!UEModel || !UEModel->Skeleton() || (!mChildEntity && !mCompObj))
        return false;
    ResetFloatTrans();
    // A missing parent point quietly falls back to the model's root. A missing point on the
    // carried thing falls back to that thing's root too, but is logged.
    mHHTrans = UEModel->GetSkeletonTransform(ParentHangPoint);
    if (!mHHTrans)
        mHHTrans = UEModel->ModelTransform();

    if (!mChildEntity)
        mCompObj->SetActive(true);
    const Handle<SceneObject> object = CarriedObject();
    mCCTrans = UEGameObjectUtil::GetGameObjectTransform(object, ChildHangPoint);
    if (!mCCTrans) {
        mCCTrans = object ? object->GetTransform() : nullptr;
        UELogMan::LogError(
            fmt::format("cant find point: {} in attach: {}", ChildHangPoint, object ? object->Name() : ""));
    }

    if (!DoAttach(object, mCCTrans, mHHTrans, false)) {
        const Ref<UEEntity> carrier = Entity();
        UELogMan::LogError(fmt::format(
            "AttachNodeInOffset error of hangname: {} attachname:{} attached bone: {} attach bone: {} model: {}",
            HangerName, mPathName, ParentHangPoint, ChildHangPoint,
            carrier ? UEModel->GetModName() + " ---inuse: " + Text::ToString(carrier->InUse) : ""));
        return false;
    }
    if (mChildEntity)
        mChildEntity->ResetEntityScale();
    // Remembered only once the thing hangs, so these names tell the last hanging that worked,
    // while HangerName and the two points beside it tell the wanted one.
    mLastHangerName = HangerName;
    mLastParentHangPoint = ParentHangPoint;
    mLastChildHangPoint = ChildHangPoint;
    // A follower goes on from the last place that SetAttachPos gave it instead of jumping to the
    // hang point. Zero stands for no place yet.
    if (CurPos != Vector3::Zero() && FollowType != ATTACH_FOLLOW_TYPE::NONE)
        object->GetTransform()->Position(CurPos);
    return true;
}

// Moves the object so that its point `attach` lands on `attached`, and makes it a child of
// `attached`. With no rotation and a grip 0.2 m above the object's origin, a target at height 1
// puts the origin at 0.8. This relies on SetParent keeping the world pose.
bool UEModelAttachImplement::DoAttach(const Handle<SceneObject>& object, const Handle<Transform>& attach,
                                      const Handle<Transform>& attached, bool setScale) {
    if (!object || !attach || !attached)
        return false;
    Transform& carried = object->OwnTransform();
    // Read before the first SetParent, which changes the local scale to keep the world size.
    const Vector3 localScale = carried.LocalScale();
    const bool hungThereBefore = carried.Parent() == attached;

    // Made on first need and kept through scene changes. After DestroyAttachHelper the next call
    // makes another.
    if (!msAttachHelper) {
        msAttachHelper = UEGameObjectUtil::NewGameObject("AttachHelper");
        UEGameObjectUtil::DontDestroyOnLoad(msAttachHelper);
    }
    // The helper takes the object up by its hang point, and carries it over to the target.
    Transform& helper = msAttachHelper->OwnTransform();
    helper.LocalScale(Vector3::One());
    TakeWorldPose(helper, *attach);
    carried.SetParent(&helper);
    TakeWorldPose(helper, *attached);
    carried.SetParent(attached);

    // LateUpdate repeats this under the same parent, where small errors of the trip through the
    // helper would add up in the scale. Under a new parent the object keeps its world size unless
    // setScale asks for the old local scale.
    if (setScale || hungThereBefore)
        carried.LocalScale(localScale);
    return true;
}

void UEModelAttachImplement::Coincide(const Handle<SceneObject>& object, const Handle<Transform>& attach,
                                      const Handle<Transform>& attached) {
    if (object && attach && attached)
        TakeWorldPose(object->OwnTransform(), *attached);
}

void UEModelAttachImplement::DestroyAttachHelper() {
    UEGameObjectUtil::Destroy(std::exchange(msAttachHelper, nullptr));
}

// Compares with the last hanging that worked, not with the wanted one, so the answer is false
// until something has hung.
bool UEModelAttachImplement::IsTheSameHanger(const std::string& hangername, const std::string& parenthang,
                                             const std::string& childhang, const std::string& pathname,
                                             ATTACH_FOLLOW_TYPE type) const {
    return type == FollowType && !mLastHangerName.empty() && pathname == mPathName && hangername == mLastHangerName &&
           parenthang == mLastParentHangPoint && childhang == mLastChildHangPoint;
}

// A request without an entity, or without both points, asks for no change and so counts as the
// same.
bool UEModelAttachImplement::IsTheSameEntityAttach(const std::string& hhhang, const std::string& cchang,
                                                   const Ref<UEEntity>& entity) const {
    if (!entity || (hhhang.empty() && cchang.empty()))
        return true;
    return hhhang == mLastParentHangPoint && cchang == mLastChildHangPoint && entity == mChildEntity;
}

// Floating only picks a new target and leaves the parent alone, and so does circling for a thing
// that last hung at CCStand. Other changes hang the thing again without a report. BeginMove comes
// last, since it goes by the new FollowType.
void UEModelAttachImplement::ChangeAttacherHangPoint(ATTACH_FOLLOW_TYPE type) {
    FollowType = type;
    if (type == ATTACH_FOLLOW_TYPE::FLOAT)
        ResetFloatTrans();
    else if (type != ATTACH_FOLLOW_TYPE::SURROUND || mLastParentHangPoint != UEModelBoneDef::CCStand)
        AttachToSkeleton(false);
    BeginMove();
}

// A floater aims at the wanted parent point, and other types at the right hand's weapon point. If
// the point is not found, the former target stays.
void UEModelAttachImplement::ResetFloatTrans() {
    const bool floats = FollowType == ATTACH_FOLLOW_TYPE::FLOAT;
    if (const auto target = GetModelTransformByName(floats ? ParentHangPoint : UEModelBoneDef::HHRightHandWeapon))
        mFloatTrans = target;
}

// Starts the mover that fits FollowType and stops the other, so at most one is left running.
// Beginning again while circling keeps the count, so the circle goes on without a jump.
void UEModelAttachImplement::BeginMove() {
    if (FollowType == ATTACH_FOLLOW_TYPE::SURROUND)
        mTrickSurround->Begin(Entity());
    else if (mTrickSurround->InUse)
        mTrickSurround->Reset();

    if (FollowType == ATTACH_FOLLOW_TYPE::FLOAT)
        mFloatMove->Begin(Entity());
    else if (mFloatMove->InUse)
        mFloatMove->Reset();
}

void UEModelAttachImplement::Update() {
    NoticeFailedChildEntity();
    const double now = Time::RealSeconds();
    // Zero marks the first tick after a reset; otherwise all the time since the clock began would
    // count as one step. The subtraction is in double because floats near 36000 seconds lie about
    // 4 ms apart.
    const auto elapsed = static_cast<float>(mCurTime == 0 ? 0 : now - mCurTime);
    mCurTime = now;
    mTrickSurround->TickSurroundFollow(elapsed);
    mFloatMove->TickFloatFollow(elapsed);
}

// Puts a carried entity back on its point at each call, with the transforms that BindToSkeleton
// found. DoAttach refuses if either is null.
void UEModelAttachImplement::LateUpdate() {
    if (mChildEntity && !mAwaitsChildEntity && mChildEntity->IsLoaded() && mChildEntity->GlobalVisible())
        DoAttach(mChildEntity->GameObject(), mCCTrans, mHHTrans, false);
}

Vector3 UEModelAttachImplement::GetFloatTargetPos() const {
    return mFloatTrans ? mFloatTrans->Position() : Vector3::Zero();
}

Vector3 UEModelAttachImplement::GetSurroundTargetPos(bool random) const {
    return mHHTrans ? mHHTrans->Position() : Vector3::Zero();
}

// A carried entity looks the name up itself. For the part's own object an empty name or the
// default bind name, in any case, means the root, and other names come from the table that
// ProcessAttach fills.
Handle<Transform> UEModelAttachImplement::GetTransformByName(const std::string& name) const {
    if (mChildEntity)
        return mChildEntity->GetBindPoint(name);
    if (mCompObj && (name.empty() || Text::EqualsIgnoreCase(name, RUDavadoFileUtil::msDefaultBind)))
        return GetTransform();
    return mAttachTransDic.ValueOr(name);
}

Vector3 UEModelAttachImplement::GetAttachPos() const {
    if (mChildEntity)
        return mChildEntity->GetPos();
    return mCompObj ? GetTransform()->Position() : Vector3::Zero();
}

Vector3 UEModelAttachImplement::GetAttachDir() const {
    if (mChildEntity)
        return mChildEntity->GetDirection();
    return mCompObj ? GetTransform()->EulerAngles() : Vector3::Zero();
}

// With nothing carried the position is dropped, so CurPos holds only places that were really set.
// SetAttachDir, in contrast, keeps its direction regardless.
void UEModelAttachImplement::SetAttachPos(const Vector3& pos) {
    if (mChildEntity)
        mChildEntity->SetPos(pos);
    else if (mCompObj)
        GetTransform()->Position(pos);
    else
        return;
    CurPos = pos;
}

void UEModelAttachImplement::SetAttachDir(const Vector3& dir) {
    CurDir = dir;
    if (mChildEntity)
        mChildEntity->SetDirection(dir);
    else if (mCompObj)
        GetTransform()->LocalRotation(Quaternion::LookRotation(dir, Vector3::Right()));
}

void UEModelAttachImplement::SetAttachRotate(const Vector3& axis, float degrees) {
    if (const Handle<SceneObject> object = mCompObj ? mCompObj : CarriedObject())
        object->GetTransform()->Rotate(axis, degrees);
}

} // namespace RUDavado
