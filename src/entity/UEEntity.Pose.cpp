// Where an entity stands, whether it shows, and on which layer.

#include "entity/UEEntity.h"
#include "core/TransformExtensions.h"
#include "core/UEGameObjectUtil.h"
#include "core/math/SplitVector.h"

namespace RUDavado {

// Keeps an entity's pose, parent, visibility and layer in fields as well as on its scene object.
// Setters store the value first and then apply it if the object is there, so what is set during
// loading waits for OnLoadSetParent. Getters of position, rotation, direction and parent ask the
// transform and fall back on the field. World and local values are stored apart: setting one does
// not update the stored other, so the order in which they are applied decides the result.
Vector3 UEEntity::GetPos() const {
    return mTransform ? mTransform->Position() : mPosition;
}

void UEEntity::SetPos(const Vector3& position) {
    mPosition = position;
    if (mTransform)
        TransformExtensions::SetPosition(mTransform, position);
}

void UEEntity::SetPosFloat3(float x, float y, float z) {
    SetPos({x, y, z});
}

Vector3 UEEntity::GetLocalPos() const {
    return mTransform ? mTransform->LocalPosition() : mLocalPosition;
}

void UEEntity::SetLocalPos(const Vector3& position) {
    mLocalPosition = position;
    if (mTransform)
        TransformExtensions::SetLocalPosition(mTransform, position);
}

Quaternion UEEntity::GetRotation() const {
    return mTransform ? mTransform->Rotation() : mRotation;
}

void UEEntity::SetRotation(const Quaternion& rotation) {
    mRotation = rotation;
    if (mTransform)
        mTransform->Rotation(rotation);
}

void UEEntity::SetRotationFloat3(float x, float y, float z, float w) {
    SetRotation({x, y, z, w});
}

Quaternion UEEntity::GetLocalRotation() const {
    return mTransform ? mTransform->LocalRotation() : mLocalRotation;
}

void UEEntity::SetLocalRotation(const Quaternion& rotation) {
    mLocalRotation = rotation;
    if (mTransform)
        mTransform->LocalRotation(rotation);
}

Vector3 UEEntity::GetDirection() const {
    return mTransform ? mTransform->Forward() : mDirection;
}

void UEEntity::SetDirection(const Vector3& direction) {
    // A zero vector gives nothing to look along, so the former direction and rotation stay.
    if (direction == Vector3::Zero())
        return;
    mDirection = direction;
    SetRotation(Quaternion::LookRotation(direction));
}

Vector3 UEEntity::GetScale() const {
    return mTransform ? mTransform->LocalScale() : mScale;
}

void UEEntity::GetScaleFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    // Reads the stored scale, not the transform's as GetScale does.
    SplitVector(mScale, x, y, z);
}

void UEEntity::SetScale(const Vector3& scale) {
    mScale = scale;
    ResetEntityScale();
}

Vector3 UEEntity::GetEntityScale() const {
    return mScale;
}

void UEEntity::ResetEntityScale() {
    // GetEntityScale is virtual, so a subclass can put a scale other than mScale on the transform.
    if (mTransform)
        TransformExtensions::SetLocalScale(mTransform, GetEntityScale());
}

Handle<Transform> UEEntity::GetParent() const {
    return mTransform ? mTransform->Parent() : mParent;
}

void UEEntity::SetParent(const Handle<Host::Transform>& parent) {
    mParent = parent;
    if (!mTransform)
        return;
    mTransform->SetParent(parent);
    // The stored local pose is applied, not the place where the object stood, so an earlier SetPos
    // does not survive a change of parent.
    SetLocalPos(mLocalPosition);
    SetLocalRotation(mLocalRotation);
    if (GetScale() != GetEntityScale())
        ResetEntityScale();
    // The world pose now follows from the parent and is read back. Under an unrotated, unscaled
    // parent at (10, 0, 0), a local position of (1, 0, 0) stores (11, 0, 0).
    mPosition = GetPos();
    mRotation = GetRotation();
}

void UEEntity::OnLoadSetParent() {
    if (mParent) {
        SetParent(mParent);
        return;
    }
    SetLocalPos(mLocalPosition);
    SetLocalRotation(mLocalRotation);
    // The world pose comes last and so wins: with local (1, 0, 0) and world (5, 0, 0), the object
    // ends at (5, 0, 0). OnLoadResSetPos goes the other way round, and there the local pose wins.
    SetPos(mPosition);
    SetRotation(mRotation);
}

void UEEntity::OnLoadResSetPos() {
    SetPos(mPosition);
    SetLocalPos(mLocalPosition);
    SetRotation(mRotation);
    SetLocalRotation(mLocalRotation);
    SetScale(mScale);
}

void UEEntity::ClearStoredPose() {
    // Only the fields change, not the transform. Reset relies on this: the SetParent that follows
    // parks the object with a zero local pose.
    mPosition = mLocalPosition = Vector3::Zero();
    mRotation = mLocalRotation = Quaternion::Identity();
    mScale = Vector3::One();
}

bool UEEntity::SetVisible(bool bVisible) {
    // Stored before the early return, so that an object still loading takes it up on arrival.
    mVisible = bVisible;
    if (!mGameObject || mGameObject->ActiveSelf() == bVisible)
        return false;
    mGameObject->SetActive(bVisible);
    return true;
}

bool UEEntity::RendererVisible() const {
    return mGameObject ? mGameObject->ActiveSelf() : mRendererVisible;
}

bool UEEntity::GlobalVisible() const {
    return mGameObject && mGameObject->ActiveInHierarchy();
}

void UEEntity::ResetRenderVisible() {
    if (RendererVisible() == mVisible)
        return;
    // Without an object RendererVisible answers this field, so setting it stops the next update
    // from coming here again.
    mRendererVisible = mVisible;
    SetVisible(mVisible);
}

void UEEntity::SetLayer(int layer) {
    mLayer = layer;
    if (mGameObject)
        UEGameObjectUtil::SetLayer(mGameObject, layer);
}

void UEEntity::SetRenderLayer(int layer, const std::string& excepthang) {
    UEGameObjectUtil::SetEntityLayer(this, layer);
}

} // namespace RUDavado
