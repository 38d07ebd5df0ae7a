// The assembly of a model, from the request for its file to the hand-over of its skeleton.

#include "model/UEEntityModel.h"

#include "action/UELogicActionBarMan.h"
#include "client/RUDavadoRoot.h"
#include "core/UEMonoHelperUtil.h"
#include "entity/UEActorEntity.h"
#include "host/render/SkinnedMeshRenderer.h"
#include "model/ModelAssets.h"
#include "model/data/UEModelAABBData.h"
#include "model/part/UEModelAnimationImplement.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelDynCovImplement.h"
#include "model/part/UEModelNodeImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/part/UEModelSkinImplement.h"
#include "model/skin/UESkinCombineData.h"

namespace RUDavado {
namespace {

// Builds a model in stages, each begun by the one before: the data file is requested, its records
// become parts, the skeleton loads, then the remaining parts load together, and the skins are
// merged once they are all in. `LoadingState` records the stage and decides whether the entity
// hears of success or failure. A stage may finish inside the call that starts it, so state, flags
// and listeners are set before such a call. Merging goes through one combiner that all models
// share, which is emptied before and after use.
constexpr char kUnreadableDataError[] = "onLoadModData LoadDataFromBytes error data is null: ";

// Clears a shortcut only when it points at `part`, since a later part of the same kind may have
// taken its place.
template <class T>
void ForgetIfSame(Ref<T>& reference, const Ref<UEModelImplement>& part) {
    if (reference == part)
        reference.Reset();
}

/// Counts the skeletons' tables of every model, so that no two tables share a number. Main thread only.
uint32_t gSkeletonGenerations = 0;

} // namespace

// The counter is raised before it is read, so the first model gets 1. If a second gets 2 and the
// first is then reset, the first moves on to 3.
UEEntityModel::UEEntityModel()
    : UEEntityComponent(ENTITY_COMP_TYPE::MODEL), mSkeletonGeneration(++gSkeletonGenerations) {}

// Defined here, where the part classes that the header only declares are complete.
UEEntityModel::~UEEntityModel() = default;

void UEEntityModel::OnConstructed() {
    UEEntityComponent::OnConstructed();
    InitComp();
}

// May run again on the same model: an action player that exists is kept and only linked anew.
void UEEntityModel::InitComp() {
    LoadingState = MODEL_LOAD_STATE::INIT;
    if (!ActionBarMan)
        ActionBarMan = UEMonoHelperUtil::GetLogicBarManClass();
    ActionBarMan->SetEntityModel(this);
    Visible = true;
}

void UEEntityModel::ChainActionHandler() {
    const Ref<UEEntity> entity = Entity();
    if (!entity || !ActionBarMan)
        return;
    const EntityLoadListener handler{ActionBarMan.Get(), &UELogicActionBarMan::OnEntityLoaded};
    // Taking the handler off first keeps it single when the same model loads several times.
    entity->OnLoadResource -= handler;
    entity->OnLoadResource += handler;
}

void UEEntityModel::BeginLoad(const std::string& name) {
    // Must come before `mModelName` changes, because the old request is withdrawn under the old
    // name.
    WithdrawDataRequest();
    LoadingState = MODEL_LOAD_STATE::LOADING_MODEL_DATA;
    ChainActionHandler();
    mModelName = name;
    mAttachDepth = UEModelAttachImplement::RequestedDepth();
}

void UEEntityModel::LoadModel(const std::string& name) {
    BeginLoad(name);
    // Set before the request, as the answer may come inside it and `OnLoadData` ignores answers
    // that nobody awaits.
    mAwaitsData = true;
    const bool placed = ModelAssets::Request(mModelName, {this, &UEEntityModel::OnLoadData}, Entity());
    // If the flag is still set, the refused request was never answered, so the failure is reported
    // here. An answer given inside the call has cleared it, which prevents a second report.
    if (!placed && mAwaitsData)
        OnLoadData(mModelName, nullptr);
}

// Reads the file at once, without a request, so no answer is awaited and a failure is reported
// before the call returns.
void UEEntityModel::LoadModelAsText(const std::string& pathname) {
    BeginLoad(pathname);
    if (const Ref<UEModelData> data = UEModelData::LoadModelDataByPathAsText(pathname))
        Assemble(data);
    else
        FailLoad(MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR, kUnreadableDataError + pathname);
}

void UEEntityModel::WithdrawDataRequest() {
    if (std::exchange(mAwaitsData, false))
        ModelAssets::Withdraw(mModelName, {this, &UEEntityModel::OnLoadData});
}

// The new name is noted before the old reference is released. When the same file is loaded again,
// its answer has brought a second reference, so the release goes from two to one and the asset
// stays.
void UEEntityModel::HoldDataAsset(const std::string& name) {
    ModelAssets::Release(std::exchange(mHeldDataAsset, name));
}

void UEEntityModel::OnLoadData(const std::string& name, const Ref<Object>& obj) {
    // A late answer to an earlier load ends here. After `LoadModel("a")` and then
    // `LoadModel("b")`, an answer for "a" differs from `mModelName`; its reference is given back,
    // and "b" is still awaited.
    if (!mAwaitsData || name != mModelName) {
        if (obj)
            ModelAssets::Release(name);
        return;
    }
    // Cleared before anything is reported, so that a listener can start another load without
    // withdrawing a request already answered.
    mAwaitsData = false;
    if (!obj) {
        FailLoad(MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR, "onLoadModData error data is null: " + name);
        return;
    }
    HoldDataAsset(name);
    if (const Ref<UEModelData> data = UEModelData::LoadData(name, obj, RUDavadoRoot::IsEditor() ? this : nullptr))
        Assemble(data);
    else
        FailLoad(MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR, kUnreadableDataError + name);
}

// The order matters: skipped parts must be gone before `SetSkeleton` starts any loading, and they
// exist only after `SetModelData`.
void UEEntityModel::Assemble(const Ref<UEModelData>& data) {
    SetModelData(data);
    AddSkipFlag();
    SetSkeleton();
}

// The state is set first because `SendLoadCallBack` reads it to tell success from failure.
void UEEntityModel::FailLoad(MODEL_LOAD_STATE state, const std::string& error) {
    LoadingState = state;
    SendLoadCallBack();
    UELogMan::LogError(error);
}

// Null data changes nothing: the old parts and data stay. Otherwise the old parts are dropped
// before the new records are turned into parts, and a record whose type has no part class is
// passed over.
bool UEEntityModel::SetModelData(const Ref<UEModelData>& data) {
    if (!data)
        return false;
    ResetInfo();
    mData = data;
    for (const Ref<UEModelCompData>& record : data->ListComponent())
        AddPart(record->ModelType(), record);
    if (ActionBarMan)
        ActionBarMan->SetData(data->GetActionManData());
    return true;
}

Ref<UEModelImplement> UEEntityModel::AddPart(UEMODEL_TYPE type, const Ref<UEModelCompData>& record) {
    const Ref<UEModelImplement> part = UEMonoHelperUtil::GetModelImplementClass(type);
    if (!part)
        return nullptr;
    part->InitClass(this);
    AddModelImplement(part, record);
    // Only a skin that comes with a record counts as a default; one added without a record leaves
    // the flag alone.
    if (record && type == UEMODEL_TYPE::SKIN)
        HasDefaultSkin = true;
    return part;
}

void UEEntityModel::AddModelImplement(const Ref<UEModelImplement>& comp, const Ref<UEModelCompData>& data) {
    if (!comp)
        return;
    comp->SetData(data);
    mListImplement.Add(comp);
    // With two animation records, `ModelAnimation` ends up at the second. Skins and attachments
    // have no shortcut and are found through the list.
    switch (comp->ModelType()) {
    case UEMODEL_TYPE::SKELETON: mSkeleton = As<UEModelSkeleImplement>(comp); break;
    case UEMODEL_TYPE::ANIMATION: ModelAnimation = As<UEModelAnimationImplement>(comp); break;
    case UEMODEL_TYPE::NODE: NodeImplement = As<UEModelNodeImplement>(comp); break;
    case UEMODEL_TYPE::DYNCOV: DynCovImplement = As<UEModelDynCovImplement>(comp); break;
    default: break;
    }
}

// Takes the reference by value, because a caller may pass an element of the list itself, as
// `ResetInfo` does with `back()`, and that element vanishes with the removal. A part not in the
// list is ignored, so none is handed back twice.
void UEEntityModel::RemovePart(Ref<UEModelImplement> part) {
    if (!mListImplement.Remove(part))
        return;
    mPartsHeld.Removed(part);
    UEMonoHelperUtil::AddModelImplementClass(part);
    ForgetIfSame(mSkeleton, part);
    ForgetIfSame(ModelAnimation, part);
    ForgetIfSame(NodeImplement, part);
    ForgetIfSame(DynCovImplement, part);
}

bool UEEntityModel::LoadPart(UEModelImplement& part) {
    // The part may report inside the call, and a listener may then remove it; this reference keeps
    // it alive until the call returns.
    const Ref<UEModelImplement> keepAlive = &part;
    return part.LoadModelPart({this, &UEEntityModel::OnModelCompLoaded});
}

void UEEntityModel::AddSkipFlag() {
    const Ref<UEActorEntity> actor = ActorEntity();
    if (!actor || mListImplement.empty())
        return;
    // Walks a copy from the last part to the first, since `RemovePart` alters the real list. For
    // skins A and B in that order, B is seen first and A last, so `SkinPath` ends as A. It is
    // noted before the skip test, so a skipped skin still leaves its path.
    for (PartList remaining = mListImplement; !remaining.empty();) {
        const Ref<UEModelImplement> part = remaining.TakeLast();
        const Ref<UEModelSkinImplement> skin = As<UEModelSkinImplement>(part);
        if (skin)
            SkinPath = skin->SkinPathName;
        if (!actor->IsModelSkipFlag(static_cast<int>(part->ModelType())))
            continue;
        if (skin)
            DestorySkeleMesh();
        RemovePart(part);
    }
    actor->ClearModelSkipFlag();
}

void UEEntityModel::SetSkeleton() {
    // A local reference, since the whole assembly can run inside `Load` and its listeners may drop
    // the member.
    const Ref<UEModelSkeleImplement> skeleton = mSkeleton;
    if (!skeleton) {
        const Ref<UEEntity> entity = Entity();
        const std::string objectName = entity && entity->GameObject() ? entity->GameObject()->Name() : "";
        FailLoad(MODEL_LOAD_STATE::LOADING_SKELETON_ERROR,
                 fmt::format("SetSkeleton error mSkeleton == null pathname:{} objname: {}", mModelName, objectName));
        return;
    }
    // Listener and state both come before `Load`: a skeleton that reports at once needs the
    // listener, and its report moves the state on, which the test after the call relies on.
    skeleton->AddLoadedAction({this, &UEEntityModel::OnSkeletonLoaded});
    LoadingState = MODEL_LOAD_STATE::LOADING_SKELETON;
    // A load that cannot even start, as with an empty path, has not reported.
    if (!skeleton->Load() && LoadingState == MODEL_LOAD_STATE::LOADING_SKELETON)
        skeleton->SendLoadType(UEMODEL_TYPE::SKELETON, "");
}

void UEEntityModel::OnSkeletonLoaded(const UEEntityMessageParam& param) {
    // Success is judged by the skeleton's object, not by the message.
    if (!mSkeleton || !mSkeleton->CompObject()) {
        FailLoad(MODEL_LOAD_STATE::LOADING_SKELETON_ERROR,
                 "load skeleton object error name: " + (mSkeleton ? mSkeleton->PathName() : "null"));
        return;
    }
    // The transform tables are filled before any other part starts loading.
    SetupTransforms();
    if (!HasChildExceptSkeleton()) {
        LoadingState = MODEL_LOAD_STATE::LOADING_SUCCED;
        SendLoadCallBack();
        return;
    }

    LoadingState = MODEL_LOAD_STATE::LOADING_SKIN_ATTACH_ANIM;
    bool allStarted = true;
    ForEachPart([&](UEModelImplement& part) {
        // `&=` does not short-circuit, so the parts after a failed one are still started.
        if (part.ModelType() != UEMODEL_TYPE::SKELETON)
            allStarted &= LoadPart(part);
    });
    if (!allStarted) {
        LoadingState = MODEL_LOAD_STATE::LOADING_SKIN_ATTACH_ANIM_ERROR;
        SendLoadCallBack();
    } else if (LoadingState == MODEL_LOAD_STATE::LOADING_SKIN_ATTACH_ANIM) {
        // Nodes never report, and a convex may have done so already.
        OnModelCompLoaded(param);
    }
}

// Runs for each report and does nothing until enough is in. With two skins and one attachment, the
// second skin triggers the merge, and the attachment's report completes the model. Node and convex
// parts are not waited for.
void UEEntityModel::OnModelCompLoaded(const UEEntityMessageParam& param) {
    bool needCombine = false;
    if (!IsAllCompLoaded(UEMODEL_TYPE::SKIN, needCombine))
        return;
    if (needCombine)
        CombineSkins(param.SkinType);
    if (!IsAllCompLoaded(UEMODEL_TYPE::ATTACH, needCombine) || !IsAllCompLoaded(UEMODEL_TYPE::ANIMATION, needCombine))
        return;
    if (!mSkeleton) {
        SendLoadCallBack();
        return;
    }
    LoadingState = MODEL_LOAD_STATE::LOADING_SUCCED;
    if (const Ref<UEEntity> entity = Entity()) {
        entity->SetGameObject(mSkeleton->CompObject());
        entity->SetGameObjectState();
    }
}

// The flag is cleared first, so callers can reuse one variable. On a false return it covers only
// the parts before the unfinished one, so it counts only when the answer is true.
bool UEEntityModel::IsAllCompLoaded(UEMODEL_TYPE type, Out<bool> needcombine) const {
    needcombine = false;
    for (const Ref<UEModelImplement>& part : mListImplement) {
        if (part->ModelType() != type)
            continue;
        if (!part->IsLoaded())
            return false;
        needcombine |= part->NeedCombine();
    }
    return true;
}

bool UEEntityModel::IsSkeletonLoaded() const {
    return mSkeleton && mSkeleton->IsLoaded();
}

bool UEEntityModel::IsResLoaded(UEMODEL_TYPE type) const {
    if (type == UEMODEL_TYPE::SKELETON || type == UEMODEL_TYPE::ENTITY)
        return IsSkeletonLoaded();
    if (type == UEMODEL_TYPE::ANIMATION)
        return ModelAnimation && ModelAnimation->IsLoaded();
    const auto isOfType = [type](const Ref<UEModelImplement>& part) { return part->ModelType() == type; };
    bool needCombine = false;
    // The first test is needed because `IsAllCompLoaded` answers true when there are no parts of
    // the type.
    return std::any_of(mListImplement.begin(), mListImplement.end(), isOfType) && IsAllCompLoaded(type, needCombine);
}

void UEEntityModel::CombineSkins(SkinModelType skintype) {
    if (mSkeleton)
        mSkeleton->SetSkinRenderer();
    if (!mSkeleton || !mSkeleton->SkeletonRender) {
        UELogMan::LogError("Combine Skin error of Skeleton.SkeletonRender is Null");
        return;
    }

    // The combiner is shared, so whatever an earlier merge left is cleared before this model's
    // skins are gathered.
    DestroyRenderMesh();
    const Ref<UESkinCombineData> combiner = UESkinCombineData::Instance();
    for (const Ref<UEModelImplement>& part : mListImplement) {
        const Ref<UEModelSkinImplement> skin = As<UEModelSkinImplement>(part);
        if (!skin)
            continue;
        combiner->CombineData(skin->SkinCombineData());
        if (skin->IsSkinType(skintype))
            combiner->ModelSkin = skin;
        skin->State = MODEL_PART_LOAD_STATE::LOADING_SUCCED;
    }
    // Taken off the combiner before it is emptied, and reported last, so a listener that starts
    // another merge finds the combiner free.
    const Ref<UEModelSkinImplement> reported = std::exchange(combiner->ModelSkin, nullptr);

    combiner->SetSkinRender(mSkeleton);
    if (const auto bounds = mData ? mData->AABBInfo() : nullptr; bounds && bounds->OverrideBounds())
        mSkeleton->SkeletonRender->LocalBounds(bounds->RenderBounds());
    Dyeing();
    combiner->OnDestroy();
    if (reported)
        SendSetSkin(reported);
}

// Null brings no new dye, so each skin falls back on what it has waiting.
void UEEntityModel::Dyeing() {
    ForEachPart([](UEModelImplement& part) {
        if (part.ModelType() == UEMODEL_TYPE::SKIN)
            part.Dyeing(nullptr);
    });
}

void UEEntityModel::SendSetSkin(const Ref<UEModelSkinImplement>& skin) {
    const Ref<UEEntity> entity = Entity();
    if (!entity)
        return;
    // Without this, the message would call `OnModelCompLoaded` again from within itself.
    skin->OnResLoaded.Remove({this, &UEEntityModel::OnModelCompLoaded});
    entity->SendModelLoaded(UEEntityMessageParam::Result(UEMODEL_TYPE::SKIN, skin->PathName(), true),
                            skin->OnResLoaded);
}

void UEEntityModel::SendLoadCallBack() {
    // A data error ends the load before `AddSkipFlag` can clear the mask, which would otherwise
    // apply to the actor's next model.
    if (const auto actor = ActorEntity(); actor && LoadingState == MODEL_LOAD_STATE::LOADING_MODEL_DATA_ERROR)
        actor->ClearModelSkipFlag();
    const Ref<UEEntity> entity = Entity();
    if (!entity)
        return;
    const bool success = LoadingState == MODEL_LOAD_STATE::LOADING_SUCCED;
    // The pool would otherwise keep the entity, and hand it to requests that are then never answered.
    if (!success)
        entity->LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
    entity->SetGameObjectState();
    entity->SendModelLoaded(UEEntityMessageParam::Result(UEMODEL_TYPE::ENTITY, entity->PathName(), success),
                            entity->OnLoadResource);
}

void UEEntityModel::ResetInfo() {
    mDictSkeletonTransforms.Clear();
    // A new number tells holders of cached transforms that the old table is gone.
    mSkeletonGeneration = ++gSkeletonGenerations;
    mListBJHangPointTransforms.Clear();
    SpinTrans.Reset();
    // It would go on moving the anchor of the old skeleton.
    ReleaseNameMove();
    if (ActionBarMan)
        ActionBarMan->Destroy();
    // Each call shortens the list by one, which is what ends the loop.
    while (!mListImplement.empty())
        RemovePart(mListImplement.back());
    HasDefaultSkin = false;
    SkinPath.clear();
    Visible = false;
    DestroyRenderMesh();
}

bool UEEntityModel::HasChildExceptSkeleton() const {
    // Counts on a skeleton being in the list: one part means the skeleton alone.
    return mListImplement.Count() > 1;
}

void UEEntityModel::DestorySkeleMesh() {
    if (mSkeleton)
        mSkeleton->RemoveMesh();
}

// Empties the combiner shared by all models, not a mesh of this one, so it must not be called
// between another model's gathering and its merge.
void UEEntityModel::DestroyRenderMesh() {
    UESkinCombineData::Instance()->OnDestroy();
}

} // namespace RUDavado
