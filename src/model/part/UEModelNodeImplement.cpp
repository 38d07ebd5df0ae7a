/*
 * Makes an empty object named by the part's record and moves it along with the model's CENTROID
 * bone. SetData creates it, SetParent hangs it under the entity, Begin finds the bone, and
 * TickMove copies the bone's position in each tick.
 */
#include "model/part/UEModelNodeImplement.h"

#include "core/UEGameObjectUtil.h"
#include "entity/UEEntity.h"
#include "model/UEEntityModel.h"
#include "model/UEModelBoneDef.h"
#include "model/data/PartRecords.h"

namespace RUDavado {

void UEModelNodeImplement::SetData(const Ref<UEModelCompData>& record) {
    UEModelImplement::SetData(record);
    const Ref<UENodeData> node = GetData<UENodeData>();
    if (!node)
        return;
    const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject(node->NodeName);
    UEGameObjectUtil::DontDestroyOnLoad(object);
    NodeTrans = object->GetTransform();
    // Read before the node gets a parent. TickMove writes it back, which cancels any turn that the
    // entity passes down.
    mNodeQuat = NodeTrans->Rotation();
    // During a reload the entity still has the object of the old skeleton, which is about to be destroyed.
    if (UEModel && UEModel->ModelTransform())
        SetParent();
}

void UEModelNodeImplement::SetParent() {
    // Several steps call this, since the entity may not be there at first; the parent test makes
    // repeated calls harmless to a node that already hangs somewhere.
    if (const Ref<UEEntity> entity = Entity(); entity && NodeTrans && !NodeTrans->Parent())
        NodeTrans->SetParent(entity->Transform());
}

void UEModelNodeImplement::OnLoadGameObject() {
    SetParent();
}

void UEModelNodeImplement::Begin() {
    // The bone is looked up until it is found, and then kept.
    if (mSpinTrans || !NodeTrans)
        return;
    mSpinTrans = GetModelTransformByName(UEModelBoneDef::CENTROID);
    SetParent();
}

void UEModelNodeImplement::TickMove() {
    if (!mSpinTrans || !NodeTrans)
        return;
    NodeTrans->Position(mSpinTrans->Position());
    NodeTrans->Rotation(mNodeQuat);
}

Handle<Transform> UEModelNodeImplement::GetTransformByName(const std::string& name) const {
    return NodeTrans && NodeTrans->Name() == name ? NodeTrans : nullptr;
}

void UEModelNodeImplement::SetPosition(const Vector3& position) {
    if (NodeTrans)
        NodeTrans->Position(position);
}

void UEModelNodeImplement::DestoryObject() {
    UEModelImplement::DestoryObject();
    // The bone belongs to the old skeleton; once it is forgotten, Begin looks it up again in the
    // next one.
    mSpinTrans.Reset();
    if (NodeTrans && !NodeTrans->Parent())
        UEGameObjectUtil::Destroy(std::exchange(NodeTrans, nullptr)->GetSceneObject());
}

void UEModelNodeImplement::OnResetClass() {
    // The base calls DestoryObject, which still needs NodeTrans to destroy a node without a
    // parent.
    UEModelImplement::OnResetClass();
    mNodeQuat = Quaternion::Identity();
    NodeTrans.Reset();
}

} // namespace RUDavado
