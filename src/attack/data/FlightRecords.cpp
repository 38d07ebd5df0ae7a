/*
 * Gives fly and fly-back records one body for defaults, copying and a single versioned field order
 * used for both reading and writing.
 */
#include "attack/data/FlightRecords.h"

#include "files/FieldTransfer.h"

namespace RUDavado {

FlightRecord::FlightRecord(UEAttackActionType type) : UEAttackActionComponentData(type) {
    ResetFields();
}

void FlightRecord::ResetFields() {
    FlightFields::operator=({});
    // The struct's default runs from emitter to target, so a fly-back record has to turn it round
    // after each reset.
    if (FliesBack())
        FlyTargetType = "TargetToEmitter";
}

void FlightRecord::OnResetClass() {
    UEAttackActionComponentData::OnResetClass();
    ResetFields();
}

bool FlightRecord::CloneData(const Ref<UEAttackActionComponentData>& data) {
    if (!UEAttackActionComponentData::CloneData(data))
        return false;
    FlightFields::operator=(*As<FlightRecord>(data));
    return true;
}

List<std::string> FlightRecord::GetEffectPathName() const {
    return {EffectName};
}

void FlightRecord::TransferFields(FieldTransfer& io) {
    io(EffectName, EmitterBindPoint);
    // Fly-back records have this name in every layout, others only from 6 on: at version 5 a
    // fly-back file holds it and a fly file does not.
    if (FliesBack() || io.Since(6))
        io(EmitterAttachHangerName);
    io(EmitterUseType, TargetBindPoint, TargetUseType, FlyType, FlyTargetType);
    io(FlyCount, FlyDelayTime, FlySpeed, FlyAcc, FlyMaxTime, FlyAngelVel, FlyRadius);
    if (io.Since(8))
        io(Gravity);
    if (io.Since(11))
        io(AngleZAxisStart, AngleXAxisStart, AngleZAxisEnd, AngleXAxisEnd);
    // At version 13 a fly file has the offset and a fly-back file does not; reading it there would
    // misplace whatever follows.
    if (io.Since(FliesBack() ? 14 : 13))
        io(Offset);
    if (io.Since(15))
        io(DistanceOffset);
}

} // namespace RUDavado
