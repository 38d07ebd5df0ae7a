// The life cycle of an entity, and its load messages.

#include "entity/UEEntity.h"

#include "core/UELogMan.h"
#include "entity/UEActorEntity.h"
#include "entity/UEEntityComponent.h"
#include "entity/UEEntityEffectComponent.h"
#include "host/animation/Animator.h"
#include "host/object/SceneObject.h"
#include "host/reflect/EnumNames.h"
#include "render/material/UEMaterialMan.h"

namespace RUDavado {
namespace {

constexpr size_t kCacheLine = 64;

} // namespace

UEEntity::UEEntity() = default;
UEEntity::~UEEntity() = default;

bool UEEntity::Begin(const UEEntityParam& param) {
    InUse = true;
    if (param.OnLoadResource)
        OnLoadResource = param.OnLoadResource;
    OnLoadCallbackTaken();
    if (LoadType == UEENTITY_LOAD_TYPE::WAITING_DELETE || LoadType == UEENTITY_LOAD_TYPE::DELETE)
        LoadType = LoadProgress();

    if (LoadType < UEENTITY_LOAD_TYPE::LOADING_FAILED) {
        mVisible = param.Visible;
        mLayer = param.Layer;
        // Under the pool's holder, the arrival would discard the position that the new user sets meanwhile.
        mParent.Reset();
        UELogMan::LogMsg(fmt::format("Entity Begin error loadtype: {} entity: {}", EnumName(LoadType), mPathName));
        return false;
    }

    if (mGameObject) {
        ResetEntityScale();
        OnLoadSetParent();
        SetVisible(param.Visible);
        mRendererVisible = mVisible;
        if (param.Layer != mLayer)
            SetLayer(param.Layer);
        ForEachComponent([](const Ref<UEBaseComponent>& comp) { comp->OnBegin(); });
    }
    QueueEntityMessage(IsLoaded(), param.AsyncType);
    return true;
}

void UEEntity::OnLoadCallbackTaken() {}

UEENTITY_LOAD_TYPE UEEntity::LoadProgress() const {
    switch (mResStatus) {
    case ResStatus::OK: return UEENTITY_LOAD_TYPE::LOADED;
    case ResStatus::WAIT: return UEENTITY_LOAD_TYPE::LOADING;
    case ResStatus::ERROR: return UEENTITY_LOAD_TYPE::LOADING_FAILED;
    default: return UEENTITY_LOAD_TYPE::WAITING;
    }
}

bool UEEntity::Load() {
    LoadType = UEENTITY_LOAD_TYPE::LOADING;
    const bool started = UEObjectResource::Load();
    if (!started)
        LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
    return started;
}

bool UEEntity::OnLoadRes(const std::string& name) {
    if (!UEGameObjectResource::OnLoadRes(name)) {
        LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
        UELogMan::LogMsg(fmt::format("entity onleadres LoadType: {} pathname: {}", EnumName(LoadType), mPathName));
        return false;
    }
    LoadType = UEENTITY_LOAD_TYPE::LOADED;
    PrepareLoadedObject();
    ApplyElementInfo();
    ForEachComponent([](const Ref<UEBaseComponent>& comp) {
        if (const Ref<UEEntityComponent> entityComp = As<UEEntityComponent>(comp))
            entityComp->OnLoadGameObject();
    });
    UpdateHeadName = true;
    QueueEntityMessage(true, LOAD_ASYNC::ASYNC);
    return true;
}

void UEEntity::PrepareLoadedObject() {
    // Its behaviours are to be enabled only once it stands where it belongs.
    mGameObject->SetActive(false);
    ResetEntityScale();
    if (mPosition.Equals(Vector3::Zero()))
        SetPos(DEFAULT_POSITION);
    OnLoadSetParent();
    SetVisible(mVisible);
    mRendererVisible = mVisible;
    if (mLayer < 1)
        mLayer = mGameObject->Layer();
    else
        SetLayer(mLayer);
}

bool UEEntity::LoadingFailed() const {
    return LoadType == UEENTITY_LOAD_TYPE::LOADING_FAILED;
}

void UEEntity::Update(float deltime) {
    const Ref<UEEntity> keepAlive = this;
    ResetRenderVisible();
    UEComponentOperation::Update(deltime);
    if (mMaterialMan)
        mMaterialMan->Update(deltime);
    BoardCastAction();
    UpdateDebugAABB();
}

namespace {

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winvalid-offsetof"
// Where an actor's own fields begin: a class with virtual functions has no standard layout, but no virtual base either.
constexpr size_t kActorFieldsBegin = offsetof(UEActorEntity, AnimatorComp);
#pragma clang diagnostic pop

} // namespace

void UEEntity::PrefetchFields(const UEEntity* entity) {
    if (!entity)
        return;
    const char* begin = reinterpret_cast<const char*>(entity);
    PrefetchLines(begin, reinterpret_cast<const char*>(&entity->mMaterialMan + 1) - begin);
    // An actor, the largest kind of entity in a pool, keeps its own fields after all of the entity's, from its first
    // on. They begin inside the entity's last line, in the room that the entity's alignment leaves there, so an actor
    // is no larger than an entity.
    PrefetchLines(begin + kActorFieldsBegin, sizeof(UEActorEntity) - kActorFieldsBegin);
}

void UEEntity::PrefetchLines(const void* object, size_t bytes) {
    if (!object || bytes == 0)
        return;
    // Every line from that of the first byte to that of the last, wherever in its line the object starts.
    const auto first = reinterpret_cast<uintptr_t>(object) & ~uintptr_t{kCacheLine - 1};
    const auto last = reinterpret_cast<uintptr_t>(object) + bytes - 1;
    for (uintptr_t line = first; line <= last; line += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

void UEEntity::PrefetchTick(int step) const {
    if (step == 0) {
        __builtin_prefetch(mGameObject.Identity());
        __builtin_prefetch(mTransform.Identity());
        __builtin_prefetch(mListComponent.data());
        __builtin_prefetch(mMaterialMan.GetStored());
    } else if (step == 1) {
        // The tick reads the object's active flags, which lie beyond its first line.
        PrefetchLines(mGameObject.GetObject(), sizeof(Host::SceneObject));
        __builtin_prefetch(mTransform.GetObject());
        for (const Ref<UEBaseComponent>& component : mListComponent)
            __builtin_prefetch(component.GetStored());
    }
}

void UEEntity::PrefetchLateTick(int step) const {
    PrefetchListSteps(mListComponent, step);
}

void UEEntity::Reset(const Handle<Host::Transform>& parent) {
    OnLoadResource.Clear();
    OnNameCallBack.Clear();
    DropQueuedMessages();
    if (const Handle<Host::Animator> animator = Animator())
        animator->Enabled(true);
    OnReset();
    RemoveElementInfo();
    ReleaseMaterialMan();
    ClearStoredPose();
    SetParent(parent);
    EntityType = 0;
    InUse = false;
    ++mUseNumber;
}

void UEEntity::Destroy() {
    SetParent(nullptr);
    OnLoadResource.Clear();
    OnNameCallBack.Clear();
    ReleaseDebugAABB();
    UEObjectResource::Destroy();
}

void UEEntity::OnDestroy() {
    UEGameObjectResource::OnDestroy();
    EffectMan.Reset();
    ShakeComp.Reset();
    // Their effects went with the effect component. The next path must not inherit the looks.
    ElementInfoLst.Clear();

    ClearStoredPose();
    mDirection = Vector3::Forward();
    mVisible = mRendererVisible = true;
    mLayer = 0;
    mAABB.Clear();
    mAABBInWorld.Clear();
    mIsDebug = false;
    DropQueuedMessages();

    EntityType = 0;
    LoadType = UEENTITY_LOAD_TYPE::WAITING;
    UpdateHeadName = true;
    StayType = ASSET_STAY_TYPE::USE_LIFE;
    InUse = true;
    ++mUseNumber;
    IsDissolving = false;
    ReleaseMaterialMan();
}

void UEEntity::DestoryObject() {
    mBlock.Reset();
    mElementRender.Reset();
    ResetEntityAnimator();
    // An object that a model handed over came without a reference to the asset, so there is none to give back.
    if (HasArrived() && !mObject.GetStored())
        mResStatus = ResStatus::NONE;
    UEGameObjectResource::DestoryObject();
}

void UEEntity::SetGameObjectState() {
    UpdateModelAABB();
    if (EffectMan)
        EffectMan->SetGameObjectState();
    ApplyElementInfo();
}

bool UEEntity::SetPlayState(EFFECT_PLAY_STATE state) {
    return true;
}

void UEEntity::QueueEntityMessage(bool success, LOAD_ASYNC async) {
    auto message = UEEntityMessageParam::Result(UEMODEL_TYPE::ENTITY, mPathName, success);
    message.IsAllLoaded = true;
    message.Async = async;
    SendModelLoaded(message, OnLoadResource);
}

void UEEntity::SendModelLoaded(const UEEntityMessageParam& message, EntityLoadEvent& callbacks) {
    if (message.LoadType == UEMODEL_TYPE::ENTITY) {
        SetAnimator();
        mCallBackLst.Add({callbacks, message});
        return;
    }

    // Emptied first, since a listener may make the part report again.
    std::exchange(callbacks, {})(message);
    if (!message.LoadSuccess) {
        LoadType = UEENTITY_LOAD_TYPE::LOADING_FAILED;
    } else if (message.LoadType == UEMODEL_TYPE::SKIN || message.LoadType == UEMODEL_TYPE::ATTACH) {
        ResetMaterial();
        mCallBackLst.Add({OnLoadResource, message});
    }
}

void UEEntity::BoardCastAction() {
    if (LoadType == UEENTITY_LOAD_TYPE::WAITING_DELETE) {
        DropQueuedMessages();
        return;
    }
    // A callback may give the entity back and request it again. What is queued from then on waits for the next update.
    const Ref<UEEntity> keepAlive = this;
    const uint32_t generation = mQueueGeneration;
    while (!mCallBackLst.empty() && generation == mQueueGeneration)
        mCallBackLst.TakeAt(0).BoardCast();
}

void UEEntity::DropQueuedMessages() {
    mCallBackLst.Clear();
    ++mQueueGeneration;
}

Handle<Animator> UEEntity::Animator() {
    if (!mInnerAnimator && mGameObject) {
        mInnerAnimator = mGameObject->GetComponent<Host::Animator>();
        if (mInnerAnimator)
            mInnerAnimator->culling = AnimatorCulling::TransformsOnly;
    }
    return mInnerAnimator;
}

void UEEntity::ResetEntityAnimator() {
    mInnerAnimator.Reset();
}

void UEEntity::SetAnimator() {}

} // namespace RUDavado
