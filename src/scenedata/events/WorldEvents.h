/*
 * Declares the events that act on the player or the world: a buff, a controller, a list of NPCs, a
 * teleport and a task. Each passes its kind to the base class and holds a few ids or numbers,
 * which its `TransferFields` moves after the common header. Their server and client forms are the
 * same.
 */
#pragma once

#include "scenedata/events/UEScnRegionEvent.h"

namespace RUDavado {

// `TELEPORTTYPE_HOME` is 0 and is also the default of a new teleport event. The value goes to the
// file, so the order must stay.
enum class TELEPORTTYPE : int32_t { TELEPORTTYPE_HOME, TELEPORTTYPE_NORMAL };

/// Gives the player a buff.
class UESREPlayerTriggerBuff : public UEScnRegionEvent {
public:
    UESREPlayerTriggerBuff() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_TRIGGER_BUFF) {}

    uint32_t BuffSkillID = 0;
    int32_t BuffSkillLvl = 0;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Switches on a controller.
class UESREActiveController : public UEScnRegionEvent {
public:
    UESREActiveController() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_ACTIVE_CONTROLLER) {}

    uint32_t ControllerID = 0;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Names NPCs. Saving answers false when a key is no number.
class UESREExclusiveNpc : public UEScnRegionEvent {
public:
    UESREExclusiveNpc() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_EXCLUSIVE_NPC) {}

    /// Joined by ",".
    std::string NpcKeys;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// Teleports the player.
class UESRETeleport : public UEScnRegionEvent {
public:
    UESRETeleport() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_TELEPORT) {}

    int32_t DungeonId = 0;
    TELEPORTTYPE TeleportType = TELEPORTTYPE::TELEPORTTYPE_HOME;
    int32_t HomeIndex = 0;

    void CloneData(const Ref<UEScnRegionEvent>& other) override;

protected:
    bool TransferFields(FieldTransfer& io, Form form) override;
};

/// The header alone.
class UESRETask : public UEScnRegionEvent {
public:
    // With no overrides, loading and saving move only the base header, and `CloneData` copies
    // nothing.
    UESRETask() : UEScnRegionEvent(REGION_EVENT_TYPE::EVENT_TASK) {}
};

} // namespace RUDavado
