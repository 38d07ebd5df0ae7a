/*
 * Copies a controller and writes it in two ways: a binary layout through `Transfer` and a readable
 * dump through `Save` with a text file. The controller's schedule consists of two `UEScnCtrlTime`
 * values, which write themselves in both cases.
 */
#include "scenedata/records/UEScnCtrl.h"

#include "files/FieldTransfer.h"
#include "files/UETextFile.h"
#include "host/text/Numbers.h"
#include "scenedata/records/RecordDump.h"

namespace RUDavado {

void UEScnCtrlTime::Transfer(FieldTransfer& io) {
    io(Year, Month, Week, Day, Hours, Minutes);
}

bool UEScnCtrlTime::Save(const Ref<UETextFile>& file) const {
    if (!file || !file->Writer)
        return false;
    RecordDump dump(*file, "  CtrlTime----------------------");
    dump("Year", Year)("Month", Month)("Week", Week)("Day", Day)("Hours", Hours)("Minutes", Minutes);
    return true;
}

void UEScnCtrl::Clear() {
    CloneData(UEScnCtrl());
    // `CloneData` puts the old `Key` back, so it has to be cleared separately.
    Key = 0;
}

void UEScnCtrl::CloneData(const UEScnCtrl& other) {
    // The assignment below overwrites the whole record, so these three are copied first and put
    // back after it. `Name` does come from `other`.
    const auto kept = std::tuple(Key, ID, DatSet);
    *this = other;
    std::tie(Key, ID, DatSet) = kept;
}

bool UEScnCtrl::Save(const Ref<UETextFile>& file) const {
    if (!file || !file->Writer)
        return false;
    RecordDump dump(*file, "  CtrlData--------------------------");
    dump("Key", Key)("ControllerID", ControllerID)("Name", Name)("Actived", Actived);
    dump("WaitTime", WaitTime)("StopTime", StopTime);
    // Converted here because a plain bool would match the integral overload and print as 0 or 1.
    dump("ActiveTimeInvalid", Text::ToString(ActiveTimeInvalid))("StopTimeInvalid", Text::ToString(StopTimeInvalid));
    // Both times write the same caption, so only their order tells them apart: start first, then
    // stop.
    ActiveTime.Save(file);
    CStopTime.Save(file);
    dump("ActiveTimeRange", ActiveTimeRange)("RepeatActived", RepeatActived);
    return true;
}

bool UEScnCtrl::Transfer(FieldTransfer& io) {
    constexpr int kReservedWords = 32;
    io(Key, ControllerID);
    for (int i = 0; i < kReservedWords; ++i) {
        // Set to 0 on each pass, so writing fills the block with zeros and reading drops what it
        // finds. The 32 words take 128 bytes, and `Actived` would be read from the wrong place
        // without them.
        uint32_t reserved = 0;
        io(reserved);
    }
    io(Actived, WaitTime, StopTime, ActiveTimeInvalid, StopTimeInvalid);
    ActiveTime.Transfer(io);
    CStopTime.Transfer(io);
    io(ActiveTimeRange, RepeatActived);
    return true;
}

} // namespace RUDavado
