#pragma once

#include "collision/brush/UETerrData.h"

#include <array>

namespace RUDavado {

class UECollide;

using TerrDataDict = OrderedMap<uint32_t, Ref<UETerrData>>;

/// The collision records of a map by kind and id, and the reader of the map's collision file. The scene owns it and
/// shares it with its collision manager, which sees a change at its next `ResetCollisionMap`. Main thread only.
class TerrDataStore : public Object {
public:
    /// Null for a value that is no kind.
    const TerrDataDict* GetTerrDataDict(TERRAINDATA_TYPE type) const;
    Ref<UETerrData> GetTerrData(uint32_t key, TERRAINDATA_TYPE type) const;
    /// An id that is taken is logged, and the first record stays.
    void AddTerrData(const Ref<UETerrData>& dat);
    /// Also unloads the record.
    void RemoveTerrData(TERRAINDATA_TYPE type, uint32_t id);

    /// Reads "data&convexdata.bytes". False when it is damaged or cut short; the objects before the fault stay.
    bool LoadConvexData(const Ref<UEBinaryFile>& fs, TERRAINDATA_TYPE datType = TERRAINDATA_TYPE::CONVEX_HULL);
    /// Ticks the debug drawing of every record.
    void Update();
    /// Unloads and drops every record. Those that came from a file are kept for the next one.
    void UnLoad();
    /// Drops the objects kept for the next file.
    void EmptyPool();

private:
    static constexpr size_t kKinds = static_cast<size_t>(TERRAINDATA_TYPE::TDT_NUMBER);

    /// A plain collision object that remembers nothing of its last use.
    Ref<UECollide> GetCachedUECollide();

    std::array<TerrDataDict, kKinds> mLstTerrData;
    List<Ref<UECollide>> mReadFromFile;
    List<Ref<UECollide>> mCachedLstTerrData;
};

} // namespace RUDavado
