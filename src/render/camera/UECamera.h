#pragma once

#include "attack/effect/EffectLease.h"
#include "core/UEComponentOperation.h"
#include "host/math/Vector3.h"

namespace Host {
class Camera;
}

namespace RUDavado {

struct AABB;
struct UEEffectParam;
class UECameraShakeComponent;
class UEEffect;
class UEImageEffect;

/// The one main camera, owned by the engine root: its objects, culling, shakes and screen overlays. Main thread only.
///
/// Scripts place the root object "MainCamera"; the lens is on its child "camera", which shakes move. In editor mode
/// the lens is the entered scene's own. Without a lens or a root, setters do nothing and getters answer zero.
class UE_SCRIPT UECamera : public UEComponentOperation {
public:
    // On which sides of the view a point lies.
    static constexpr int CLIP_NONE = 0;
    static constexpr int CLIP_LEFT = 1;
    static constexpr int CLIP_RIGHT = 2;
    static constexpr int CLIP_TOP = 4;
    static constexpr int CLIP_BOTTOM = 8;
    static constexpr int CLIP_FAR = 16;
    static constexpr int CLIP_NEAR = 32;

    UECamera() = default;

    UE_HIDDEN void CreateMainCamera();
    UE_HIDDEN void Update(float deltime) override;
    UE_HIDDEN void OnEnterScene();
    UE_HIDDEN void OnLeaveScene();
    UE_HIDDEN void OnDestroy() override;
    UE_HIDDEN void Release();

    UE_PROPERTY int CodeVersion() const { return codeVersion; }
    /// The root object.
    UE_PROPERTY Handle<SceneObject> CameraMain() const { return mMainObj; }
    UE_PROPERTY Handle<Host::Camera> Camera() const { return mCamera; }
    UE_PROPERTY void Camera(const Handle<Host::Camera>& camera) { mCamera = camera; }
    Handle<Transform> GetCameraMainTransform() const { return mMainObjTransform; }
    UE_HIDDEN Handle<Transform> GetCameraTransform() const { return mCameraTransform; }
    /// A top-level object for camera animations, made on first request.
    Handle<SceneObject> GetEntityRelativeObj();

    // The cut-scene camera counts only while it is enabled.
    UE_PROPERTY Handle<Host::Camera> CameraForSeq() const { return mCameraForSeq; }
    UE_PROPERTY void CameraForSeq(const Handle<Host::Camera>& camera);
    bool IsSequenserCamera() const;
    Handle<Host::Camera> GetCameraIncludeSeq() const;
    Vector3 GetPositionIncludeSeq() const;

    /// Vertical, in degrees.
    UE_PROPERTY float Fov() const;
    UE_PROPERTY void Fov(float view);
    UE_HIDDEN void SetFieldOfView(float view);
    UE_PROPERTY float Near() const;
    UE_PROPERTY void Near(float distance);
    UE_PROPERTY float Far() const;
    /// Also moves the range in which far geometry fades into the sky.
    UE_PROPERTY void Far(float distance);

    /// The post-processing chain; one is added when the camera has none.
    UE_PROPERTY Handle<UEImageEffect> ImageEffect();
    UE_PROPERTY void ImageEffect(const Handle<UEImageEffect>& effect) { mImageEffect = effect; }
    void AllowMSAA(bool allow);
    void AllowBloom(bool isbloom);

    /// With `cull`, geometry fades into the sky at `culldistance`; without, the far plane is 3000.
    void SetCullAndDistance(bool cull, float culldistance);
    /// A distance of 0 hides the layer, and keeps its stored distance.
    void SetLayerCullDistances(int layer, float distance);
    /// The 32 distances themselves, not a copy. Empty in editor mode.
    List<float>& GetLayerCullDistances() { return LayerCullDistances; }
    /// Scene effects have no distance of their own: this does nothing.
    UE_HIDDEN void SetScnEffectCullDistances(float distance);
    UE_HIDDEN void SetScnEffectCullLayer(bool open);
    UE_HIDDEN void SetCullLayer(int layer, bool open);
    /// Goes back to the default layers.
    void InitCamLayers();

    /// Conservative: false only for a flat box, and for one that lies wholly beyond one side of the view.
    bool IsAABBVisible(const AABB& box) const;
    /// The `CLIP_` flags of a point.
    UE_HIDDEN int ClipWorldPos(const Vector3& point) const;
    Vector3 WorldToViewportPoint(const Vector3& point) const;

    /// Times are milliseconds, and `mode` is a `CameraShakeType`. With `bshake` false it ends the running shake.
    void CameraShake(uint32_t time, uint32_t period, int mode, float amplitude, float weakvalue, bool loop,
                     bool bshake);
    void StopCameraShake();
    bool IsCameraShakeEnable() const;

    UE_HIDDEN static Ref<UEEffect> AddCameraEffect(const UEEffectParam& param, const Handle<Transform>& cameraTr);
    /// Hands the effect back to its pool.
    static void RemoveCameraEffect(const Ref<UEEffect>& effect);
    /// Shows or removes an effect of size 1 by 1 that is stretched over the whole view. One for each path.
    void SetCameraTextureEffect(bool isUseEffect, const std::string& EffectPathName);

    // Poses in the world. The "Main" ones are the root's, the others the lens's.
    UE_PROPERTY Vector3 MainPosition() const;
    UE_PROPERTY void MainPosition(const Vector3& position);
    Vector3 GetCameraPosition() const;
    void SetCameraPosition(const Vector3& position);

    // The same as plain numbers, which cost scripts no garbage.
    void GetCameraPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void GetMainCameraPositionFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void GetMainCameraEulerFloat3(Out<float> x, Out<float> y, Out<float> z) const;
    void WorldToScreenPointFloat3(const Vector3& point, Out<float> x, Out<float> y, Out<float> z) const;
    void InverseTransformDirectionFloat3(const Vector3& direction, Out<float> x, Out<float> y, Out<float> z) const;
    void SetMainCameraPositionFloat3(float x, float y, float z);
    void SetMainCameraForwardFloat3(float x, float y, float z);
    void SetMainCameraRotationFloat3(float x, float y, float z, float w);

protected:
    void OnConstructed() override;

private:
    void DeactivateForeignCameras() const;
    /// How far ahead the texture effects hang, and the scale at which they fill the view there.
    float TextureEffectDistance() const;
    Vector3 TextureEffectScale() const;

    Handle<Host::Camera> mCamera;
    Handle<Transform> mCameraTransform;
    Handle<SceneObject> mMainObj;
    Handle<Transform> mMainObjTransform;
    Ref<UECameraShakeComponent> mShakeComp;
    Handle<SceneObject> mEntityRelativeObj;
    List<float> LayerCullDistances;
    Handle<UEImageEffect> mImageEffect;
    Handle<Host::Camera> mCameraForSeq;
    Handle<Transform> mTransformForSeq;
    /// They belong to the effect pool, which may go first.
    List<EffectLease> CameraTextureEffectList;
    int codeVersion = 1;
};

} // namespace RUDavado
