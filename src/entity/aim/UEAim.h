#pragma once

#include "entity/aim/UEAimParam.h"
#include "host/math/Quaternion.h"
#include "render/AssetLease.h"

namespace Host {
class Material;
} // namespace Host

namespace RUDavado {

enum class AIM_ANIMATION_STATE { NONE = 0, BEFORE_ANIM = 1, ANIMING = 2, FINISHED = 3, STOPED = 4 };

/// One marker on the ground that shows where a skill will strike. `UEAimMan` owns it, and hands it out again once it
/// has been stopped. Main thread only.
class UEAim : public Object {
public:
    // The shader's properties and keywords.
    static constexpr const char* BACKCOLORSTR = "_BackColor";
    static constexpr const char* FRONTCOLORSTR = "_FrontColor";
    static constexpr const char* EDGECOLORSTR = "_ContourColor";
    static constexpr const char* FRONTBARCOLOR = "_FrontBarColor";
    static constexpr const char* FRONTLENGTH = "_FrontLength";
    static constexpr const char* FRONTSPEED = "_FrontSpeed";
    static constexpr const char* EDGEWIDTHSTR = "_ContourWidth";
    static constexpr const char* EDGEGRACOLORSTR = "_ContourGraColor";
    static constexpr const char* EDGEGRAWIDTHSTR = "_ContourGraWidth";
    static constexpr const char* RINGINSIDEWIDTHSTR = "_RingMinWidth";
    static constexpr const char* RINGOUTSIDEWIDTHSTR = "_RingMaxWidth";
    static constexpr const char* ANIMFACTORSTR = "_Factor";
    static constexpr const char* ANGLESTR = "_Angle";
    static constexpr const char* MESHXLEN = "_MeshXLen";
    static constexpr const char* MESHZLEN = "_MeshZLen";
    static constexpr const char* CIRCLE_FEATURE_STR = "CIRCLE";
    static constexpr const char* SECTOR_FEATURE_STR = "SECTOR";
    static constexpr const char* SQUARE_FEATURE_STR = "SQUARE";
    static constexpr const char* RING_FEATURE_STR = "RING";

    UE_SCRIPT explicit UEAim(const UEAimParam& param) : Param(param) {}

    /// A change shows after `Reset`.
    UE_SCRIPT UEAimParam Param;
    UE_SCRIPT AIM_ANIMATION_STATE AnimState = AIM_ANIMATION_STATE::NONE;

    // What is set before the object exists is applied when it comes. A zero direction is ignored.
    UE_SCRIPT UE_PROPERTY Vector3 Position() const { return GetPosition(); }
    UE_SCRIPT UE_PROPERTY void Position(const Vector3& position) { SetPosition(position); }
    UE_SCRIPT UE_PROPERTY Vector3 Direction() const { return GetDirection(); }
    UE_SCRIPT UE_PROPERTY void Direction(const Vector3& direction) { SetDirection(direction); }
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Vector3 GetDirection() const;
    void SetDirection(const Vector3& direction);
    void SetRotation(const Quaternion& rotation);

    UE_SCRIPT void ShowObject(bool show);
    /// Hides it, and frees it for another request.
    UE_SCRIPT void Stop();
    /// False when the request has no animation.
    UE_SCRIPT bool BeginAnim();
    UE_SCRIPT bool IsAnimFinished() const { return AnimState == AIM_ANIMATION_STATE::FINISHED; }
    /// Shows it as `Param` says, where it last was.
    UE_SCRIPT void Reset();
    /// Destroys the object and gives the template back. The state stays.
    UE_SCRIPT void Release();

    bool HasObject() const { return static_cast<bool>(mAimObject); }
    void LoadAim();
    void Update(float milliseconds);

private:
    void OnLoadAimPrefab(const std::string& name, const Ref<Object>& obj);
    void PlaceNewObject();
    void SetShaderParam();
    void SetShaderFeature();
    void ScaleAimPrefab();
    void TiledAnimation(float factor);
    void LogFailure(const std::string& what) const;

    Handle<SceneObject> mAimObject;
    /// Milliseconds since the animation began.
    float mBeignTime = 0;
    bool mLoaded = false;
    Ref<Material> mMat;
    Vector3 mPosition;
    Vector3 mDirection = Vector3::Forward();
    AssetLease mTemplateLease;
};

} // namespace RUDavado
