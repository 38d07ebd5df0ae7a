#include "model/UETransformMove.h"

#include "entity/UEEntity.h"
#include "model/UEEntityModel.h"
#include "model/UEModelBoneDef.h"

namespace RUDavado {
namespace {

/// Metres. Nearer than this, the anchor is left alone, so that it does not bob with the body.
constexpr float kSlack = 0.1f;
/// The share of the remaining way that one tick covers.
constexpr float kEasing = 0.06f;

} // namespace

void UETransformMove::SetParent(const Ref<UEEntityModel>& model) {
    Parent = model;
    mTargetEntity = model ? model->Entity() : nullptr;
    mMoveType = TRANSFORM_MOVE_TYPE::NOT_INIT;
}

bool UETransformMove::Begin() {
    if (IsInited() || !Parent)
        return true;
    mMoveTrans = Parent->GetSkeletonTransform(UEModelBoneDef::NAME);
    mSpinTrans = Parent->GetSkeletonTransform(UEModelBoneDef::CENTROID);
    if (!mMoveTrans || !mSpinTrans)
        return false;
    mNameVec = mMoveTrans->Position() - mSpinTrans->Position();
    mMoveType = TRANSFORM_MOVE_TYPE::MOVE;
    return true;
}

void UETransformMove::TickMove() {
    if (mMoveType != TRANSFORM_MOVE_TYPE::MOVE || !mMoveTrans || !mSpinTrans || !mTargetEntity)
        return;
    const Vector3 position = mMoveTrans->Position();
    const Vector3 target = mSpinTrans->Position() + mTargetEntity->Rotation() * mNameVec;
    if (Vector3::Distance(position, target) < kSlack)
        return;
    mTargetPos = target;
    CurPos = position + (target - position) * kEasing;
    if (!IsNaNVector(CurPos))
        mMoveTrans->Position(CurPos);
}

void UETransformMove::Reset() {
    SetParent(nullptr);
}

bool UETransformMove::IsNaNVector(const Vector3& vector) {
    return std::isnan(vector.x) || std::isnan(vector.y) || std::isnan(vector.z);
}

} // namespace RUDavado
