// Loading what an attachment carries, its looks, and letting go of it.

#include "model/part/UEModelAttachImplement.h"

#include "client/RUDavadoRoot.h"
#include "core/UEEntityPool.h"
#include "core/UEGameObjectUtil.h"
#include "entity/ElementEffectInfo.h"
#include "entity/UEActorEntity.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "model/UEEntityModel.h"
#include "model/data/PartRecords.h"

namespace RUDavado {
namespace {

// Differs from zero only while LoadEntityAsWeapon is asking the pool for an entity, which is when
// RequestedDepth has something to tell.
int requestedDepth = 0;

/// Tells the model that is loaded meanwhile how many carriers lie above it.
class RequestAtDepth {
public:
    // Keeps the former depth, since one load may set off another within the same call. The
    // destructor puts it back on every way out, exceptions included.
    explicit RequestAtDepth(int depth) : mFormer(std::exchange(requestedDepth, depth)) {}
    ~RequestAtDepth() { requestedDepth = mFormer; }

private:
    int mFormer;
};

// Null once the root has stopped, so parts that are torn down after it leave the pool alone.
Ref<UEEntityPool> LivePool() {
    return RUDavadoRoot::IsRunning() ? RUDavadoRoot::EntityPool() : nullptr;
}

} // namespace

using enum MODEL_PART_LOAD_STATE;

UEModelAttachImplement::UEModelAttachImplement() : UEModelImplement(UEMODEL_TYPE::ATTACH) {}

UEModelAttachImplement::~UEModelAttachImplement() = default;

// Update, BeginMove and OnResetClass use both movers without a null check, so this must run before
// them.
void UEModelAttachImplement::OnConstructed() {
    mFloatMove = New<UEFloatMove>(this);
    mTrickSurround = New<UETrickSurroundMove>(this);
}

int UEModelAttachImplement::RequestedDepth() {
    return requestedDepth;
}

// Replaces the entity without loading or hanging anything. One that is still awaited goes back to
// the pool, while one that has arrived is merely let go of.
void UEModelAttachImplement::ChildEntity(const Ref<UEEntity>& entity) {
    if (entity == mChildEntity)
        return;
    // Nobody else knows of an entity that the part is still waiting for.
    if (mAwaitsChildEntity)
        ClearCallBack();
    mChildEntity = entity;
}

// Copies the names, so that the part can be hung elsewhere without changing the record, which
// other models may share.
void UEModelAttachImplement::SetData(const Ref<UEModelCompData>& record) {
    UEModelImplement::SetData(record);
    if (const Ref<UEAttachData> attachment = GetData<UEAttachData>()) {
        HangerName = attachment->HangerName;
        ParentHangPoint = attachment->ParentHangPoint;
        ChildHangPoint = attachment->ChildHangPoint;
    }
}

// Two cases end at once with a report: no path is a failure, and no hanger counts as loaded with
// nothing to show. Otherwise the extension decides: a model file is fetched from the pool as an
// entity, and anything else goes through Load as a plain object.
bool UEModelAttachImplement::LoadModelPart(const EntityLoadListener& onLoaded) {
    UEModelImplement::LoadModelPart(onLoaded);
    if (mPathName.empty()) {
        State = LOADING_FAILED;
        SendLoadType(UEMODEL_TYPE::ATTACH, "");
        UELogMan::LogError(fmt::format("attach LoadModelPart error name: {} entity: {} guid: {}", mPathName,
                                       EntityPath(), EntityId()));
        return true;
    }
    if (HangerName.empty()) {
        State = LOADING_SUCCED;
        SendLoadType(UEMODEL_TYPE::ATTACH, "");
        UELogMan::LogError(fmt::format(
            "attach LoadModelPart error hangerName is empty!!!  name: {} entity: {} gameobjname: {} hangerName: {}",
            mPathName, EntityPath(), EntityObjectName(), HangerName));
        return true;
    }
    return mPathName.ends_with(RUDavadoFileUtil::ModExt) ? LoadEntityAsWeapon() : Load();
}

void UEModelAttachImplement::FailLoad() {
    State = LOADING_FAILED;
    SendLoadType(UEMODEL_TYPE::ATTACH, HangerName);
}

bool UEModelAttachImplement::OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) {
    if (!UEModelImplement::OnLoadModelAsset(name, asset)) {
        // The base may also answer false without having failed, and then no failure is reported.
        if (State == LOADING_FAILED)
            FailLoad();
        return false;
    }
    // The order matters: the renderer must be known before its materials can be copied, and both
    // must be ready before ProcessAttach sends the report.
    SetAttachRander(mCompObj);
    InstanceMaterials();
    ProcessAttach(mCompObj);
    return true;
}

// Gives the renderer copies of its own, so that changes to them do not show on other objects with
// the same materials. An empty slot stays in the list as null, which keeps the others at their
// index.
void UEModelAttachImplement::InstanceMaterials() {
    if (!mAttachRender || mAttachRender->materials.empty())
        return;
    releaseMaterials();
    for (const Ref<Material>& shared : mAttachRender->materials)
        mMaterials.Add(shared ? Objects::CloneAs<Material>(shared) : nullptr);
    mAttachRender->materials = mMaterials;
}

void UEModelAttachImplement::releaseMaterials() {
    for (const Ref<Material>& material : std::exchange(mMaterials, {}))
        UEGameObjectUtil::Destroy(material);
}

// Lets go of the former thing, then asks the pool for an entity that arrives later through
// OnLoadedEntityAsWeapon. True means that the part is now waiting; false means that the failure
// has already been reported.
bool UEModelAttachImplement::LoadEntityAsWeapon() {
    DestoryObject();
    State = LOADING_COMPONENT;
    LoadTime = static_cast<float>(Time::RealSeconds());

    // A thing carried by a model at depth 0 is at depth 1, and what that thing carries is at 2.
    // Without the limit, a model that carries itself would load without end.
    const int depth = (UEModel ? UEModel->AttachDepth() : 0) + 1;
    if (depth > kMostAttachDepth) {
        UELogMan::LogError(fmt::format("The attachment {} is nested more than {} deep.", mPathName, kMostAttachDepth));
    } else if (const Ref<UEEntityPool> pool = LivePool()) {
        UEEntityParam request(mPathName);
        request.LoadType = UEENTITY_LOAD_TYPE::NO_WAITING;
        request.OnLoadResource.Add({this, &UEModelAttachImplement::OnLoadedEntityAsWeapon});
        const RequestAtDepth nesting(depth);
        // mAwaitsChildEntity is still false here, so OnLoadedEntityAsWeapon ignores a report sent
        // during this call, when mChildEntity is not yet set.
        mChildEntity = pool->LoadActorEntity(request);
    }

    // The pool destroys an entity whose load cannot start, which empties its path.
    mAwaitsChildEntity = mChildEntity && !mChildEntity->PathName().empty();
    if (mAwaitsChildEntity)
        return true;
    // Dropped rather than given back, as the pool has already destroyed it.
    mChildEntity.Reset();
    FailLoad();
    return false;
}

// One load may send several reports. Those for other part types, and successes that come before
// everything is loaded, are passed over.
void UEModelAttachImplement::OnLoadedEntityAsWeapon(const UEEntityMessageParam& message) {
    if (!mAwaitsChildEntity || message.LoadType != UEMODEL_TYPE::ENTITY)
        return;
    if (!message.LoadSuccess) {
        GiveBackChildEntity();
        FailLoad();
        return;
    }
    if (!message.IsAllLoaded)
        return;

    // Listeners of the report in ProcessAttach may replace or give back mChildEntity, so this
    // reference keeps the entity for the steps after it. The flag is cleared first, so that they
    // see it as arrived and not as awaited.
    const Ref<UEEntity> child = mChildEntity;
    mAwaitsChildEntity = false;
    State = LOADING_SUCCED;
    SetAttachRander(child->GameObject());
    ProcessAttach(child->GameObject());
    if (const Ref<UEActorEntity> actor = As<UEActorEntity>(child))
        actor->PlayAnimationOnLoad();
    if (UEModel)
        UEModel->OnWeaponGameObjectLoaded();
}

// Update asks this each time, which catches a failure that no message has told of.
void UEModelAttachImplement::NoticeFailedChildEntity() {
    if (mAwaitsChildEntity && mChildEntity->LoadingFailed()) {
        GiveBackChildEntity();
        FailLoad();
    }
}

// Calls off the wait without a report. An awaited entity goes back to the pool; with none awaited,
// the base does the work.
void UEModelAttachImplement::ClearCallBack() {
    if (!mAwaitsChildEntity) {
        UEModelImplement::ClearCallBack();
        return;
    }
    GiveBackChildEntity();
    State = INIT;
}

bool UEModelAttachImplement::IsLoaded() const {
    return State == LOADING_SUCCED || State == BEFORE_LOADING_ATTACH_FOR_ELEMENT;
}

// Without a renderer Dirty stays as it was, so the effect can still be written later.
bool UEModelAttachImplement::ApplyElementInfo(ElementEffectInfo& info) {
    if (!mAttachRender)
        return false;
    info.WriteTo(*mAttachRender, mBlock);
    info.Dirty = false;
    return true;
}

Handle<Renderer> UEModelAttachImplement::GetSpecialRender() const {
    return mChildEntity ? mChildEntity->GetSpecialRender(UEMODEL_TYPE::ATTACH, "") : mAttachRender;
}

// Switches only the part's own object. A carried actor is just told to check its animation.
void UEModelAttachImplement::SetVisible(bool visible) {
    if (mCompObj)
        mCompObj->SetActive(visible);
    if (const Ref<UEActorEntity> actor = As<UEActorEntity>(mChildEntity))
        actor->CheckAnimation();
}

// A thing on the excepted hanger keeps its layer. The exception is passed on to a carried entity
// too.
void UEModelAttachImplement::SetRenderLayer(int layer, const std::string& excepthang) {
    if (!excepthang.empty() && excepthang == HangerName)
        return;
    if (mChildEntity)
        mChildEntity->SetRenderLayer(layer, excepthang);
    else if (mCompObj)
        UEGameObjectUtil::SetLayer(mCompObj, layer);
}

void UEModelAttachImplement::GetActiveRenderer(List<Handle<Renderer>>& renderers, bool inattach, bool incombine) const {
    if (inattach && mAttachRender)
        renderers.Add(mAttachRender);
}

void UEModelAttachImplement::OnBegin() {
    if (mAttachRender)
        mAttachRender->Enabled(true);
}

void UEModelAttachImplement::OnReset() {
    if (mAttachRender)
        mAttachRender->Enabled(false);
}

// Both fields are cleared before the pool is called, so that whatever CacheEntity sets off finds
// the part empty. Without a pool the reference is simply dropped.
void UEModelAttachImplement::GiveBackChildEntity() {
    mAwaitsChildEntity = false;
    const Ref<UEEntity> child = std::exchange(mChildEntity, nullptr);
    if (const Ref<UEEntityPool> pool = LivePool())
        pool->CacheEntity(child);
}

void UEModelAttachImplement::DestoryObject() {
    // This also runs before a first arrival, when the looks that were set ahead of it must stay.
    if (UEModel && (mCompObj || (mChildEntity && !mAwaitsChildEntity)))
        UEModel->OnCompDestroyObject(mCompObj ? mCompObj : mChildEntity->GameObject());
    // A carried entity lives on in the pool, and must not stay switched off with this carrier.
    OnBegin();
    mAttachRender.Reset();
    GiveBackChildEntity();
    UEModelImplement::DestoryObject();
}

void UEModelAttachImplement::OnResetClass() {
    UEModelImplement::OnResetClass();
    mTrickSurround->Reset();
    mFloatMove->Reset();
    // Makes the next Update start with a step of zero.
    mCurTime = 0;
    mAttachTransDic.Clear();
    // With mLastHangerName empty, IsTheSameHanger matches nothing, so a reused part is hung
    // afresh.
    for (std::string* name : {&HangerName, &ParentHangPoint, &ChildHangPoint, &mLastHangerName, &mLastParentHangPoint,
                              &mLastChildHangPoint})
        name->clear();
    mHHTrans = mCCTrans = mFloatTrans = nullptr;
    FollowType = ATTACH_FOLLOW_TYPE::NONE;
    CurPos = CurDir = Vector3::Zero();
    mBlock.Reset();
    releaseMaterials();
}

void UEModelAttachImplement::PlayChildEntityActionInEditor(const UEActionParam& param) {
    if (const Ref<UEActorEntity> actor = As<UEActorEntity>(mChildEntity))
        actor->PlayAction(param);
}

} // namespace RUDavado
