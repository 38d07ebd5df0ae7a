/*
 * Resets, copies and transfers hit records, whose two enums are held as values but pass through
 * files and string accessors by member name. The fields have one fixed order, and later additions
 * are read only from the version that brought them. The hash of the action name is worked out anew
 * on each transfer.
 */
#include "attack/data/UEAttackHitData.h"

#include "client/RUDavadoUtil.h"
#include "files/FieldTransfer.h"
#include "host/reflect/EnumNames.h"

namespace RUDavado {
namespace {

template <class Enum>
void TransferByName(FieldTransfer& io, Enum& value) {
    // Serves both directions: a writer sends the current name and parses the same one back, while
    // a reader has it replaced by the file's, and an unknown name throws.
    std::string name = EnumName(value);
    io(name);
    value = ParseEnum<Enum>(name);
}

} // namespace

std::string UEAttackHitData::TargetUseType() const {
    return EnumName(mTargetUseType);
}

void UEAttackHitData::TargetUseType(const std::string& name) {
    mTargetUseType = ParseEnum<UEAttackFlyUseType>(name);
}

std::string UEAttackHitData::HitElementType() const {
    return EnumName(mHitElementType);
}

void UEAttackHitData::HitElementType(const std::string& name) {
    mHitElementType = ParseEnum<HIT_ELEMENT_TYPE>(name);
}

void UEAttackHitData::OnResetClass() {
    UEAttackActionComponentData::OnResetClass();
    HitFields::operator=({});
}

bool UEAttackHitData::CloneData(const Ref<UEAttackActionComponentData>& data) {
    if (!UEAttackActionComponentData::CloneData(data))
        return false;
    HitFields::operator=(*As<UEAttackHitData>(data));
    return true;
}

List<std::string> UEAttackHitData::GetEffectPathName() const {
    return {EffectName};
}

void UEAttackHitData::TransferFields(FieldTransfer& io) {
    io(EffectName, TargetBindPoint);
    TransferByName(io, mTargetUseType);
    io(FlyDelayTime, MaxHitTime, ActionName);
    io.ByteBool(IsHitShader);
    io(HitShaderTime, ActionRange, ActionStrength);
    io.ByteBool(MineAttacker);
    if (io.Since(2))
        io.ByteBool(IsFollowBindPoint);
    if (io.Since(4))
        io.ByteBool(IsResetAction);
    if (io.Since(5))
        TransferByName(io, mHitElementType);

    // Computed first so that a writer has a current hash to store and files before 10 still get
    // one. From 10 on, reading replaces it with the stored number; version 9 has a number here
    // too, read only to keep the position right.
    mActionNameHashCode = RUDavadoUtil::GetStringHashCode(ActionName);
    if (io.Since(10)) {
        io(mActionNameHashCode);
    } else if (io.Since(9)) {
        uint32_t unused = 0;
        io(unused);
    }
}

} // namespace RUDavado
