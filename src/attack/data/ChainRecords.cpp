/*
 * Holds the settings of iron and lightning chains and carries changes to the chain that is playing
 * them. Setters, cloning and transfer put lengths through the same check, and a change reaches the
 * playing chain through Implement if that is of the matching class. Resets write these fields
 * directly, past both the check and the refresh. Reset and clone run the base's part first and
 * then the subclass's own fields.
 */
#include "attack/data/ChainRecords.h"

#include "attack/play/ChainComponents.h"
#include "files/FieldTransfer.h"

namespace RUDavado {

void ChainRecord::OnConstructed() {
    // A virtual call, so on a complete object it runs the subclass's reset, which for an iron
    // chain puts 0.4 over the 0 that `_MoveTime` is declared with.
    OnResetClass();
}

void ChainRecord::OnResetClass() {
    UEAttackActionComponentData::OnResetClass();
    LightEffectName.clear();
    TargetType = "EmitterToTarget";
    EmitterBindPoint = TargetBindPoint = "default";
    MaxHitTime = 0;
    _IronStartWidth = _IronEndWidth = kDefaultWidth;
    _IronSetpLength = 1;
}

bool ChainRecord::CloneData(const Ref<UEAttackActionComponentData>& data) {
    if (!UEAttackActionComponentData::CloneData(data))
        return false;
    const ChainRecord& other = *As<ChainRecord>(data);
    LightEffectName = other.LightEffectName;
    TargetType = other.TargetType;
    EmitterBindPoint = other.EmitterBindPoint;
    TargetBindPoint = other.TargetBindPoint;
    MaxHitTime = other.MaxHitTime;
    // Going through the setters refreshes a playing chain. A length of 0 or less in the other
    // record leaves this one's own in place.
    IronStartWidth(other._IronStartWidth);
    IronEndWidth(other._IronEndWidth);
    SetLength(_IronSetpLength, other._IronSetpLength);
    return true;
}

void ChainRecord::SetLength(float& field, float value) {
    // NaN fails this test too and is ignored.
    if (value > 0) {
        field = value;
        OnLookChanged();
    }
}

void ChainRecord::TransferLength(FieldTransfer& io, float& field) {
    // The copy lets `SetLength` judge the value that comes in: a 0 leaves the field as it was.
    float value = field;
    io(value);
    SetLength(field, value);
}

void UEAttackIronChainData::MoveTime(float seconds) {
    // Takes any value, 0 included, unlike the lengths.
    _MoveTime = seconds;
    UpdateIronChain();
}

void UEAttackIronChainData::UpdateIronChain() {
    if (const Ref<UEAttackIronChainImplement> chain = As<UEAttackIronChainImplement>(Implement))
        chain->UpdateIronChain();
}

void UEAttackIronChainData::OnResetClass() {
    ChainRecord::OnResetClass();
    EffectName.clear();
    _MoveTime = 0.4f;
}

bool UEAttackIronChainData::CloneData(const Ref<UEAttackActionComponentData>& data) {
    if (!ChainRecord::CloneData(data))
        return false;
    const Ref<UEAttackIronChainData> other = As<UEAttackIronChainData>(data);
    EffectName = other->EffectName;
    MoveTime(other->_MoveTime);
    return true;
}

List<std::string> UEAttackIronChainData::GetEffectPathName() const {
    return {EffectName, LightEffectName};
}

void UEAttackIronChainData::TransferFields(FieldTransfer& io) {
    // The calls pass no names, so their order is what matches values to fields.
    io(EffectName, LightEffectName);
    TransferLength(io, _IronStartWidth);
    TransferLength(io, _IronEndWidth);
    if (io.Since(3)) {
        TransferLength(io, _IronSetpLength);
    } else {
        int32_t wholeLength = 0;
        io(wholeLength);
        // Older data holds a whole number: 2 becomes 2.0, while 0 is ignored by the setter and
        // leaves the current length.
        IronSetpLength(static_cast<float>(wholeLength));
    }
    if (io.Since(12))
        io(TargetType);
    io(EmitterBindPoint, TargetBindPoint, MaxHitTime, _MoveTime);
}

void UEAttackLightningChainData::SegmentTime(float seconds) {
    _SegmentTime = seconds;
    UpdateLightningChain();
}

void UEAttackLightningChainData::UpdateLightningChain() {
    if (const Ref<UEAttackLightningChainImplement> chain = As<UEAttackLightningChainImplement>(Implement))
        chain->UpdateLightningChainImp();
}

void UEAttackLightningChainData::OnResetClass() {
    ChainRecord::OnResetClass();
    EmitterAttachHangerName.clear();
    // Has to follow the base's reset, which sets 0 and so would leave the bolt without a time
    // limit.
    MaxHitTime = 0.5f;
    _Displacement = 6;
    _SegmentTime = 0.05f;
}

bool UEAttackLightningChainData::CloneData(const Ref<UEAttackActionComponentData>& data) {
    if (!ChainRecord::CloneData(data))
        return false;
    const Ref<UEAttackLightningChainData> other = As<UEAttackLightningChainData>(data);
    EmitterAttachHangerName = other->EmitterAttachHangerName;
    IronDisplacement(other->_Displacement);
    SegmentTime(other->_SegmentTime);
    return true;
}

List<std::string> UEAttackLightningChainData::GetEffectPathName() const {
    return {LightEffectName};
}

void UEAttackLightningChainData::TransferFields(FieldTransfer& io) {
    io(LightEffectName);
    // Pointers let the loop change the fields themselves. Their order here is the order of
    // transfer.
    for (float* length : {&_IronStartWidth, &_IronEndWidth, &_IronSetpLength, &_Displacement})
        TransferLength(io, *length);
    io(EmitterBindPoint);
    if (io.Since(6))
        io(EmitterAttachHangerName);
    // Data from before 12 has no target type, so the field keeps what it held, which is
    // "EmitterToTarget" after a reset.
    if (io.Since(12))
        io(TargetType);
    io(TargetBindPoint, MaxHitTime, _SegmentTime);
}

} // namespace RUDavado
