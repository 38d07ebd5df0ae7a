/*
 * ApplyAttach finds the hanging point in a name map of its own tree and the grip in the hung
 * object, then passes both to DoAttach.
 */
#include "entity/behaviours/UEAttachToBone.h"

#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "model/part/UEModelAttachImplement.h"

namespace RUDavado {

void UEAttachToBone::Awake() {
    setTransform();
}

void UEAttachToBone::setTransform() {
    for (const Handle<Transform>& transform : GetComponentsInChildren<Transform>(true))
        mDictSkeletonTransforms.TryAdd(transform->Name(), transform);
}

void UEAttachToBone::ApplyAttach() {
    // The instance is stored, so a later call hangs the same object again instead of making
    // another.
    if (!AttachObjTrans && AttachObj)
        AttachObjTrans = AttachObj->Instantiate()->GetTransform();
    if (!AttachObjTrans)
        return;
    if (mDictSkeletonTransforms.empty())
        setTransform();
    const Handle<Transform> target = mDictSkeletonTransforms.ValueOr(HangHH);
    if (!target) {
        Log::Error("HangHH挂点找不到~");
        return;
    }

    Handle<Transform> grip;
    // The loop runs to the end, so the last match wins, whereas the name map keeps the first.
    for (const Handle<Transform>& transform : AttachObjTrans->GetComponentsInChildren<Transform>(true)) {
        if (transform->Name() == HangCC)
            grip = transform;
    }
    if (!grip) {
        Log::Error("HangCC挂点找不到~");
        return;
    }
    UEModelAttachImplement::DoAttach(AttachObjTrans->GetSceneObject(), grip, target, false);
}

} // namespace RUDavado
