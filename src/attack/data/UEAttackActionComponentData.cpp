/*
 * Creates attack records by kind and runs the steps they share: reset, copy and file transfer.
 * Save and Load differ only in the direction of the FieldTransfer they build; both go through
 * Transfer, which handles the sound and then hands over to the subclass's TransferFields. The
 * kinds are listed twice, from kind to class in the factory and from class to kind in the tag
 * table, so a new record class needs an entry in both.
 */
#include "attack/data/UEAttackActionComponentData.h"

#include "attack/data/ChainRecords.h"
#include "attack/data/FlightRecords.h"
#include "attack/data/UEAttackHitData.h"
#include "audio/sound/UESoundParam.h"
#include "files/FieldTransfer.h"

namespace RUDavado {

Ref<UEAttackActionComponentData> UEAttackActionComponentData::CreateAttackActionData(UEAttackActionType type) {
    switch (type) {
    case UEAttackActionType::FlyEffect: return New<UEAttackFlyData>();
    case UEAttackActionType::HitEffect: return New<UEAttackHitData>();
    case UEAttackActionType::FlyBackEffect: return New<UEAttackFlyBackData>();
    case UEAttackActionType::LightningChainEffect: return New<UEAttackLightningChainData>();
    case UEAttackActionType::IronChainEffect: return New<UEAttackIronChainData>();
    default: return nullptr;
    }
}

UEAttackActionComponentData::UEAttackActionComponentData(UEAttackActionType type)
    : Sound(New<UESoundParam>()), mAttackType(type) {}

void UEAttackActionComponentData::OnResetClass() {
    Implement.Reset();
    if (Sound)
        Sound->OnResetClass();
}

void UEAttackActionComponentData::Release() {
    OnResetClass();
    // CloneData, Save and Load use the sound without testing it, so a record must not go through
    // them after this.
    Sound.Reset();
}

bool UEAttackActionComponentData::CloneData(const Ref<UEAttackActionComponentData>& data) {
    if (!data)
        return false;
    Sound->CloneData(data->Sound);
    // Subclasses cast the other record to their own class once this answers true, so the kinds
    // have to match exactly.
    return data->mAttackType == mAttackType;
}

bool UEAttackActionComponentData::Save(const Ref<UEBinaryFile>& fs) {
    return Transfer(FieldTransfer::Writing(fs));
}

bool UEAttackActionComponentData::Load(const Ref<UEBinaryFile>& fs, uint32_t version) {
    return Transfer(FieldTransfer::Reading(fs, version));
}

bool UEAttackActionComponentData::Transfer(FieldTransfer io) {
    if (!io || !Sound->Transfer(io))
        return false;
    TransferFields(io);
    return true;
}

List<std::string> UEAttackActionComponentData::GetEffectPathName() const {
    return {};
}

UEAttackActionType UEAttackActionTypeNameAttribute::GetTypeFlag(const Ref<Object>& object) {
    const Object* instance = object.Get();
    return instance ? GetTypeFlagByType(typeid(*instance)) : UEAttackActionType::None;
}

UEAttackActionType UEAttackActionTypeNameAttribute::GetTypeFlagByType(const std::type_info& classType) {
    const std::pair<const std::type_info&, UEAttackActionType> tags[] = {
        {typeid(UEAttackFlyData), UEAttackActionType::FlyEffect},
        {typeid(UEAttackHitData), UEAttackActionType::HitEffect},
        {typeid(UEAttackFlyBackData), UEAttackActionType::FlyBackEffect},
        {typeid(UEAttackLightningChainData), UEAttackActionType::LightningChainEffect},
        {typeid(UEAttackIronChainData), UEAttackActionType::IronChainEffect},
    };
    for (const auto& [tagged, type] : tags) {
        // Only the exact class counts: FlightRecord, the base of both fly classes, gets None, and
        // so would a class derived from UEAttackFlyData.
        if (tagged == classType)
            return type;
    }
    return UEAttackActionType::None;
}

} // namespace RUDavado
