#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/LargePages.h"

namespace RUDavado {

class UEEntity;
class UEEntityModel;

enum class TRANSFORM_MOVE_TYPE : int32_t { NOT_INIT = 0, INIT = 1, MOVE = 2, FINISHED = 3 };

/// Eases "NAME", the anchor of the name above a character's head, towards the offset from "Bip001" that it had at the
/// start, turned with the entity. The model owns it, and recycles it. Main thread only.
class UETransformMove : public Object {
public:
    // What a frame's walks read for every character lies on a few pages: see LargePages.
    static void* operator new(size_t bytes) { return LargePages::Take(bytes); }
    static void operator delete(void* memory, size_t bytes) { LargePages::Give(memory, bytes); }
    Weak<UEEntityModel> Parent;
    /// Where the anchor was last put.
    Vector3 CurPos;

    void SetParent(const Ref<UEEntityModel>& model);
    bool IsInited() const { return mMoveType != TRANSFORM_MOVE_TYPE::NOT_INIT; }
    /// False when the skeleton lacks one of the two transforms.
    bool Begin();
    void TickMove();
    void Reset();
    static bool IsNaNVector(const Vector3& vector);

private:
    Weak<UEEntity> mTargetEntity;
    TRANSFORM_MOVE_TYPE mMoveType = TRANSFORM_MOVE_TYPE::NOT_INIT;
    Handle<Transform> mMoveTrans;
    Handle<Transform> mSpinTrans;
    Vector3 mNameVec;
    Vector3 mTargetPos;
};

} // namespace RUDavado
