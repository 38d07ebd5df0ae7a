/*
 * Takes a model part from request to instance, report and reuse. LoadModelPart cancels what is
 * outstanding and registers the listener, Load requests the path, and OnLoaded passes an awaited
 * answer to OnLoadModelAsset, which makes the instance. Report then sends the outcome to the
 * entity. State decides whether an answer is still wanted, and mLastPathName remembers which asset
 * reference DestoryObject must give back.
 */
#include "model/part/UEModelImplement.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "entity/UEEntity.h"
#include "files/RUDavadoFileUtil.h"
#include "host/object/Scene.h"
#include "host/reflect/EnumNames.h"
#include "host/text/Strings.h"
#include "model/ModelAssets.h"
#include "model/UEEntityModel.h"
#include "model/part/UEModelAnimationImplement.h"
#include "model/part/UEModelAttachImplement.h"
#include "model/part/UEModelDynCovImplement.h"
#include "model/part/UEModelNodeImplement.h"
#include "model/part/UEModelSkeleImplement.h"
#include "model/part/UEModelSkinImplement.h"
#include "model/skin/UESkinCombineData.h"

namespace RUDavado {

using enum MODEL_PART_LOAD_STATE;

UEModelImplement::UEModelImplement(UEMODEL_TYPE type) : mType(type) {}

UEModelImplement::~UEModelImplement() = default;

Ref<UEModelImplement> UEModelImplement::CreateModelImplement(UEMODEL_TYPE type) {
    switch (type) {
    case UEMODEL_TYPE::SKELETON: return New<UEModelSkeleImplement>();
    case UEMODEL_TYPE::SKIN: return New<UEModelSkinImplement>();
    case UEMODEL_TYPE::ATTACH: return New<UEModelAttachImplement>();
    case UEMODEL_TYPE::ANIMATION: return New<UEModelAnimationImplement>();
    case UEMODEL_TYPE::NODE: return New<UEModelNodeImplement>();
    case UEMODEL_TYPE::DYNCOV: return New<UEModelDynCovImplement>();
    default: return nullptr;
    }
}

std::string UEModelImplement::GetLoadPathName() const {
    return mPathName;
}

Handle<Transform> UEModelImplement::GetTransform() const {
    return mCompObj ? mCompObj->GetTransform() : nullptr;
}

Handle<Transform> UEModelImplement::GetModelTransformByName(const std::string& name) const {
    return UEModel ? UEModel->GetSkeletonTransform(name) : nullptr;
}

// The model is held weakly and may be gone, so callers must expect null. The helpers below turn
// that into an empty string or 0.
Ref<UEEntity> UEModelImplement::Entity() const {
    return UEModel ? UEModel->Entity() : nullptr;
}

std::string UEModelImplement::ModelPath() const {
    return UEModel ? UEModel->GetModelPath() : "";
}

std::string UEModelImplement::EntityPath() const {
    const Ref<UEEntity> entity = Entity();
    return entity ? entity->PathName() : "";
}

std::string UEModelImplement::EntityObjectName() const {
    const Ref<UEEntity> entity = Entity();
    return entity && entity->GameObject() ? entity->GameObject()->Name() : "";
}

uint32_t UEModelImplement::EntityId() const {
    const Ref<UEEntity> entity = Entity();
    return entity ? entity->GUID() : 0;
}

void UEModelImplement::InitClass(const Ref<UEEntityModel>& model) {
    UEModel = model;
    State = INIT;
}

void UEModelImplement::SetData(const Ref<UEModelCompData>& record) {
    mData = record;
    // Without a record the path stays as it is, so one given through PathName survives.
    if (record)
        mPathName = record->Name();
}

bool UEModelImplement::LoadModelPart(const EntityLoadListener& listener) {
    // This must run before State is reset, because the base version withdraws a request only while
    // State is LOADING_COMPONENT.
    ClearCallBack();
    State = INIT;
    AddLoadedAction(listener);
    return true;
}

void UEModelImplement::AddLoadedAction(const EntityLoadListener& listener) {
    if (!OnResLoaded.Contains(listener))
        OnResLoaded.Add(listener);
}

bool UEModelImplement::Load() {
    // An empty path fails without a request and without a report from here; the caller learns it
    // from the return value.
    if (mPathName.empty()) {
        State = LOADING_FAILED;
        return false;
    }
    // Set before the request, because OnLoaded drops every answer that finds another state, and
    // the answer may come before Request returns.
    State = LOADING_COMPONENT;
    LoadTime = static_cast<float>(Time::RealSeconds());
    // A lost model or entity is only logged; the request still goes out, then with a null entity.
    if (!UEModel) {
        UELogMan::LogError("uemodel == null " + mPathName);
    } else if (!Entity()) {
        UELogMan::LogError(
            fmt::format("UEModel.Entity == null {} type: {} pathname: {}", ModelPath(), EnumName(mType), mPathName));
    }
    const bool placed = ModelAssets::Request(mPathName, {this, &UEModelImplement::OnLoaded}, Entity());
    // Only a refusal changes State here. After an accepted request the answer may already have set
    // LOADING_SUCCED, which must not be overwritten.
    if (!placed)
        State = LOADING_FAILED;
    return placed;
}

void UEModelImplement::OnLoaded(const std::string& name, const Ref<Object>& object) {
    const bool awaited = State == LOADING_COMPONENT;
    const Ref<Asset> asset = As<Asset>(object);
    // The reference is given back when nobody will take it over. An answer that comes after State
    // went back to INIT is released and ignored; one of the wrong type that is still awaited is
    // released and passed on as null, which makes the load fail.
    if (object && !(awaited && asset))
        ModelAssets::Release(name);
    if (awaited)
        OnLoadModelAsset(name, asset);
}

bool UEModelImplement::OnLoadModelAsset(const std::string& name, const Ref<Asset>& asset) {
    if (!asset) {
        State = LOADING_FAILED;
        return false;
    }
    // The path can be changed through PathName while a request is out. An answer for the former
    // path is given back instead of being instantiated.
    if (name.empty() || name != mPathName) {
        ModelAssets::Release(name);
        UELogMan::LogError(fmt::format("OnLoaded name : {} is not equal pathname: {}", name, mPathName));
        return false;
    }
    // This gives back the reference named by mLastPathName, so it must come before the new name is
    // stored. When the same path is loaded again, two references are held at this point, one is
    // given back, and the one that came with asset remains.
    DestoryObject();
    mLastPathName = mPathName;
    if (const Ref<Template> source = As<Template>(asset))
        mCompObj = source->Instantiate();
    // Reached with null when the asset is no Template or gave no instance. The reference stays
    // noted in mLastPathName, and the next DestoryObject returns it.
    if (!mCompObj) {
        State = LOADING_FAILED;
        UELogMan::LogMsg(fmt::format("obj: {} is null", name));
        return false;
    }
    mCompObj->Name(Text::Replace(mCompObj->Name(), RUDavadoFileUtil::NAME_CLONE, ""));
    State = LOADING_SUCCED;
    return true;
}

void UEModelImplement::SendLoadType(UEMODEL_TYPE type, const std::string& hangerName) {
    Report(type, hangerName, SkinModelType::Body);
}

void UEModelImplement::Report(UEMODEL_TYPE type, const std::string& hangerName, SkinModelType skinType) {
    const Ref<UEEntity> entity = Entity();
    if (!entity) {
        // With no entity there is nobody to tell. State falls back to INIT, so a part that had
        // finished loading no longer counts as loaded.
        State = INIT;
        UELogMan::LogError(fmt::format("SendLoadType{} error: {} name: {} state: {} hashcode; {}",
                                       UEModel ? "" : "-----------", EnumName(type), UEModel ? ModelPath() : mPathName,
                                       EnumName(State), std::hash<const void*>()(this)));
        return;
    }
    // IsLoaded is virtual and is asked at this moment, so State must hold the final result before
    // a report is sent.
    auto message = UEEntityMessageParam::Result(type, mPathName, IsLoaded());
    message.SkinType = skinType;
    message.HangerName = hangerName;
    entity->SendModelLoaded(message, OnResLoaded);
}

void UEModelImplement::ClearCallBack() {
    if (mPathName.empty() || State != LOADING_COMPONENT)
        return;
    // Path and callback must be the same pair that Load passed, so mPathName must not change
    // before this. State is left to the caller: once it is INIT, OnLoaded discards an answer that
    // could not be withdrawn.
    const bool withdrawn = ModelAssets::Withdraw(mPathName, {this, &UEModelImplement::OnLoaded});
    const std::string details =
        fmt::format("pathname: {} model: {} type: {} entity: {}", mPathName, ModelPath(), EnumName(mType), EntityId());
    if (withdrawn)
        UELogMan::LogError("ClearCallBack succed " + details);
    else
        UELogMan::LogMsg("ClearCallBack not succed " + details);
}

bool UEModelImplement::IsLoaded() const {
    return State == LOADING_SUCCED;
}

bool UEModelImplement::IsCompMatchSkeleton() const {
    return static_cast<bool>(mCompObj);
}

bool UEModelImplement::BindToSkeleton() {
    return true;
}

void UEModelImplement::RemoveFromSkeleton() {
    // Only detaches the instance; the object and its asset reference stay until DestoryObject.
    if (mCompObj)
        mCompObj->GetTransform()->SetParent(nullptr);
}

void UEModelImplement::Update() {}

void UEModelImplement::LateUpdate() {}

void UEModelImplement::OnBegin() {}

void UEModelImplement::OnReset() {}

void UEModelImplement::OnLoadGameObject() {}

void UEModelImplement::ResetInfo() {}

void UEModelImplement::SetName() {}

void UEModelImplement::SetVisible(bool visible) {}

void UEModelImplement::SetRenderLayer(int layer, const std::string& excepthang) {}

void UEModelImplement::GetActiveRenderer(List<Handle<Renderer>>& renderers, bool inattach, bool incombine) const {}

bool UEModelImplement::Dyeing(const Ref<FashionDyeingInfo>& info) {
    return true;
}

void UEModelImplement::ReleaseHeldAsset() {
    // The name is emptied in the same step, so a held reference is given back once, however often
    // this runs.
    ModelAssets::Release(std::exchange(mLastPathName, {}));
}

void UEModelImplement::DestoryObject() {
    ReleaseHeldAsset();
    UEGameObjectUtil::Destroy(std::exchange(mCompObj, nullptr), RUDavadoRoot::IsEditor());
}

void UEModelImplement::OnResetClass() {
    // ClearCallBack needs the path and State, and DestoryObject is virtual, so the clean-up of
    // derived kinds runs here as well. Both therefore come before the fields are cleared.
    ClearCallBack();
    DestoryObject();
    mData.Reset();
    mPathName.clear();
    OnResLoaded.Clear();
    mVisible = true;
    State = INIT;
    LoadPriority = LOADPRIORITY::NORMAL;
    LoadTime = 0;
    UEModel.Reset();
    // The combine data is emptied but not dropped, so a recycled part still has its object.
    if (mSkinCombineData)
        mSkinCombineData->OnDestroy();
}

} // namespace RUDavado
