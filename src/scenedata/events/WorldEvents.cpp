/*
 * Gives the events for buffs, controllers, NPCs and teleports their copying and their file layout,
 * which the base class calls for after the header. None of them looks at the form or the version.
 */
#include "scenedata/events/WorldEvents.h"

#include "files/FieldTransfer.h"
#include "scenedata/records/UEScnDataNpc.h"

namespace RUDavado {

void UESREPlayerTriggerBuff::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESREPlayerTriggerBuff::TransferFields(FieldTransfer& io, Form form) {
    io(BuffSkillID, BuffSkillLvl);
    return true;
}

void UESREActiveController::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESREActiveController::TransferFields(FieldTransfer& io, Form form) {
    io(ControllerID);
    return true;
}

void UESREExclusiveNpc::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESREExclusiveNpc::TransferFields(FieldTransfer& io, Form form) {
    // The keys are text in memory but numbers in the file. A bad key shows up only here, after the
    // base class has dealt with the header.
    return UEScnNpcArea::TransferIDs(io, NpcKeys);
}

void UESRETeleport::CloneData(const Ref<UEScnRegionEvent>& other) {
    CloneFields(*this, other);
}

bool UESRETeleport::TransferFields(FieldTransfer& io, Form form) {
    io(DungeonId, TeleportType, HomeIndex);
    return true;
}

} // namespace RUDavado
