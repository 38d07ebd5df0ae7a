#pragma once

#include "action/UEActionBase.h"
#include "host/math/Quaternion.h"

namespace RUDavado {

/// An item that previews a camera clip in the editor. Only its head is stored, copied and reset.
class UEActionCameraAnimationData : public UEActionData {
public:
    UEActionCameraAnimationData() : UEActionData(UEActionDataType::CameraCurve) {}

    /// Seconds.
    float AnimLength = 0;
    /// The clip plays in the frame of the hero object.
    bool RotWithM = false;

    const std::string& AniName() const { return _AnimName; }
    void AniName(const std::string& path);
    /// In the editor, takes the length from the clip.
    void SetAnimName();

private:
    std::string _AnimName;
};

/// Plays clips one after the other, and puts the main camera at their pose. It does nothing outside the editor.
class UECameraAnimationAction : public UEActionBase {
public:
    /// Through this an editing tool hands over the hero object.
    static Delegate<void(const Handle<SceneObject>&)> HeroObj;
    static void OnSetGameobj(const Handle<SceneObject>& object);

    /// What the clip moves when it plays in the hero's frame.
    Handle<SceneObject> RelativeObj;
    /// Of the last pose.
    Vector3 Pos;
    Vector3 Dir() const { return _quaternion * Vector3::Forward(); }

    bool BeginAction() override;
    void Update() override;
    void OnStop() override;
    virtual void SetDir(const Quaternion& rotation);
    virtual void SetPos(const Vector3& position);

    // These append to the queue.
    void PlayCamAnimation(const std::string& name);
    void PlayCamAnimation(const List<std::string>& names);
    /// Stops the clip, and forgets the camera and the hero object.
    bool Reset();
    bool CheckEndCamAni() const { return !mCurCameraAni; }
    void SetMainCam();
    void ApplyCamTrans(const Vector3& position, const Vector3& direction);
    /// The degrees between the hero's forward axis and the world's.
    float GetAngle() const;

protected:
    void OnConstructed() override;

private:
    Handle<SceneObject> AnimatedObject() const;
    void TakePose(const Transform& animated);

    static inline Handle<SceneObject> RelativeP;

    List<std::string> mQueAnimation;
    std::optional<std::string> mCurCameraAni;
    Quaternion _quaternion;
    Handle<Transform> _mainCamTrans;
};

} // namespace RUDavado
