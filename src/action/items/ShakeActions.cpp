/*
 * Transfers the settings of two kinds of shake item and starts the shake when the item begins, one
 * on the main camera and the other on the entity. The fields common to both are transferred first,
 * then those of the kind. Their order differs between text and binary data, so it is part of the
 * format.
 */
#include "action/items/ShakeActions.h"

#include "action/ActionFormat.h"
#include "action/UELogicActionBar.h"
#include "attack/shake/UEShakeParam.h"
#include "client/RUDavadoRoot.h"
#include "entity/UEEntity.h"
#include "host/reflect/EnumNames.h"
#include "render/camera/UECamera.h"

namespace RUDavado {
namespace {

constexpr uint32_t kDistanceVersion = 33;

// The root is tested first because the camera is reached through it. Callers take null as nothing
// to shake.
Ref<UECamera> MainCamera() {
    return RUDavadoRoot::Root() ? RUDavadoRoot::UECamera() : nullptr;
}

} // namespace

const LabelTable ShakeItemData::ActionCameraShakeType = {
    {"Random", "随机"}, {"UpAndDown", "上下"}, {"LeftAndRight", "左右"}, {"ForwordAndBack", "延摄像机"}};

std::string ShakeItemData::Mode() const {
    return EnumName(mMode);
}

void ShakeItemData::Mode(const std::string& name) {
    ActionFormat::SetByMemberName(mMode, name);
}

// Binary data has `Mode` before `MaxTime`, text has it after `Period`. The two tests are
// opposites, so it is transferred once in either form.
void ShakeItemData::TransferFields(KeyedTransfer& io) {
    io("mVersion", mVersion);
    if (!io.IsText())
        TransferMode(io);
    io("MaxTime", MaxTime);
    io("Period", Period);
    if (io.IsText())
        TransferMode(io);
    io("Amplitude", Amplitude);
    io("WeakValue", WeakValue);
}

// The enum travels as its name, and the same three lines serve both directions: when writing, the
// name comes back unchanged; when reading, it is replaced and then sets the mode.
void ShakeItemData::TransferMode(KeyedTransfer& io) {
    std::string name = Mode();
    io("Mode", name);
    Mode(name);
}

void UEActionCameraShakeData::OnResetClass() {
    *this = {};
}

bool UEActionCameraShakeData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionCameraShakeData>(source);
}

void UEActionCameraShakeData::TransferFields(KeyedTransfer& io) {
    ShakeItemData::TransferFields(io);
    // Text leaves `Distance` out, and so does data older than `kDistanceVersion`. In both cases
    // the field keeps the value it had.
    if (!io.IsText() && io.Since(kDistanceVersion))
        io("Distance", Distance);
}

void UEActionEntityShakeData::OnResetClass() {
    *this = {};
}

bool UEActionEntityShakeData::CloneData(const UEActionData& source) {
    return CopyFields<UEActionEntityShakeData>(source);
}

void UEActionEntityShakeData::TransferFields(KeyedTransfer& io) {
    ShakeItemData::TransferFields(io);
    io.ByteBool("Loop", Loop);
}

// The limit is inclusive: with a `Distance` of 10, a request at 10 shakes the camera and one at 12
// does not. The item is tested before its distance is read.
bool UECameraShakeAction::CanPlay() {
    const auto item = GetData<UEActionCameraShakeData>();
    return UEActionBase::CanPlay() && item && ActionBar->Param().shakecamera &&
           ActionBar->Param().shakecameradistance <= item->Distance;
}

bool UECameraShakeAction::BeginAction() {
    if (!UEActionBase::BeginAction())
        return false;
    // Without a camera nothing shakes, but the item still counts as begun and `Enable` is cleared
    // all the same.
    if (const Ref<UECamera> camera = MainCamera()) {
        const auto item = GetData<UEActionCameraShakeData>();
        camera->CameraShake(static_cast<uint32_t>(item->MaxTime), static_cast<uint32_t>(item->Period),
                            static_cast<int>(item->GetShakeMode()), item->Amplitude, item->WeakValue, false, true);
    }
    Enable = false;
    return true;
}

void UECameraShakeAction::OnStop() {
    UEActionBase::OnStop();
    if (const Ref<UECamera> camera = MainCamera())
        camera->StopCameraShake();
}

bool UEEntityShakeAction::BeginAction() {
    if (!UEActionBase::BeginAction())
        return false;
    // If the record is missing, the entity stays still and the action nevertheless reports that it
    // began.
    if (const auto item = GetData<UEActionEntityShakeData>()) {
        Entity()->ShakeEntity({.MaxTime = static_cast<uint32_t>(item->MaxTime),
                               .PeriodTime = static_cast<uint32_t>(item->Period),
                               .ShakeMode = item->GetShakeMode(),
                               .Amplitude = item->Amplitude,
                               .WeakValue = item->WeakValue,
                               .Loop = item->Loop});
    }
    return true;
}

} // namespace RUDavado
