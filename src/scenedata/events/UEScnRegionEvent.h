#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class FieldTransfer;
class UEBinaryFile;

enum class REGION_EVENT_TYPE : int32_t {
    EVENT_NULL,
    EVENT_CHANGE_ENVIRONMENT,
    EVENT_CAMERA_LOCK,
    EVENT_CAMERA_ANIMATION,
    EVENT_DYNBUILDING_ELEMENT,
    EVENT_TRIGGER_BUFF,
    EVENT_ACTIVE_CONTROLLER,
    EVENT_PLAY_BACKMUSIC,
    EVENT_TASK,
    EVENT_EXCLUSIVE_NPC,
    EVENT_TELEPORT,
    EVENT_FOG,
    EVENT_CAMERA_SKY_CONTROL,
    EVENT_CAMERA_SHAKE
};

enum class REGION_EVENT_TRIGGER_TYPE : int32_t { NO_LIMIT, WORLD_ONCE, LIFE_ONCE };
enum class TASK_STATUS : uint32_t { STATUS_FINISHED, STATUS_UNDERWAY, STATUS_OTHER };
enum class RELATION_LOGIC : uint32_t { LOGIC_AND, LOGIC_OR };

/// What a player must meet for a region's events. Its region owns it; only scripts evaluate it.
class UE_SCRIPT UEScnRegionEventReq : public Object {
public:
    int32_t PlayerLevel = 0;
    uint32_t BuffIDReq = 0;
    int32_t BuffLvlReq = 0;
    uint32_t TaskIDReq = 0;
    TASK_STATUS TaskStatusReq = TASK_STATUS::STATUS_FINISHED;
    bool NoRepeatReq = false;
    RELATION_LOGIC RelLogicReq = RELATION_LOGIC::LOGIC_AND;

    bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    bool Save(const Ref<UEBinaryFile>& file);
    void Reset();
    void CloneData(const Ref<UEScnRegionEventReq>& other);
    UE_HIDDEN bool Transfer(FieldTransfer io);
};

/// Settings that scripts act on when the player enters, leaves or stays in a region. The engine only reads, writes
/// and copies them. A region's list or a script owns it. Main thread only.
class UE_SCRIPT UEScnRegionEvent : public Object {
public:
    /// The map's region file holds the client form. For most kinds the two are the same.
    enum class Form { Server, Client };

    explicit UEScnRegionEvent(REGION_EVENT_TYPE type) : mEventType(type) {}

    UE_PROPERTY REGION_EVENT_TYPE EventType() const { return mEventType; }
    uint32_t EventID = 0;
    REGION_EVENT_TRIGGER_TYPE EventTriggerType = REGION_EVENT_TRIGGER_TYPE::NO_LIMIT;

    /// Empty for a value that is no kind.
    static Ref<UEScnRegionEvent> CreateEvent(REGION_EVENT_TYPE type);

    /// Copies the kind's own fields when `other` is of the same kind, and never the three above.
    virtual void CloneData(const Ref<UEScnRegionEvent>& other);

    // False when the file is not open in that direction. Reading past the end throws. Fields that an old version
    // lacks keep their values.
    virtual bool LoadForServer(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool LoadForClient(const Ref<UEBinaryFile>& file, uint32_t version);
    virtual bool SaveForServer(const Ref<UEBinaryFile>& file);
    virtual bool SaveForClient(const Ref<UEBinaryFile>& file);
    virtual void Update(float dt);

    /// The whole event, in either direction and form.
    UE_HIDDEN bool Transfer(FieldTransfer io, Form form);

protected:
    /// The layout after the header.
    virtual bool TransferFields(FieldTransfer& io, Form form);

    template <class Kind>
    static void CloneFields(Kind& self, const Ref<UEScnRegionEvent>& other) {
        if (const Ref<Kind> same = As<Kind>(other)) {
            const auto header = std::pair(self.EventID, self.EventTriggerType);
            self = *same;
            std::tie(self.EventID, self.EventTriggerType) = header;
        }
    }

private:
    REGION_EVENT_TYPE mEventType;
};

} // namespace RUDavado
