/*
 * Transfers, copies and dumps the record of a resource mine, made of an area and one generator.
 * The area goes first in the file and the generator's fields follow it, so the area must be read
 * to its exact end. Id lists are handled by the shared helpers of `UEScnNpcArea`.
 */
#include "scenedata/records/UEScnDataMine.h"

#include "files/FieldTransfer.h"
#include "files/UETextFile.h"
#include "host/text/Numbers.h"
#include "scenedata/records/RecordDump.h"
#include "scenedata/records/UEScnDataNpc.h"

namespace RUDavado {

bool UEScnMineArea::LoadAttachAreaID(const Ref<UEBinaryFile>& file) const {
    UEScnNpcArea::LoadStringIDs(file, 0);
    return true;
}

bool UEScnMineArea::SaveAttachAreaID(const Ref<UEBinaryFile>& file) const {
    // The text must start with a count here, unlike the text that `Transfer` writes.
    return UEScnNpcArea::SaveStringIDs(file, AttachAreaID);
}

bool UEScnMineArea::Transfer(FieldTransfer& io) {
    // `GenID` and `AttachNum` are not in the file and keep their values, as does the y of `Exts`.
    io(NumRes, Pos, Dir, Exts.x, Exts.z, InitGen, AutoRevive, ValidOnce, CtrlKey, MaxNum, ExportID);
    // Below version 3 the ids are read only to get past them, and `AttachAreaID` stays as it was.
    return io.Since(3) ? UEScnNpcArea::TransferAttachedIDs(io, AttachAreaID) : LoadAttachAreaID(io.File());
}

void UEScnDataMine::Reset() {
    *this = {};
    // A new area has extents of 3, 0, 3, so they are cleared after the assignment.
    Area.Exts = {};
}

void UEScnDataMine::CloneData(const Ref<UEScnData>& other) {
    CloneAll(*this, other);
}

void UEScnDataMine::ExportToTxt(const Ref<UETextFile>& file) {
    UEScnData::ExportToTxt(file);
    RecordDump area(*file, "  MineArea-------------------------");
    area("Pos", Area.Pos)("Dir", Area.Dir);
    area("Exts", "(" + Text::ToString(Area.Exts.x) + ",_," + Text::ToString(Area.Exts.z) + ")");
    area("InitGen", Area.InitGen)("AutoRevive", Area.AutoRevive)("ValidOnce", Area.ValidOnce)("GenID", Area.GenID);
    area("CtrlKey", Area.CtrlKey)("MaxNum", Area.MaxNum)("ExportID", Area.ExportID)("AttachNum", Area.AttachNum);
    area("AttachAreaID", Area.AttachAreaID);

    RecordDump generator(*file, "  MineAIGen-------------------------");
    generator("ResType", AIGen.ResType)("Template", AIGen.Template)("Refresh", AIGen.Refresh);
    generator("Number", AIGen.Number)("HeiOff", AIGen.HeiOff);
}

bool UEScnDataMine::Transfer(FieldTransfer& io) {
    if (io.ReadsAbove(UEScnDataVersion::MULTI_DATA_VERSION))
        return false;
    // The layout has no id field, so the record's id travels as `ExportID`. A value set there by
    // hand is lost on saving.
    if (!io.IsReading())
        Area.ExportID = static_cast<int32_t>(ID);
    // Fails on saving when an attached id is not a number, and the generator's fields are then not
    // written.
    if (!Area.Transfer(io))
        return false;
    io(AIGen.ResType, AIGen.Template, AIGen.Refresh, AIGen.Number, AIGen.HeiOff);
    return true;
}

} // namespace RUDavado
