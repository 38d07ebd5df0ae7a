/*
 * Shows an aim marker by instantiating a template, giving it a material of its own and feeding
 * `Param` to the shader. `LoadAim` starts this and `OnLoadAimPrefab` finishes it, setting
 * `mLoaded` last. `BeginAnim` starts the animation or leaves it pending until the load is done,
 * and `Update` advances it only in the `ANIMING` state. Position and direction are also kept in
 * fields, so that they can be set before there is an object.
 */
#include "entity/aim/UEAim.h"

#include "client/RUDavadoRoot.h"
#include "core/UEGameObjectUtil.h"
#include "entity/aim/UEAimMan.h"
#include "host/object/Scene.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"

namespace RUDavado {
namespace {

/// Where the mesh ends, in the unit in which the shader gets a ring's radii.
constexpr float kMeshEdge = 0.5f;

const char* KeywordOf(int aimType) {
    switch (aimType) {
    case AIM_TYPE::CIRCULAR: return UEAim::CIRCLE_FEATURE_STR;
    case AIM_TYPE::RECTANGLE: return UEAim::SQUARE_FEATURE_STR;
    case AIM_TYPE::SECTOR: return UEAim::SECTOR_FEATURE_STR;
    default: return UEAim::RING_FEATURE_STR;
    }
}

Ref<Material> FirstMaterialIn(const SceneObject& object) {
    for (const Handle<Renderer>& renderer : object.GetComponentsInChildren<Renderer>(true)) {
        for (const Ref<Material>& material : renderer->materials) {
            if (material)
                return material;
        }
    }
    return nullptr;
}

} // namespace

void UEAim::LoadAim() {
    if (Param.AimPathName.empty()) {
        UELogMan::LogMsg("UEAim LoadAim error AimPathName is null! aimtype: " + std::to_string(Param.AimType));
        return;
    }
    // Drops the previous object, material and template before asking again. An empty path has
    // returned by now, so it leaves an existing marker as it was.
    Release();
    if (!mTemplateLease.Request(Param.AimPathName, {this, &UEAim::OnLoadAimPrefab}, LOAD_ASYNC::SYNC))
        LogFailure("LoadAim error load AimPathName is false!");
}

void UEAim::LogFailure(const std::string& what) const {
    UELogMan::LogMsg("UEAim " + what + " aimtype: " + std::to_string(Param.AimType) +
                     " AimPathName: " + Param.AimPathName);
}

void UEAim::OnLoadAimPrefab(const std::string& name, const Ref<Object>& obj) {
    if (!obj) {
        LogFailure("OnLoadAimPrefab error null == obj!");
        return;
    }
    const Ref<Template> source = As<Template>(obj);
    mAimObject = source ? source->Instantiate() : nullptr;
    if (!mAimObject) {
        // With no instance to serve, the template need not be kept.
        mTemplateLease.Release();
        LogFailure("OnLoadAimPrefab error Instantiate(obj) is null!");
        return;
    }

    // Looked for before a stopped indicator is hidden.
    const Handle<Renderer> renderer = mAimObject->GetComponentInChildren<Renderer>();
    PlaceNewObject();
    // The object stays in place, but `mLoaded` remains false, so a later `BeginAnim` only reaches
    // `BEFORE_ANIM`.
    if (!renderer) {
        LogFailure("get MeshRenderer error mr is null!");
        return;
    }
    // An animation requested before the load starts now. `Update` skipped it while it was pending,
    // so none of its time has been used up.
    if (AnimState == AIM_ANIMATION_STATE::BEFORE_ANIM)
        AnimState = AIM_ANIMATION_STATE::ANIMING;
    if (const Ref<Material> shared = FirstMaterialIn(*mAimObject)) {
        // A copy, so that this marker's colours and animation do not show on others that share the
        // template's material. `Release` destroys it.
        mMat = shared->Copy();
        renderer->SharedMaterial(mMat);
    }
    SetShaderParam();
    mLoaded = true;
}

void UEAim::PlaceNewObject() {
    const Ref<UEAimMan> manager = RUDavadoRoot::IsRunning() ? RUDavadoRoot::UEAimMan() : nullptr;
    if (manager && manager->AimMan)
        mAimObject->GetTransform()->Parent(manager->AimMan->GetTransform());
    // Zero stands for a position that was never set, and leaves the object where the template put
    // it.
    if (mPosition != Vector3::Zero())
        SetPosition(mPosition);
    SetDirection(mDirection);
    if (AnimState == AIM_ANIMATION_STATE::STOPED)
        ShowObject(false);
}

void UEAim::SetShaderParam() {
    // Comes first because the mesh lengths sent at the end are read from the scale it sets. It
    // also runs for a marker without a material.
    ScaleAimPrefab();
    if (!mMat || !mAimObject)
        return;
    SetShaderFeature();
    mMat->SetColor(BACKCOLORSTR, Param.BackGroundColor);
    mMat->SetColor(FRONTCOLORSTR, Param.FrontColor);
    mMat->SetColor(EDGECOLORSTR, Param.EdgeColor);
    mMat->SetFloat(EDGEWIDTHSTR, Param.EdgeWidth);
    mMat->SetColor(EDGEGRACOLORSTR, Param.EdgeGraColor);
    mMat->SetFloat(EDGEGRAWIDTHSTR, Param.EdgeGraWidth);
    mMat->SetColor(FRONTBARCOLOR, Param.FrontBarColor);
    mMat->SetFloat(FRONTLENGTH, Param.FrontLength);
    mMat->SetFloat(FRONTSPEED, Param.FrontSpeed);
    // The outer radius always lies at the mesh edge, and the inner one is scaled to match: inside
    // 2 and outside 4 give 2 * 0.5 / 4 = 0.25 against 0.5. An outer width of 0 gives 0 and avoids
    // the division.
    mMat->SetFloat(RINGINSIDEWIDTHSTR,
                   Param.RingOutsideWidth > 0 ? Param.RingInsideWidth * kMeshEdge / Param.RingOutsideWidth : 0);
    mMat->SetFloat(RINGOUTSIDEWIDTHSTR, kMeshEdge);
    mMat->SetFloat(ANIMFACTORSTR, 0);
    if (Param.AimType == AIM_TYPE::SECTOR)
        mMat->SetFloat(ANGLESTR, Param.Angle);
    const Vector3 scale = mAimObject->GetTransform()->LocalScale();
    mMat->SetFloat(MESHXLEN, scale.x);
    mMat->SetFloat(MESHZLEN, scale.z);
}

void UEAim::SetShaderFeature() {
    // `Param` may have changed type since the last call, so the earlier shape's keyword has to go
    // before the new one is set.
    for (const char* keyword : {CIRCLE_FEATURE_STR, SECTOR_FEATURE_STR, SQUARE_FEATURE_STR, RING_FEATURE_STR})
        mMat->DisableKeyword(keyword);
    mMat->EnableKeyword(KeywordOf(Param.AimType));
}

void UEAim::ScaleAimPrefab() {
    if (!mAimObject)
        return;
    const float radius = Param.AimType == AIM_TYPE::RING ? Param.RingOutsideWidth : Param.Radius;
    const bool isRectangle = Param.AimType == AIM_TYPE::RECTANGLE;
    // The length counts twice: Width 3 and Lenth 5 give (3, 1, 10), while a circle of Radius 4
    // gives (4, 1, 4).
    mAimObject->GetTransform()->LocalScale(isRectangle ? Vector3(Param.Width, 1, 2 * Param.Lenth)
                                                       : Vector3(radius, 1, radius));
}

Vector3 UEAim::GetPosition() const {
    return mAimObject ? mAimObject->GetTransform()->Position() : mPosition;
}

void UEAim::SetPosition(const Vector3& position) {
    if (mAimObject)
        mAimObject->GetTransform()->Position(position);
    mPosition = position;
}

Vector3 UEAim::GetDirection() const {
    return mAimObject ? mAimObject->GetTransform()->Forward() : mDirection;
}

void UEAim::SetDirection(const Vector3& direction) {
    if (direction == Vector3::Zero())
        return;
    mDirection = direction;
    SetRotation(Quaternion::LookRotation(direction));
}

// Turns only an existing object and is not remembered: `mDirection` keeps its value, and a newly
// loaded object is turned by that.
void UEAim::SetRotation(const Quaternion& rotation) {
    if (mAimObject)
        mAimObject->GetTransform()->Rotation(rotation);
}

void UEAim::ShowObject(bool show) {
    if (mAimObject)
        mAimObject->SetActive(show);
}

void UEAim::Stop() {
    ShowObject(false);
    // Also makes `PlaceNewObject` hide an object that arrives after the stop.
    AnimState = AIM_ANIMATION_STATE::STOPED;
}

bool UEAim::BeginAnim() {
    // Keeps `Update` from dividing by zero; written this way it rejects NaN too.
    if (!(Param.AnimTime > 0))
        return false;
    mBeignTime = 0;
    TiledAnimation(0);
    AnimState = mLoaded ? AIM_ANIMATION_STATE::ANIMING : AIM_ANIMATION_STATE::BEFORE_ANIM;
    return true;
}

void UEAim::Update(float milliseconds) {
    if (AnimState != AIM_ANIMATION_STATE::ANIMING)
        return;
    mBeignTime += milliseconds;
    const bool finished = mBeignTime >= Param.AnimTime;
    // With an `AnimTime` of 2000, 500 ms give 0.25. A frame that overshoots, say to 2100, sends
    // exactly 1.
    TiledAnimation(finished ? 1 : mBeignTime / Param.AnimTime);
    if (finished)
        AnimState = AIM_ANIMATION_STATE::FINISHED;
}

void UEAim::TiledAnimation(float factor) {
    if (mMat)
        mMat->SetFloat(ANIMFACTORSTR, Math::Clamp01(factor));
}

void UEAim::Reset() {
    mBeignTime = 0;
    AnimState = AIM_ANIMATION_STATE::NONE;
    SetShaderParam();
    // Only the remembered values are cleared; the transform is not moved. Should the object be
    // loaded again, both zeros are ignored and the template's own placement holds.
    mDirection = mPosition = Vector3::Zero();
    ShowObject(true);
}

void UEAim::Release() {
    UEGameObjectUtil::Destroy(std::exchange(mMat, {}));
    UEGameObjectUtil::Destroy(std::exchange(mAimObject, {}));
    // Given back after the instance and the material copy made from it are gone.
    mTemplateLease.Release();
    mLoaded = false;
    mBeignTime = 0;
}

} // namespace RUDavado
