/*
 * Resets, copies and transfers the record that places a creature.
 */
#include "scenedata/records/UEScnDataCreature.h"

#include "files/FieldTransfer.h"

namespace RUDavado {

void UEScnDataCreature::Reset() {
    *this = {};
}

void UEScnDataCreature::CloneData(const Ref<UEScnData>& other) {
    CloneAll(*this, other);
}

bool UEScnDataCreature::Transfer(FieldTransfer& io) {
    TransferBase(io, 11);
    io(Position, Direction, TriggerRadius, TriggerCool);
    // Before version 10 `ModPath` follows `TriggerCool` directly, and these two keep their values.
    if (io.Since(10))
        io(ShowRadius, IdleCool);
    io(ModPath);
    return true;
}

} // namespace RUDavado
