/*
 * Files collision records in one dictionary for each kind, keyed by id, and fills them from a
 * binary stream. Objects read from a stream are also listed in mReadFromFile, whether or not they
 * could be filed. UnLoad moves that list to the pool, from which the next LoadConvexData draws;
 * records added from elsewhere are just dropped.
 */
#include "collision/brush/TerrDataStore.h"

#include "collision/brush/UECollide.h"
#include "core/UELogMan.h"
#include "files/UEBinaryFile.h"

#include <fmt/format.h>

namespace RUDavado {

const TerrDataDict* TerrDataStore::GetTerrDataDict(TERRAINDATA_TYPE type) const {
    // A negative value would become a huge one here, so one comparison covers both ends of the
    // range.
    const auto kind = static_cast<size_t>(type);
    return kind < kKinds ? &mLstTerrData[kind] : nullptr;
}

Ref<UETerrData> TerrDataStore::GetTerrData(uint32_t key, TERRAINDATA_TYPE type) const {
    const TerrDataDict* records = GetTerrDataDict(type);
    return records ? records->ValueOr(key) : nullptr;
}

void TerrDataStore::AddTerrData(const Ref<UETerrData>& dat) {
    // Indexed by kind, so the names must keep the order of the enum.
    constexpr std::array<const char*, kKinds> kKindNames{"CONVEX_HULL", "COLLIDE_WALL", "DYN_CONVEX_DATA"};
    if (!dat || !GetTerrDataDict(dat->TDatType()))
        return;
    const auto kind = static_cast<size_t>(dat->TDatType());
    if (!mLstTerrData[kind].TryAdd(dat->ID, dat))
        UELogMan::LogMsg(fmt::format("terr data id conflict: {}{}", kKindNames[kind], dat->ID));
}

void TerrDataStore::RemoveTerrData(TERRAINDATA_TYPE type, uint32_t id) {
    // The local reference keeps the record alive while both containers let go of it. Once out of
    // mReadFromFile, it no longer reaches the pool.
    const Ref<UETerrData> record = GetTerrData(id, type);
    if (!record)
        return;
    record->UnLoad();
    mLstTerrData[static_cast<size_t>(type)].Remove(id);
    mReadFromFile.Remove(record);
}

bool TerrDataStore::LoadConvexData(const Ref<UEBinaryFile>& fs, TERRAINDATA_TYPE datType) {
    if (!fs || !fs->Reader)
        return false;
    try {
        const uint32_t version = fs->Reader->ReadUInt32();
        const int count = fs->Reader->ReadInt32();
        // `datType` decides only whether the header has this third field. Each record is filed
        // under its own TDatType.
        const int form = datType == TERRAINDATA_TYPE::CONVEX_HULL ? fs->Reader->ReadInt32() : 0;
        for (int i = 0; i < count; ++i) {
            const Ref<UECollide> collide = GetCachedUECollide();
            // Listed before Load, so that an object whose reading throws is still unloaded and
            // reused later.
            mReadFromFile.Add(collide);
            collide->DataFlag = static_cast<COLLIDE_DATA_FLAG>(form);
            const bool sound = collide->Load(fs, version);
            AddTerrData(collide);
            // Records have no lengths, so the next one cannot be found after a damaged one.
            if (!sound)
                return false;
        }
        return true;
    } catch (const std::exception& error) {
        UELogMan::LogException(error);
        return false;
    }
}

Ref<UECollide> TerrDataStore::GetCachedUECollide() {
    if (mCachedLstTerrData.empty())
        return New<UECollide>();
    const Ref<UECollide> collide = mCachedLstTerrData.TakeLast();
    *collide->Info = UECollideInfo();
    return collide;
}

void TerrDataStore::Update() {
    for (const TerrDataDict& records : mLstTerrData) {
        for (const Ref<UETerrData>& record : records.Values())
            record->Update();
    }
}

void TerrDataStore::UnLoad() {
    for (TerrDataDict& records : mLstTerrData) {
        for (const Ref<UETerrData>& record : records.Values())
            record->UnLoad();
        records.Clear();
    }
    // Some were never filed, for a taken id or a cut in the file.
    for (const Ref<UECollide>& collide : mReadFromFile)
        collide->UnLoad();
    // Objects that were also filed have been unloaded twice by now, so their UnLoad must bear a
    // repeat.
    mCachedLstTerrData.AddRange(std::exchange(mReadFromFile, {}));
}

void TerrDataStore::EmptyPool() {
    mCachedLstTerrData.Clear();
}

} // namespace RUDavado
