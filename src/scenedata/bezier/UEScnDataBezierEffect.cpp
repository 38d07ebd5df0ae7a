/*
 * Resets, copies and stores the record that ties an effect to a path through BezierID; the order
 * of the transfers is the stored layout.
 */
#include "scenedata/bezier/UEScnDataBezierEffect.h"

#include "files/FieldTransfer.h"

namespace RUDavado {

void UEScnDataBezierEffect::Reset() {
    *this = {};
}

void UEScnDataBezierEffect::CloneData(const Ref<UEScnData>& data) {
    CloneAll(*this, data);
}

bool UEScnDataBezierEffect::Transfer(FieldTransfer& io) {
    TransferBase(io, 11);
    io(BezierID);
    io.PackedString(EffectPath);
    io(EffectInterval);
    return true;
}

} // namespace RUDavado
