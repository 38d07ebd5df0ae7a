/*
 * Makes region events by kind and drives their loading and saving. The four load and save methods
 * differ only in the direction and form they pass to `Transfer`, which checks the file, moves the
 * common header and then lets the kind move its own fields. The requirements class works the same
 * way on a smaller scale, with one layout and no forms. All three headers of kinds are included
 * because `CreateEvent` constructs each of them.
 */
#include "scenedata/events/UEScnRegionEvent.h"

#include "files/FieldTransfer.h"
#include "scenedata/events/CameraEvents.h"
#include "scenedata/events/EnvironmentEvents.h"
#include "scenedata/events/WorldEvents.h"

namespace RUDavado {

bool UEScnRegionEventReq::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(FieldTransfer::Reading(file, version));
}

bool UEScnRegionEventReq::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(FieldTransfer::Writing(file));
}

// Assigns a default object, so a field added to the class is reset too without a change here.
void UEScnRegionEventReq::Reset() {
    *this = {};
}

// `other` must not be empty, as it is dereferenced at once.
void UEScnRegionEventReq::CloneData(const Ref<UEScnRegionEventReq>& other) {
    *this = *other;
}

bool UEScnRegionEventReq::Transfer(FieldTransfer io) {
    // Stops before any field moves, so a file that is not open leaves the object as it was.
    if (!io)
        return false;
    io(PlayerLevel, BuffIDReq, BuffLvlReq, TaskIDReq, TaskStatusReq, NoRepeatReq, RelLogicReq);
    return true;
}

Ref<UEScnRegionEvent> UEScnRegionEvent::CreateEvent(REGION_EVENT_TYPE type) {
    using enum REGION_EVENT_TYPE;
    // A new kind needs a case here. `EVENT_NULL` and numbers outside the enum end in the default,
    // so callers must expect an empty result.
    switch (type) {
    case EVENT_CHANGE_ENVIRONMENT: return New<UESREChangeEnvironment>();
    case EVENT_CAMERA_LOCK: return New<UESRECameraLock>();
    case EVENT_CAMERA_ANIMATION: return New<UESRECameraAnimation>();
    case EVENT_DYNBUILDING_ELEMENT: return New<UESREDynamicBuildingEvent>();
    case EVENT_TRIGGER_BUFF: return New<UESREPlayerTriggerBuff>();
    case EVENT_ACTIVE_CONTROLLER: return New<UESREActiveController>();
    case EVENT_PLAY_BACKMUSIC: return New<UESREPlayBackMusic>();
    case EVENT_TASK: return New<UESRETask>();
    case EVENT_EXCLUSIVE_NPC: return New<UESREExclusiveNpc>();
    case EVENT_TELEPORT: return New<UESRETeleport>();
    case EVENT_FOG: return New<UESREFog>();
    case EVENT_CAMERA_SKY_CONTROL: return New<UESRECameraAndSkyControl>();
    case EVENT_CAMERA_SHAKE: return New<UESRECameraShake>();
    default: return nullptr;
    }
}

// Copies nothing, which suits a kind without fields of its own, such as `UESRETask`.
void UEScnRegionEvent::CloneData(const Ref<UEScnRegionEvent>& other) {}

bool UEScnRegionEvent::LoadForServer(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(FieldTransfer::Reading(file, version), Form::Server);
}

bool UEScnRegionEvent::LoadForClient(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(FieldTransfer::Reading(file, version), Form::Client);
}

bool UEScnRegionEvent::SaveForServer(const Ref<UEBinaryFile>& file) {
    return Transfer(FieldTransfer::Writing(file), Form::Server);
}

bool UEScnRegionEvent::SaveForClient(const Ref<UEBinaryFile>& file) {
    return Transfer(FieldTransfer::Writing(file), Form::Client);
}

void UEScnRegionEvent::Update(float dt) {}

bool UEScnRegionEvent::Transfer(FieldTransfer io, Form form) {
    if (!io)
        return false;
    // Data below version 4 starts straight with the kind's fields. Reading a header there would
    // use up their bytes, so a new event keeps id 0 and `NO_LIMIT`.
    if (io.Since(4))
        io(EventID, EventTriggerType);
    return TransferFields(io, form);
}

// Succeeds without moving anything, so a kind that does not override it consists of the header.
bool UEScnRegionEvent::TransferFields(FieldTransfer& io, Form form) {
    return true;
}

} // namespace RUDavado
