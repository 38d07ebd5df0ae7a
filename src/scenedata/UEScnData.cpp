/*
 * Provides what the map's data records share: making a record from its type, moving it to and from
 * files, and pooling the parts it is built of. Load and Save open a FieldTransfer in one direction
 * and pass it to the virtual Transfer, so one method per kind serves both. Parts enter the static
 * pools through ReleaseParts, which resets them, and leave through the GetCached methods. The
 * pools are common to all records and last until Destroy.
 */
#include "scenedata/UEScnData.h"

#include "files/FieldTransfer.h"
#include "files/UEBinaryFile.h"
#include "files/UETextFile.h"
#include "scenedata/areas/UEScnDataArea.h"
#include "scenedata/bezier/UEScnDataBezier.h"
#include "scenedata/bezier/UEScnDataBezierEffect.h"
#include "scenedata/records/UEScnCtrl.h"
#include "scenedata/records/UEScnDataCreature.h"
#include "scenedata/records/UEScnDataDynamicObj.h"
#include "scenedata/records/UEScnDataMine.h"
#include "scenedata/records/UEScnDataNpc.h"
#include "scenedata/records/UEScnDataRegion.h"

namespace RUDavado {
namespace {

// Takes the part that has waited longest, and makes a new one when the pool is empty or the entry
// taken is null. A pooled part is handed out as it is, so it must have been reset before it went
// in.
template <class Part>
Ref<Part> TakeFirstOrNew(List<Ref<Part>>& pool) {
    const Ref<Part> part = pool.empty() ? nullptr : pool.TakeAt(0);
    return part ? part : New<Part>();
}

// Regions take their client version, 19, rather than the 13 of REGION_DATA_VERSION, because
// SaveContainer writes the client forms. Types without a case of their own share version 5.
uint32_t NewestClientVersion(ScnDataType type) {
    switch (type) {
    case ScnDataType::SDT_BEZIER: return UEScnDataVersion::BEZIER_DATA_VERSION;
    case ScnDataType::SDT_REGION: return UEScnDataVersion::CLIENT_REGION_DATA_VERSION;
    case ScnDataType::SDT_DYNOBJ: return UEScnDataVersion::DYNAMIC_DATA_VERSION;
    case ScnDataType::SDT_AREA: return UEScnDataVersion::AREA_DATA_VERSION;
    case ScnDataType::SDT_CREATURE: return UEScnDataVersion::CREATURE_DATA_VERSION;
    case ScnDataType::SDT_BEZIEREFFECT: return UEScnDataVersion::BEZIEREFFECT_DATA_VERSION;
    default: return UEScnDataVersion::MULTI_DATA_VERSION;
    }
}

} // namespace

Ref<UEScnData> UEScnData::CreateScnDataByType(ScnDataType type) {
    switch (type) {
    case ScnDataType::SDT_CONTROL: return New<UEScnCtrl>();
    case ScnDataType::SDT_BEZIER: return New<UEScnDataBezier>();
    case ScnDataType::SDT_REGION: return New<UEScnDataRegion>();
    case ScnDataType::SDT_MONSTER: return New<UEScnDataMonster>();
    case ScnDataType::SDT_SERVNPC: return New<UEScnDataNpc>();
    case ScnDataType::SDT_MINE: return New<UEScnDataMine>();
    case ScnDataType::SDT_DYNOBJ: return New<UEScnDataDynamicObj>();
    case ScnDataType::SDT_AREA: return New<UEScnDataArea>();
    case ScnDataType::SDT_CREATURE: return New<UEScnDataCreature>();
    case ScnDataType::SDT_BEZIEREFFECT: return New<UEScnDataBezierEffect>();
    default: return nullptr;
    }
}

Ref<UEScnNpcAIGen> UEScnData::GetCachedAIGen() {
    return TakeFirstOrNew(CachedLstAIGen);
}

Ref<UEBezierPoint> UEScnData::GetCachedBezierPoint() {
    return TakeFirstOrNew(CachedLstPoint);
}

Ref<UEBezierSeg> UEScnData::GetCachedBezierSeg() {
    return TakeFirstOrNew(CachedLstSeg);
}

Ref<UEBezierSample> UEScnData::GetCachedBezierSample() {
    return TakeFirstOrNew(CachedLstPathMoveSamples);
}

// Drops only the pools' own references; parts that records still hold are not touched.
void UEScnData::Destroy() {
    CachedLstAIGen.Clear();
    CachedLstPoint.Clear();
    CachedLstSeg.Clear();
    CachedLstPathMoveSamples.Clear();
}

bool UEScnData::SaveContainer(const Ref<UEBinaryFile>& file, ScnDataType type, const List<Ref<UEScnData>>& records) {
    if (!FieldTransfer::Writing(file))
        return false;
    file->Writer->WriteUInt32(NewestClientVersion(type));
    file->Writer->WriteInt32(records.Count());
    // Stops at the first record that has another type or cannot be saved. The version and the full
    // count are already written by then, so after a false result the file promises more records
    // than it holds.
    return std::ranges::all_of(
        records, [&](const auto& record) { return record->DatType() == type && record->SaveClient(file); });
}

bool UEScnData::IsDataSet(uint32_t set) const {
    return DatSet.Contains(set);
}

void UEScnData::Update(float dt) {}

void UEScnData::UnLoad() {}

// The type stays as the constructor set it, so a reset record can be reused only for its own kind.
void UEScnData::Reset() {
    ID = 0;
    Name.clear();
    DatSet.Clear();
}

void UEScnData::CloneData(const Ref<UEScnData>& other) {
    Name = other->Name;
    DatSet = other->DatSet;
}

bool UEScnData::Load(const Ref<UEBinaryFile>& file, uint32_t version) {
    FieldTransfer io = FieldTransfer::Reading(file, version);
    // If the file cannot be read, Transfer does not run and the record keeps its values.
    return io && Transfer(io);
}

bool UEScnData::Save(const Ref<UEBinaryFile>& file) {
    FieldTransfer io = FieldTransfer::Writing(file);
    return io && Transfer(io);
}

bool UEScnData::LoadClient(const Ref<UEBinaryFile>& file, uint32_t version) {
    // Load is virtual, so a kind that overrides it changes its client form as well, unless it
    // overrides this method too.
    return Load(file, version);
}

bool UEScnData::SaveClient(const Ref<UEBinaryFile>& file) {
    return Save(file);
}

void UEScnData::ExportToTxt(const Ref<UETextFile>& file) {
    std::string sets;
    // A comma follows each number, the last one included: sets 1 and 3 give "1,3,".
    for (const uint32_t set : DatSet)
        sets += std::to_string(set) + ",";
    file->WriteLine(KEY_ID + ":" + std::to_string(ID));
    file->WriteLine(KEY_NAME + ":" + Name);
    file->WriteLine(KEY_DATSET + ":" + sets);
}

bool UEScnData::Transfer(FieldTransfer& io) {
    uint32_t dropped = 0;
    if (io.IsReading())
        io(ID, Name, dropped);
    else
        io(ID, Name, DatSet);
    return true;
}

void UEScnData::TransferBase(FieldTransfer& io, uint32_t listSince) {
    io(ID, Name);
    if (io.Since(listSince)) {
        io(DatSet);
        return;
    }
    uint32_t mask = 0;
    io(mask);
    // The record may be a reused one, so the old sets go first. Bit n then stands for set n: a
    // mask of 5 gives sets 0 and 2.
    DatSet.Clear();
    for (int bit = 0; bit < MAX_LAST_DATASET_COUNT; ++bit) {
        if (mask >> bit & 1)
            DatSet.Add(bit);
    }
}

} // namespace RUDavado
