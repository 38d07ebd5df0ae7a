/*
 * Reads and writes the fields common to the timed items. The load and save methods differ just in
 * the `KeyedTransfer` they make; `Transfer` then takes the fields in one order for both
 * directions. `TransferFields`, empty here, comes last and is the place for the fields of a
 * particular kind.
 */
#include "action/UEActionData.h"

#include "action/ActionFormat.h"
#include "action/items/ItemKinds.h"

namespace RUDavado {
namespace {

constexpr uint32_t kIgnoreAllVersion = 32;

} // namespace

Ref<UEActionData> UEActionData::CreateActionData(UEActionDataType type) {
    const ItemKind* kind = ItemKind::Find(type);
    return kind ? kind->newRecord() : nullptr;
}

bool UEActionData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    return Transfer(KeyedTransfer::Reading(file, version));
}

bool UEActionData::LoadText(const Ref<UEEditTextFile>& file, uint32_t version) {
    // Text is read as the highest version, so `version` has no effect here.
    return Transfer(KeyedTransfer::Reading(file, ActionFormat::kTextVersion));
}

bool UEActionData::Save(const Ref<UEBinaryFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEActionData::SaveText(const Ref<UEEditTextFile>& file) {
    return Transfer(KeyedTransfer::Writing(file));
}

bool UEActionData::Transfer(KeyedTransfer io) {
    if (!io)
        return false;
    ActionFormat::TransferDecimal(io, "TriggerTime", TriggerTime);
    // For a file of version 31 this is skipped, and the record keeps the value it had.
    if (io.Since(kIgnoreAllVersion))
        io.ByteBool("CanPlayIgnoreAll", CanPlayIgnoreAll);
    TransferFields(io);
    return true;
}

void UEActionData::TransferFields(KeyedTransfer& io) {}

void UEActionData::OnResetClass() {
    TriggerTime = 0;
    CanPlayIgnoreAll = false;
    mEntityActionData.Reset();
}

bool UEActionData::PreLoadData(LOAD_ASYNC loadType) {
    return true;
}

bool UEActionData::CloneData(const UEActionData& source) {
    // `mEntityActionData` is not copied and stays as it was.
    TriggerTime = source.TriggerTime;
    CanPlayIgnoreAll = source.CanPlayIgnoreAll;
    return true;
}

} // namespace RUDavado
