// A model's work in each frame, its visibility, and its way back to the pool.

#include "model/UEEntityModel.h"
#include "action/UELogicActionBarMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "core/UEMonoHelperUtil.h"
#include "core/containers/FreeList.h"
#include "entity/UEEntity.h"
#include "entity/behaviours/SwingBone.h"
#include "host/object/FrameLoop.h"
#include "host/object/SceneObject.h"
#include "model/UETransformMove.h"
#include "model/part/UEModelNodeImplement.h"

namespace RUDavado {
namespace {

constexpr const char* kSwingingBones[] = {"Bip001 Tail", "Bone001"};

} // namespace
namespace {

// Shared by the models: ReleaseNameMove puts movers in and GetTransformMove takes them out. The
// hook below empties it in the shutdown phase.
FreeList<UETransformMove> mCachedLstMove;

const FrameHook dropMovers(FramePhase::Shutdown, [] { mCachedLstMove.Clear(); });

} // namespace

// Parts come first, then the actions, then the two movers, which rest while the model is hidden.
void UEEntityModel::Update(float deltime) {
    ForEachPart([](UEModelImplement& part) { part.Update(); });
    if (ActionBarMan)
        ActionBarMan->Update(deltime);
    if (Visible) {
        UpdateNodeTransform();
        UpdateSpecialHanger();
    }
}

// Covers the bytes from the start of the object to the end of mNameMove. A field that the tick
// reads must be declared no later than that, or it is not fetched ahead.
void UEEntityModel::PrefetchFields(const UEEntityModel* model) {
    if (model) {
        const char* begin = reinterpret_cast<const char*>(model);
        UEEntity::PrefetchLines(begin, reinterpret_cast<const char*>(&model->mNameMove + 1) - begin);
    }
}

// A step fetches what the one before made reachable: step 0 the list's storage, step 1 the parts
// it points to. The player's own steps start one later, so step 1 here is its step 0. Prefetches
// are hints, and a null address does not fault.
void UEEntityModel::PrefetchTick(int step) const {
    const auto* player = static_cast<const UELogicActionBarMan*>(ActionBarMan.GetStored());
    if (step == 0) {
        __builtin_prefetch(mListImplement.data());
        UELogicActionBarMan::PrefetchFields(player);
        __builtin_prefetch(NodeImplement.GetStored());
        __builtin_prefetch(mNameMove.GetStored());
        // The tick asks for its entity.
        __builtin_prefetch(mOwner.Identity());
        return;
    }
    if (step == 1) {
        for (const Ref<UEModelImplement>& part : mListImplement)
            __builtin_prefetch(part.GetStored());
    }
    if (player)
        player->PrefetchTick(step - 1);
}

void UEEntityModel::PrefetchLateTick(int step) const {
    UEEntity::PrefetchListSteps(mListImplement, step);
}

void UEEntityModel::LateUpdate() {
    ForEachPart([](UEModelImplement& part) { part.LateUpdate(); });
}

void UEEntityModel::UpdateNodeTransform() {
    if (NodeImplement && Entity()) {
        NodeImplement->Begin();
        NodeImplement->TickMove();
    }
}

// The mover is taken when first needed and then kept, so Begin runs once for it, while TickMove
// runs on every call that gets this far.
void UEEntityModel::UpdateSpecialHanger() {
    const Ref<UEEntity> entity = Entity();
    if (!entity || !entity->UpdateHeadName || LoadingState != MODEL_LOAD_STATE::LOADING_SUCCED)
        return;
    if (!mNameMove) {
        mNameMove = GetTransformMove();
        mNameMove->Begin();
    }
    mNameMove->TickMove();
}

Ref<UETransformMove> UEEntityModel::GetTransformMove() {
    const Ref<UETransformMove> mover = mCachedLstMove.TakeOrNew();
    mover->SetParent(this);
    return mover;
}

// The exchange lets a second call find nothing, so one mover cannot enter the pool twice. Reset
// comes before Keep because the next taker may be another model.
void UEEntityModel::ReleaseNameMove() {
    if (const Ref<UETransformMove> mover = std::exchange(mNameMove, nullptr)) {
        mover->Reset();
        mCachedLstMove.Keep(mover);
    }
}

void UEEntityModel::OnBegin() {
    ForEachPart([](UEModelImplement& part) { part.OnBegin(); });
}

void UEEntityModel::OnLoadGameObject() {
    ForEachPart([](UEModelImplement& part) { part.OnLoadGameObject(); });
}

void UEEntityModel::OnReset() {
    if (ActionBarMan)
        ActionBarMan->OnReset();
    ForEachPart([](UEModelImplement& part) { part.OnReset(); });
    // The flag is cleared as it is read, so the bones are searched once after AddSwingBone and not
    // at each reset.
    if (std::exchange(mSwingBoneAdded, false))
        RemoveSwingBone();
    if (RUDavadoRoot::IsEditor()) {
        mNameMove.Reset();
        if (const Ref<UEEntity> entity = Entity())
            entity->ResetEntityAnimator();
    }
}

void UEEntityModel::OnDestroy() {
    ResetInfo();
    // The exchange empties the member before the player is handed over, so this model cannot reach
    // it afterwards.
    UEMonoHelperUtil::AddLogicBarManClass(std::exchange(ActionBarMan, nullptr));
    LoadingState = MODEL_LOAD_STATE::INIT;
    mData.Reset();
    WithdrawDataRequest();
    HoldDataAsset("");
    mModelName.clear();
    mRenderers.Clear();
    mSwingBoneAdded = false;
    UEEntityComponent::OnDestroy();
}

void UEEntityModel::SetVisible(bool bv) {
    SetVisibleWithEntity(bv);
    CheckAnimation();
    Visible = bv;
}

// Switches the attachments and leaves Visible as it is, so whether Update runs the movers does not
// change.
void UEEntityModel::SetVisibleWithEntity(bool bv) {
    ForEachPart([bv](UEModelImplement& part) {
        if (part.ModelType() == UEMODEL_TYPE::ATTACH)
            part.SetVisible(bv);
    });
}

void UEEntityModel::SetNameBindVisible(bool bv) {
    if (const Ref<UEEntity> entity = Entity())
        entity->OnNameCallBack(bv);
}

void UEEntityModel::CheckAnimation() {
    if (ActionBarMan)
        ActionBarMan->CheckAnimation();
}

bool UEEntityModel::IsMoveActionRun() const {
    return ActionBarMan && ActionBarMan->IsMoveActionRun();
}

void UEEntityModel::AddSwingBone() {
    constexpr float kDrag = 30;
    constexpr float kAngleDrag = 5;
    for (const char* name : kSwingingBones) {
        if (const Handle<Transform> bone = mDictSkeletonTransforms.ValueOr(name)) {
            // GetOrAddComponent makes a repeated call set the values again instead of adding a
            // second component. The flag is set once at least one bone was found.
            const Handle<SwingBone> swing = bone->OwnObject().GetOrAddComponent<SwingBone>();
            swing->angelDrag = kAngleDrag;
            swing->drag = kDrag;
            mSwingBoneAdded = true;
        }
    }
}

// The bones are found by name in mDictSkeletonTransforms, so this must run while the table still
// holds them.
void UEEntityModel::RemoveSwingBone() {
    for (const char* name : kSwingingBones) {
        if (const Handle<Transform> bone = mDictSkeletonTransforms.ValueOr(name)) {
            for (const Handle<SwingBone>& swing : bone->GetComponentsInChildren<SwingBone>(true))
                UEGameObjectUtil::Destroy(swing);
        }
    }
}

} // namespace RUDavado
