/*
 * Transfers, copies and dumps the records that generate NPCs and monsters: one area followed by
 * its generators. `NpcAreaRecord::Transfer` leads, first bringing the area's derived fields up to
 * date when writing, then moving the area, whose `NumGen` tells how many generators follow. The
 * static id list functions of `UEScnNpcArea` turn text joined by "," into a list of numbers in the
 * file and back, and other records and events use them too.
 */
#include "scenedata/records/UEScnDataNpc.h"

#include "core/UELogMan.h"
#include "files/FieldTransfer.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "host/text/Text.h"
#include "scenedata/records/RecordDump.h"

#include <fmt/format.h>

namespace RUDavado {
namespace {

List<std::string> EntriesOf(const std::string& text) {
    List<std::string> entries = Text::Split(text, ',');
    // Dropping empty entries means that "4,,7," gives just "4" and "7", and an empty text gives no
    // entries.
    entries.RemoveAll([](const std::string& entry) { return entry.empty(); });
    return entries;
}

bool WriteIDs(FieldTransfer& io, const List<std::string>& entries) {
    List<int32_t> ids;
    for (const std::string& entry : entries) {
        const std::optional<int> id = Text::ParseInt(entry);
        if (!id) {
            UELogMan::LogException("The id '" + entry + "' is not a number");
            return false;
        }
        // Ids are gathered first and written together at the end, so a bad entry never leaves half
        // a list in the file.
        ids.Add(*id);
    }
    io(ids);
    return true;
}

} // namespace

// Ids 5 and 9 become "5,9", with no count in front. That is the text `TransferIDs` writes back,
// not the one `SaveStringIDs` takes.
std::string UEScnNpcArea::LoadStringIDs(const Ref<UEBinaryFile>& file, uint32_t version) {
    List<int32_t> ids;
    FieldTransfer::Reading(file, version)(ids);
    return fmt::format("{}", fmt::join(ids, ","));
}

bool UEScnNpcArea::SaveStringIDs(const Ref<UEBinaryFile>& file, const std::string& text) {
    FieldTransfer io = FieldTransfer::Writing(file);
    if (!io)
        return false;
    List<std::string> entries = EntriesOf(text);
    // The first entry is the count and is taken out, leaving only ids: "2,5,9" gives a count of 2
    // and the ids 5 and 9. No entries at all counts as 0.
    std::optional<int> count = entries.empty() ? 0 : Text::ParseInt(entries.TakeAt(0));
    // A first entry that is no number throws, while a bad id further on is logged and answers
    // false.
    if (!count)
        throw Error("the id list '" + text + "' does not start with a count");
    if (*count < 1) {
        io(*count);
        return true;
    }
    // A count larger than the ids present, as in "3,5,9", writes an empty list.
    return WriteIDs(io, *count > entries.Count() ? List<std::string>() : entries);
}

bool UEScnNpcArea::TransferIDs(FieldTransfer& io, std::string& ids) {
    if (!io.IsReading())
        return WriteIDs(io, EntriesOf(ids));
    ids = LoadStringIDs(io.File(), 0);
    return true;
}

bool UEScnNpcArea::TransferAttachedIDs(FieldTransfer& io, std::string& ids) {
    // The text "0" stands for no ids, but `TransferIDs` would write it as a list holding the id 0.
    // Reading an empty list gives an empty text instead of "0", and both are written alike.
    return !io.IsReading() && ids == "0" ? WriteIDs(io, {}) : TransferIDs(io, ids);
}

bool UEScnNpcArea::IsCorrectType() const {
    // Relies on the order of the enum: the groups up to and including `GROUP_MOB2` are the mob
    // groups.
    const bool isMob = GroupType <= NPC_GROUP_TYPE::GROUP_MOB2;
    // A monster needs a mob group and a monster pack must not have one. The other types go with
    // any group.
    return NPCType == NPC_TYPE::NPC_MONSTER ? isMob : NPCType != NPC_TYPE::MONSTER_NPC_PACK || !isMob;
}

void UEScnNpcArea::CloneData(const UEScnNpcArea& other) {
    // These four belong to this area and are put back after the assignment has overwritten them.
    const auto kept = std::tuple(AreaID, InitGen, ValidOnce, mServerDir);
    *this = other;
    std::tie(AreaID, InitGen, ValidOnce, mServerDir) = kept;
}

// Each version check must stay in its place among the fields. Version 3, for example, has `AreaID`
// and `IsExclusive` but not `NPCType`, `ActiveIndex` or `ActiveDelay`. `InitGen`, `ValidOnce`,
// `GenID`, `AttachNum` and `mServerDir` are not transferred.
bool UEScnNpcArea::Transfer(FieldTransfer& io) {
    if (io.Since(2))
        io(AreaID);
    io(AreaType, NumGen, Pos, Dir, Exts);
    if (io.Since(4))
        io(NPCType);
    io(GroupType, AutoRevive, CtrlKey);
    if (io.Since(4))
        io(ActiveIndex, ActiveDelay);
    io(LifeTime, MaxNum, BufRegion, StandAction, Patrol);
    if (io.Since(2))
        io(IsExclusive);
    io(ExportID);
    return TransferAttachedIDs(io, AttachAreaID);
}

void UEScnNpcArea::ExportToTxt(UETextFile& file) const {
    RecordDump dump(file, "  NpcArea----------------");
    dump("AreaType", AreaType)("NumGen", NumGen)("Pos", Pos)("Dir", Dir)("Exts", Exts);
    dump("NPCType", NPCType)("GroupType", GroupType)("InitGen", InitGen)("AutoRevive", AutoRevive);
    dump("ValidOnce", ValidOnce)("GenID", GenID)("CtrlKey", CtrlKey)("ActiveIndex", ActiveIndex);
    dump("ActiveDelay", ActiveDelay)("LifeTime", LifeTime)("MaxNum", MaxNum)("ExportID", ExportID);
    dump("AttachNum", AttachNum)("BufRegion", BufRegion)("StandAction", StandAction)("Patrol", Patrol);
    dump("IsExclusive", IsExclusive)("AttachAreaID", AttachAreaID)("AreaID", AreaID)("mServerDir", mServerDir);
}

void UEScnNpcAIGen::Reset() {
    *this = {};
}

void UEScnNpcAIGen::Transfer(FieldTransfer& io) {
    io(TID, Num, Refresh, Aggressive, OffsetTrn, FacHelper, FacAccept, DefFacHelper, DefFacAccept);
    io(PathID, LoopType, SpeedFlag, DeadTime, NPCType);
    if (io.Since(5))
        io(RefreshType, RefreshDelayHour, RefreshPeriodHour, RefreshRatio);
}

void UEScnNpcAIGen::ExportToTxt(UETextFile& file) const {
    RecordDump dump(file, "  NpcAIGen----------------");
    dump("TID", TID)("Num", Num)("Refresh", Refresh)("Aggressive", Aggressive)("OffsetTrn", OffsetTrn);
    dump("FacHelper", FacHelper)("FacAccept", FacAccept)("DefFacHelper", DefFacHelper)("DefFacAccept", DefFacAccept);
    dump("PathID", PathID)("LoopType", LoopType)("SpeedFlag", SpeedFlag)("DeadTime", DeadTime)("NPCType", NPCType);
}

void UEScnNpcHeader::Transfer(FieldTransfer& io) {
    io(Version, NumMonster, NumNpc, NumResArea, NumDynObj, NumCtrl);
}

void UEScnNpcHeader::Save(UETextFile& file) const {
    file.Writer->Write(fmt::format("{}{}{}{}{}{}", Version, NumMonster, NumNpc, NumResArea, NumDynObj, NumCtrl));
}

NpcAreaRecord::NpcAreaRecord(ScnDataType type, NPC_TYPE generated) : UEScnData(type), AIGen{New<UEScnNpcAIGen>()} {
    // The list starts with one generator, so index 0 exists here.
    AIGen[0]->NPCType = generated;
}

void NpcAreaRecord::Reset() {
    UEScnData::Reset();
    Area = {};
    ReleaseParts(AIGen, CachedLstAIGen);
}

void NpcAreaRecord::CloneData(const Ref<UEScnData>& other) {
    UEScnData::CloneData(other);
    const Ref<NpcAreaRecord> same = As<NpcAreaRecord>(other);
    // The class serves more than one data type, so the cast alone does not show that the two
    // records match.
    if (!same || same->DatType() != DatType())
        return;
    Area.CloneData(same->Area);
    // This shares the generators of `other`, and the loop then replaces each with a copy of its
    // own.
    AIGen = same->AIGen;
    for (Ref<UEScnNpcAIGen>& generator : AIGen)
        generator = New<UEScnNpcAIGen>(*generator);
}

void NpcAreaRecord::ExportToTxt(const Ref<UETextFile>& file) {
    UEScnData::ExportToTxt(file);
    Area.ExportToTxt(*file);
    for (const Ref<UEScnNpcAIGen>& generator : AIGen)
        generator->ExportToTxt(*file);
}

bool NpcAreaRecord::Transfer(FieldTransfer& io) {
    if (io.ReadsAbove(UEScnDataVersion::MULTI_DATA_VERSION))
        return false;
    if (io.IsReading()) {
        // The loop below adds generators and then uses them by index, so old ones left in the list
        // would be filled in place of the new.
        AIGen.Clear();
    } else {
        // Saving overwrites these area fields from the record itself. `NumGen` has to be right
        // before the area is written, as it tells a reader how many generators follow: three are
        // stored as 3.
        Area.AreaID = ID;
        Area.ExportID = static_cast<int32_t>(ID);
        Area.NumGen = static_cast<NPC_NUM_GEN_TYPE>(AIGen.Count());
    }
    if (!Area.Transfer(io))
        return false;
    // Data below version 4 has exactly one generator, whatever `NumGen` says. The count is known
    // only once the area has been read.
    const int count = io.Since(4) ? static_cast<int>(Area.NumGen) : 1;
    for (int i = 0; i < count; ++i) {
        if (io.IsReading())
            AIGen.Add(GetCachedAIGen());
        AIGen[i]->Transfer(io);
    }
    return true;
}

} // namespace RUDavado
