/*
 * Copies and transfers the settings of camera events that belong to map regions. Reading and
 * writing go through the same calls, so the order of the fields is the stored layout and must stay
 * as it is. Since leaves out fields that older data lacks, and Form selects the server or client
 * layout where the two differ.
 */
#include "scenedata/events/CameraEvents.h"

#include "files/FieldTransfer.h"

namespace RUDavado {

void UESRECameraLock::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESRECameraLock::TransferFields(FieldTransfer& io, Form form) {
    // The server layout begins with three values that no member keeps: reading drops them, and
    // writing puts out an empty text, 0 and 1 to hold their places.
    if (form == Form::Server) {
        std::string reservedText;
        uint32_t reservedNumber = 0;
        float reservedFactor = 1;
        io(reservedText, reservedNumber, reservedFactor);
        if (io.Since(7))
            io(CameraPos);
        return true;
    }
    io(IsLockCamera, CameraPos, CameraRotation, IsLockMoveX, IsLockMoveY);
    if (io.Since(18))
        io(CameraDist, MoveTime);
    return true;
}

void UESRECameraAnimation::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESRECameraAnimation::TransferFields(FieldTransfer& io, Form form) {
    io(LstAnimation);
    // Server data lacks these two, and transferring them there would shift every field after them.
    if (form == Form::Client && io.Since(16))
        io(StopAnim, TransSecond);
    io(RelateObjID);
    if (io.Since(6))
        io(ShowUI);
    if (io.Since(12))
        io(ShowShadow);
    return true;
}

void UESRECameraShake::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESRECameraShake::TransferFields(FieldTransfer& io, Form form) {
    io(Mode, MaxTime, Period, Amplitude, WeakValue);
    return true;
}

void UESRECameraAndSkyControl::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESRECameraAndSkyControl::TransferFields(FieldTransfer& io, Form form) {
    io(IsCameraControl, CameraPitchAngle, CameraYawAngle, CameraNearDis, CameraFarDis, CameraMaxSpeed, CameraAcc);
    io(CameraZRotateMinAngle, CameraZRotateMaxAngle, CameraZRotateMaxSpeed, CameraZRotateAcc);
    io(IsSkyRotate, Axis, RotateSpeed, AxisForAxis, RotateSpeedForAxis);
    return true;
}

} // namespace RUDavado
