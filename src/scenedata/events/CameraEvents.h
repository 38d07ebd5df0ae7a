/*
 * Holds the settings of four kinds of camera event as plain fields with defaults; nothing here
 * moves a camera. Each constructor hands its kind to the base class, and
 * `UEScnRegionEvent::CreateEvent` picks the class by that same kind. Loading and saving start in
 * the base class, which deals with the common header and then calls the kind's `TransferFields`.
 */
#pragma once

#include "host/math/Vector3.h"
#include "scenedata/events/UEScnRegionEvent.h"

namespace RUDavado {

// The values count up from 0, so `Random` is 0 and `ForwordAndBack` is 3. A name put in the middle
// would change the number of each one after it.
enum class CameraShakeType : int32_t { Random, UpAndDown, LeftAndRight, ForwordAndBack };

/// Locks the camera to a pose. The server form carries only `CameraPos`.
class UE_SCRIPT UESRECameraLock : public UEScnRegionEvent {
public:
    // The kind has no setter, so it must be the one whose case in `CreateEvent` makes this class.
    UESRECameraLock() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_CAMERA_LOCK) {}

    bool IsLockCamera = false;
    Vector3 CameraPos;
    Vector3 CameraRotation;
    bool IsLockMoveX = false;
    bool IsLockMoveY = false;
    float CameraDist = 0;
    float MoveTime = 0;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    // The two forms differ for this kind, so data must be read in the form it was written in.
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Plays camera animations, in order.
class UE_SCRIPT UESRECameraAnimation : public UEScnRegionEvent {
public:
    UESRECameraAnimation() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_CAMERA_ANIMATION) {}

    List<std::string> LstAnimation;
    bool StopAnim = false;
    float TransSecond = 0;
    int32_t RelateObjID = 0;
    bool ShowUI = false;
    bool ShowShadow = false;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Shakes the camera. Times are in milliseconds.
class UE_SCRIPT UESRECameraShake : public UEScnRegionEvent {
public:
    UESRECameraShake() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_CAMERA_SHAKE) {}

    // With the defaults the shake spans twenty periods, 400 / 20.
    int32_t MaxTime = 400;
    int32_t Period = 20;
    float Amplitude = 1;
    float WeakValue = 0.1f;
    CameraShakeType Mode = CameraShakeType::Random;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Sets the camera's limits, and turns the sky.
class UE_SCRIPT UESRECameraAndSkyControl : public UEScnRegionEvent {
public:
    UESRECameraAndSkyControl() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_CAMERA_SKY_CONTROL) {}

    bool IsCameraControl = false;
    float CameraPitchAngle = 0;
    float CameraYawAngle = 0;
    float CameraNearDis = 0;
    float CameraFarDis = 0;
    float CameraMaxSpeed = 0;
    float CameraAcc = 0;
    float CameraZRotateMinAngle = 0;
    float CameraZRotateMaxAngle = 0;
    float CameraZRotateMaxSpeed = 0;
    float CameraZRotateAcc = 0;
    bool IsSkyRotate = false;
    Vector3 Axis;
    float RotateSpeed = 0;
    Vector3 AxisForAxis;
    float RotateSpeedForAxis = 0;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

} // namespace RUDavado
