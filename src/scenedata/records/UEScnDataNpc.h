#pragma once

#include "host/math/Vector3.h"
#include "scenedata/UEScnData.h"

// Where the server generates monsters and service NPCs. The client reads these records only to get past them, and
// interprets none of their fields. Their file forms have no id, name or data sets.

namespace RUDavado {

enum class NpcGenAreaType : int32_t { Terrain, Box };
/// How many generators an area has.
enum class NPC_NUM_GEN_TYPE : int32_t { TYPE1 = 1, TYPE2, TYPE3, TYPE4, TYPE5, TYPE6, TYPE7, TYPE8 };
enum class NPC_TYPE : int32_t { MONSTER_NPC_PACK, NPC_MONSTER, NPC_SERVER, DYN_MONSTER_PACK };
enum class NPC_GROUP_TYPE : int32_t {
    NORMAL_MOB,
    GROUP_MOB,
    BOSS_MOB,
    GROUP_MOB2,
    NORMAL_PACK,
    GROUP_PACK,
    GROUP_PACK2
};
enum class NPC_REFRESH_TYPE : int32_t { NPC_REFRESH_TYPE_NULL, NPC_REFRESH_TYPE_MERGE };

struct UEScnNpcArea {
    NpcGenAreaType AreaType = NpcGenAreaType::Terrain;
    NPC_NUM_GEN_TYPE NumGen = NPC_NUM_GEN_TYPE::TYPE1;
    Vector3 Pos;
    Vector3 Dir;
    Vector3 Exts;
    NPC_TYPE NPCType = NPC_TYPE::MONSTER_NPC_PACK;
    NPC_GROUP_TYPE GroupType = NPC_GROUP_TYPE::NORMAL_MOB;
    bool InitGen = true;
    int32_t AutoRevive = 0;
    bool ValidOnce = true;
    int32_t GenID = 0;
    int32_t CtrlKey = 0;
    int32_t ActiveIndex = 0;
    int32_t ActiveDelay = 0;
    int32_t LifeTime = 0;
    int32_t MaxNum = 1;
    int32_t ExportID = 0;
    int32_t AttachNum = 0;
    int32_t BufRegion = 0;
    int32_t StandAction = 0;
    int32_t Patrol = 0;
    bool IsExclusive = false;
    /// Ids joined by ",". The text "0" is none.
    std::string AttachAreaID = "0";
    uint32_t AreaID = 0;
    Vector3 mServerDir;

    /// A count and that many ids, as the ids joined by ",".
    static std::string LoadStringIDs(const Ref<UEBinaryFile>& file, uint32_t version);
    /// Here the text starts with the count. An id that is no number is logged and gives false; a count that is none
    /// throws.
    static bool SaveStringIDs(const Ref<UEBinaryFile>& file, const std::string& text);
    /// Both ways in the text form of `LoadStringIDs`. Writes nothing and answers false when an id is no number.
    static bool TransferIDs(FieldTransfer& io, std::string& ids);
    /// The same for `AttachAreaID`.
    static bool TransferAttachedIDs(FieldTransfer& io, std::string& ids);

    /// Whether the group type fits the NPC type.
    bool IsCorrectType() const;
    /// `AreaID`, `InitGen`, `ValidOnce` and `mServerDir` stay.
    void CloneData(const UEScnNpcArea& other);
    bool Transfer(FieldTransfer& io);
    void ExportToTxt(UETextFile& file) const;
};

class UEScnNpcAIGen : public Object {
public:
    uint32_t TID = 1;
    int32_t Num = 1;
    int32_t Refresh = 0;
    int32_t Aggressive = 0;
    float OffsetTrn = 0;
    int32_t FacHelper = 0;
    int32_t FacAccept = 0;
    int32_t DefFacHelper = 0;
    int32_t DefFacAccept = 0;
    int32_t PathID = 0;
    int32_t LoopType = 0;
    int32_t SpeedFlag = 0;
    int32_t DeadTime = 0;
    NPC_TYPE NPCType = NPC_TYPE::NPC_MONSTER;
    NPC_REFRESH_TYPE RefreshType = NPC_REFRESH_TYPE::NPC_REFRESH_TYPE_NULL;
    int32_t RefreshDelayHour = 0;
    int32_t RefreshPeriodHour = 0;
    float RefreshRatio = 1;

    void Reset();
    void Transfer(FieldTransfer& io);
    void ExportToTxt(UETextFile& file) const;
};

/// The head of the server's file of generators.
struct UEScnNpcHeader {
    int32_t Version = 0;
    int32_t NumMonster = 0;
    int32_t NumNpc = 0;
    int32_t NumResArea = 0;
    int32_t NumDynObj = 0;
    int32_t NumCtrl = 0;

    void Transfer(FieldTransfer& io);
    /// The six numbers with nothing between them.
    void Save(UETextFile& file) const;
};

/// What the monster and the NPC record share: an area and its generators.
class NpcAreaRecord : public UEScnData {
public:
    UEScnNpcArea Area;
    List<Ref<UEScnNpcAIGen>> AIGen;

    void Reset() override;
    void CloneData(const Ref<UEScnData>& other) override;
    void ExportToTxt(const Ref<UETextFile>& file) override;

protected:
    /// Starts with one generator of `generated`.
    NpcAreaRecord(ScnDataType type, NPC_TYPE generated);
    bool Transfer(FieldTransfer& io) override;
};

class UEScnDataMonster : public NpcAreaRecord {
public:
    UEScnDataMonster() : NpcAreaRecord(ScnDataType::SDT_MONSTER, NPC_TYPE::NPC_MONSTER) {}
};

class UEScnDataNpc : public NpcAreaRecord {
public:
    UEScnDataNpc() : NpcAreaRecord(ScnDataType::SDT_SERVNPC, NPC_TYPE::NPC_SERVER) {}
};

} // namespace RUDavado
