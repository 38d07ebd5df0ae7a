/*
 * Owns the main camera: a root object that carries position and rotation, and below it a lens
 * object with the camera, the listener and the image effect. In the editor only the root is made,
 * and `OnEnterScene` adopts the scene's own camera instead. Many accessors therefore accept a
 * missing camera, by doing nothing or answering zero. A change of the far distance also moves the
 * blend range of `UECameraCullBlend`, and a change of the field of view rescales the texture
 * effects. An enabled sequence camera replaces the main one only in the `IncludeSeq` getters.
 */
#include "render/camera/UECamera.h"

#include "attack/effect/UEEffectPool.h"
#include "attack/shake/UECameraShakeComponent.h"
#include "client/RUDavadoRoot.h"
#include "collision/geometry/AABB.h"
#include "core/UEGameObjectUtil.h"
#include "core/UEMathUtil.h"
#include "core/math/SplitVector.h"
#include "host/animation/ClipPlayer.h"
#include "host/audio/AudioListener.h"
#include "host/object/Scene.h"
#include "host/render/Camera.h"
#include "render/UERenderLayerDef.h"
#include "render/camera/UECameraComponent.h"
#include "render/camera/UECameraCullBlend.h"
#include "render/post/UEImageEffect.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

using Layer = UERenderLayerDef;

constexpr const char* kMainCameraTag = "MainCamera";
constexpr float kNearMetres = 0.1f;
constexpr float kFarMetres = 2000;
constexpr float kUnculledFarMetres = 3000;
constexpr float kSkyBlendMetres = 40;
constexpr float kFieldOfViewDegrees = 50;
// Keeps a texture effect just beyond the near plane, where it is not clipped.
constexpr float kTextureEffectGapMetres = 0.01f;
// Everything except the listed layers. `RL_SCN_EFFECT`, for one, is drawn until
// `SetScnEffectCullLayer` turns it off.
constexpr int kDefaultLayers =
    ~LayerMaskOf(Layer::RL_OUTLINE, Layer::RL_UI, Layer::RL_UI_3D, Layer::RL_UI_3D_VIEWPORT, Layer::RL_UI_2D_TOP,
                 Layer::RL_UI_3D_TOP, Layer::RL_COLLIDER, Layer::RL_NORENDER);

Handle<SceneObject> NewLastingObject(const std::string& name) {
    const Handle<SceneObject> object = UEGameObjectUtil::NewGameObject(name);
    if (!RUDavadoRoot::IsEditor())
        UEGameObjectUtil::DontDestroyOnLoad(object);
    return object;
}

// Both bounds count as inside: with the range 0 to 1, a value of 1 gives `CLIP_NONE` and 1.2 gives
// `above`.
int ClipCode(float value, float min, float max, int below, int above) {
    if (value < min)
        return below;
    return value > max ? above : UECamera::CLIP_NONE;
}

} // namespace

void UECamera::OnConstructed() {
    UEComponentOperation::OnConstructed();
    CreateMainCamera();
}

void UECamera::CreateMainCamera() {
    if (!mMainObj) {
        mMainObj = NewLastingObject("MainCamera");
        mMainObjTransform = mMainObj->GetTransform();
    }
    // The editor gets its camera in `OnEnterScene`, so the members for the lens stay empty until
    // then.
    if (RUDavadoRoot::IsEditor())
        return;

    const Handle<SceneObject> lens = SceneObject::Create("camera", mMainObjTransform);
    // Scene cameras carry this tag too, which is why `DeactivateForeignCameras` has to compare
    // each one with `mCamera`.
    lens->Tag(kMainCameraTag);
    mCamera = lens->AddComponent<Host::Camera>();
    mCameraTransform = lens->GetTransform();
    lens->AddComponent<AudioListener>();
    mImageEffect = lens->AddComponent<UEImageEffect>();

    mCamera->depth = -1;
    mCamera->lensFlares = true;
    // The setters from here on do nothing without `mCamera`, so they must follow its assignment.
    Near(kNearMetres);
    Far(kFarMetres);
    mCamera->fieldOfView = kFieldOfViewDegrees;
    mCamera->allowHdr = false;
    mCamera->occlusionCulling = false;
    InitCamLayers();
    mCamera->clearMode = ClearMode::Sky;
    // One entry for each layer. `SetLayerCullDistances` returns at once while this list is empty.
    LayerCullDistances.assign(SceneObject::LayerCount, 0.0f);
    AllowMSAA(false);
}

void UECamera::Update(float deltime) {
    UEComponentOperation::Update(deltime);
    UECameraCullBlend::GetInstance()->Update();
}

void UECamera::OnEnterScene() {
    if (RUDavadoRoot::IsEditor()) {
        mCamera = Host::Camera::Main();
        if (mCamera)
            mCameraTransform = mCamera->GetTransform();
        AllowMSAA(false);
        return;
    }
    DeactivateForeignCameras();
    for (const Ref<UECameraComponent>& component : GetComponents<UECameraComponent>())
        component->EnterScene();
    UECameraCullBlend::GetInstance()->OnSkyChange();
}

// Switches off whole objects, not just their cameras, so other components on them stop as well.
// Without a camera of our own, every tagged object that is found goes dark.
void UECamera::DeactivateForeignCameras() const {
    for (const Handle<SceneObject>& object : SceneObject::FindAllWithTag(kMainCameraTag)) {
        if (object && (!mCamera || object->GetComponent<Host::Camera>() != mCamera))
            object->SetActive(false);
    }
}

void UECamera::OnLeaveScene() {
    for (EffectLease& lease : std::exchange(CameraTextureEffectList, {}))
        lease.Release();
    // The two objects outlive the scene. Only their clip players go, so that no camera animation
    // carries over into the next scene.
    for (const Handle<SceneObject>& object : {mMainObj, mEntityRelativeObj}) {
        if (object)
            UEGameObjectUtil::Destroy(object->GetComponent<ClipPlayer>());
    }
}

void UECamera::OnDestroy() {
    UEComponentOperation::OnDestroy();
    Release();
}

void UECamera::Release() {
    UECameraCullBlend::GetInstance()->Destroy();
    // The lens object hangs below the root and goes with it, so the handles to its parts are only
    // reset further down.
    UEGameObjectUtil::Destroy(std::exchange(mMainObj, {}));
    mMainObjTransform.Reset();
    UEGameObjectUtil::Destroy(std::exchange(mEntityRelativeObj, {}));
    mShakeComp.Reset();
    mCamera.Reset();
    mCameraTransform.Reset();
    CameraForSeq(nullptr);
    mImageEffect.Reset();
}

Handle<SceneObject> UECamera::GetEntityRelativeObj() {
    // Made on first use, and again if the earlier object has been destroyed.
    if (!mEntityRelativeObj)
        mEntityRelativeObj = NewLastingObject("cam_anim_relative_obj");
    return mEntityRelativeObj;
}

void UECamera::CameraForSeq(const Handle<Host::Camera>& camera) {
    mCameraForSeq = camera;
    mTransformForSeq = camera ? camera->GetTransform() : nullptr;
}

// A sequence camera that is set but disabled does not count, and the main camera stays in charge.
bool UECamera::IsSequenserCamera() const {
    return mCameraForSeq && mCameraForSeq->Enabled();
}

Handle<Camera> UECamera::GetCameraIncludeSeq() const {
    return IsSequenserCamera() ? mCameraForSeq : mCamera;
}

Vector3 UECamera::GetPositionIncludeSeq() const {
    return IsSequenserCamera() && mTransformForSeq ? mTransformForSeq->Position() : GetCameraPosition();
}

float UECamera::Fov() const {
    return mCamera ? mCamera->fieldOfView : 0;
}

void UECamera::Fov(float view) {
    SetFieldOfView(view);
}

void UECamera::SetFieldOfView(float view) {
    // An unchanged value returns early, which spares the rescaling of every texture effect.
    if (!mCamera || mCamera->fieldOfView == view)
        return;
    mCamera->fieldOfView = view;
    for (const EffectLease& lease : CameraTextureEffectList) {
        // The effect may have ended while its lease is still listed.
        if (const Ref<UEEffect> effect = lease.Get())
            effect->Scale(TextureEffectScale());
    }
}

float UECamera::Near() const {
    return mCamera ? mCamera->nearClip : 0;
}

void UECamera::Near(float distance) {
    if (mCamera)
        mCamera->nearClip = distance;
}

float UECamera::Far() const {
    return mCamera ? mCamera->farClip : 0;
}

void UECamera::Far(float distance) {
    if (!mCamera)
        return;
    mCamera->farClip = distance;
    // The sky blends over the last 40 metres before the far plane: a distance of 2000 gives the
    // range 1960 to 2000.
    UECameraCullBlend::GetInstance()->SetCullBlendRange(distance - kSkyBlendMetres, distance);
}

Handle<UEImageEffect> UECamera::ImageEffect() {
    // A camera adopted in the editor may come without this component, so it is added on demand.
    if (!mImageEffect && mCamera)
        mImageEffect = mCamera->OwnObject().GetOrAddComponent<UEImageEffect>();
    return mImageEffect;
}

void UECamera::AllowMSAA(bool allow) {
    if (mCamera)
        mCamera->allowMultisampling = allow;
}

// Reaches only an image effect that is already known. Unlike `ImageEffect`, it does not add one.
void UECamera::AllowBloom(bool isbloom) {
    if (mCamera && mImageEffect)
        mImageEffect->SetBloom(isbloom);
}

void UECamera::SetCullAndDistance(bool cull, float culldistance) {
    using Type = UECameraCullBlend::CullBlendType;
    UECameraCullBlend::GetInstance()->SetCullType(cull ? Type::Sky : Type::None);
    // Without culling, `culldistance` is ignored and the far plane goes to 3000. With culling at
    // 800, the far plane is 800 and the sky blends from 760.
    const float wanted = cull ? culldistance : kUnculledFarMetres;
    if (wanted != Far())
        Far(wanted);
}

void UECamera::SetLayerCullDistances(int layer, float distance) {
    if (LayerCullDistances.empty() || !mCamera)
        return;
    // Zero hides the layer altogether and leaves its stored distance as it was.
    if (distance == 0) {
        SetCullLayer(layer, false);
        return;
    }
    if (!LayerCullDistances.HasIndex(layer)) {
        UELogMan::LogError(fmt::format("SetLayerCullDistances: there is no layer {}", layer));
        return;
    }
    // Shows the layer again, in case an earlier distance of zero hid it.
    SetCullLayer(layer, true);
    LayerCullDistances[layer] = distance;
    // The whole list is assigned, so the distances set earlier for other layers stay in force.
    mCamera->layerCullDistances = LayerCullDistances;
}

void UECamera::SetScnEffectCullDistances(float distance) {}

void UECamera::SetScnEffectCullLayer(bool open) {
    SetCullLayer(Layer::RL_SCN_EFFECT, open);
}

// Changes one bit and keeps the others: for layer 8, opening sets the bit 256 and closing clears
// it.
void UECamera::SetCullLayer(int layer, bool open) {
    if (!mCamera)
        return;
    if (open)
        mCamera->cullingMask |= LayerMaskOf(layer);
    else
        mCamera->cullingMask &= ~LayerMaskOf(layer);
}

// Returns to the default mask, which discards every earlier change made through `SetCullLayer`.
void UECamera::InitCamLayers() {
    if (mCamera)
        mCamera->cullingMask = kDefaultLayers;
}

// Rejects a box only when all eight corners lie outside the same side of the view. A box wholly to
// the left keeps `CLIP_LEFT` through the loop and is not visible. The test is coarse: a box near a
// corner of the view can miss it and still pass, because its corners share no single side.
bool UECamera::IsAABBVisible(const AABB& box) const {
    if (!mCamera || UEMathUtil::IsAABBInvalide(box))
        return false;
    const Vector3 min = box.Mins();
    const Vector3 max = box.Maxs();
    int sharedSides = ~CLIP_NONE;
    // Bits 0, 1 and 2 of `corner` pick the maximum of x, y and z, so corner 5 is max x, min y, max
    // z. The loop stops early once no common side is left, since further corners cannot bring one
    // back.
    for (int corner = 0; corner < 8 && sharedSides != CLIP_NONE; ++corner)
        sharedSides &=
            ClipWorldPos({corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z});
    return sharedSides == CLIP_NONE;
}

// Combines one code for each axis. Across the screen the view runs from 0 to 1, while z is a depth
// between the near and far distances. A point seen at (1.2, 0.5, 50) with the default distances
// gives `CLIP_RIGHT` alone.
int UECamera::ClipWorldPos(const Vector3& point) const {
    const Vector3 seen = WorldToViewportPoint(point);
    return ClipCode(seen.x, 0, 1, CLIP_LEFT, CLIP_RIGHT) | ClipCode(seen.y, 0, 1, CLIP_BOTTOM, CLIP_TOP) |
           ClipCode(seen.z, Near(), Far(), CLIP_NEAR, CLIP_FAR);
}

Vector3 UECamera::WorldToViewportPoint(const Vector3& point) const {
    return mCamera ? mCamera->WorldToViewportPoint(point) : Vector3::Zero();
}

// With `bshake` false, the other arguments are unused and the shake component is only disabled.
// `mode` is cast unchecked, so it must be a value of `CameraShakeType`.
void UECamera::CameraShake(uint32_t time, uint32_t period, int mode, float amplitude, float weakvalue, bool loop,
                           bool bshake) {
    // An existing component is reused, so a new shake goes to the same one instead of running
    // beside it.
    mShakeComp = GetComponent<UECameraShakeComponent>();
    if (!mShakeComp)
        mShakeComp = AddComponent<UECameraShakeComponent>();
    mShakeComp->Owner(this);
    if (bshake)
        mShakeComp->BeginShake({time, period, static_cast<CameraShakeType>(mode), amplitude, weakvalue, loop});
    else
        mShakeComp->Enable(false);
}

void UECamera::StopCameraShake() {
    // A shake of no length replaces the running one, and ends on the next tick.
    CameraShake(0, 0, 0, 0, 0, false, true);
}

bool UECamera::IsCameraShakeEnable() const {
    return mShakeComp && mShakeComp->Enable();
}

Ref<UEEffect> UECamera::AddCameraEffect(const UEEffectParam& param, const Handle<Transform>& cameraTr) {
    // Works on a copy, because the parameter is const.
    return UEEffectParam(param).AddCameraEffect(cameraTr);
}

void UECamera::RemoveCameraEffect(const Ref<UEEffect>& effect) {
    UEEffectPool::GiveBack(effect);
}

void UECamera::SetCameraTextureEffect(bool isUseEffect, const std::string& EffectPathName) {
    // Switching on needs a camera and a path, and otherwise leaves the present effects alone.
    // Switching off works without a camera.
    if (isUseEffect && (!mCameraTransform || !mCamera || EffectPathName.empty()))
        return;
    for (EffectLease& lease : CameraTextureEffectList) {
        // An effect with the same path is released even when switching on, so it is replaced and
        // not stacked. Effects with other paths stay.
        if (const Ref<UEEffect> shown = lease.Get(); shown && shown->PathName() == EffectPathName)
            lease.Release();
    }
    // Also drops leases whose effect ended by itself.
    CameraTextureEffectList.RemoveAll([](const EffectLease& lease) { return !lease.Get(); });
    if (!isUseEffect)
        return;

    UEEffectParam request(EffectPathName);
    request.StayType = ASSET_STAY_TYPE::SCENE_LIEF;
    if (const Ref<UEEffect> effect = AddCameraEffect(request, mCameraTransform)) {
        effect->LocalPosition({0, 0, TextureEffectDistance()});
        effect->Scale(TextureEffectScale());
        CameraTextureEffectList.Add(EffectLease(effect));
    }
}

float UECamera::TextureEffectDistance() const {
    return Near() + kTextureEffectGapMetres;
}

// Needs `mCamera`, which both callers check beforehand. The height of the view at distance d is 2
// * d * tan(fov / 2): with the near plane at 0.1 and 50 degrees, d is 0.11 and the height about
// 0.103. An aspect of 2 then gives a width of about 0.205.
Vector3 UECamera::TextureEffectScale() const {
    const float height = 2 * TextureEffectDistance() * std::tan(Fov() * Math::DegToRad * 0.5f);
    return {height * mCamera->Aspect(), height, 1};
}

Vector3 UECamera::MainPosition() const {
    return mMainObjTransform ? mMainObjTransform->Position() : Vector3::Zero();
}

// Moves the root, and the lens below it follows. `SetCameraPosition` moves the lens alone.
void UECamera::MainPosition(const Vector3& position) {
    if (mMainObjTransform)
        mMainObjTransform->Position(position);
}

Vector3 UECamera::GetCameraPosition() const {
    return mCameraTransform ? mCameraTransform->Position() : Vector3::Zero();
}

void UECamera::SetCameraPosition(const Vector3& position) {
    if (mCameraTransform)
        mCameraTransform->Position(position);
}

void UECamera::GetCameraPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(GetCameraPosition(), x, y, z);
}

void UECamera::GetMainCameraPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(MainPosition(), x, y, z);
}

void UECamera::GetMainCameraEulerFloat3(Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mMainObjTransform ? mMainObjTransform->EulerAngles() : Vector3::Zero(), x, y, z);
}

// Without a camera all three results are 0, which a caller cannot tell from a real point at the
// origin of the screen.
void UECamera::WorldToScreenPointFloat3(const Vector3& point, Out<float> x, Out<float> y, Out<float> z) const {
    SplitVector(mCamera ? mCamera->WorldToScreenPoint(point) : Vector3::Zero(), x, y, z);
}

// Turns a world direction into the lens's own space; the position of the camera plays no part.
void UECamera::InverseTransformDirectionFloat3(const Vector3& direction, Out<float> x, Out<float> y,
                                               Out<float> z) const {
    SplitVector(mCameraTransform ? mCameraTransform->InverseTransformDirection(direction) : Vector3::Zero(), x, y, z);
}

void UECamera::SetMainCameraPositionFloat3(float x, float y, float z) {
    MainPosition({x, y, z});
}

void UECamera::SetMainCameraForwardFloat3(float x, float y, float z) {
    if (mMainObjTransform)
        mMainObjTransform->Forward({x, y, z});
}

// The four values form a quaternion, unlike the angles that `GetMainCameraEulerFloat3` returns.
void UECamera::SetMainCameraRotationFloat3(float x, float y, float z, float w) {
    if (mMainObjTransform)
        mMainObjTransform->Rotation({x, y, z, w});
}

} // namespace RUDavado
