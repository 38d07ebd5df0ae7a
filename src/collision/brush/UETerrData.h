#pragma once

#include "core/Prelude.h"

namespace RUDavado {

class UEBinaryFile;

enum class TERRAINDATA_TYPE : int32_t {
    /// The static collision of the map and of scene colliders.
    CONVEX_HULL = 0,
    COLLIDE_WALL = 1,
    /// The collision shells of models.
    DYN_CONVEX_DATA = 2,
    TDT_NUMBER = 3,
};

/// Base of the collision records that a scene keeps by kind and id. Main thread only.
class UE_SCRIPT UETerrData : public Object {
public:
    explicit UETerrData(TERRAINDATA_TYPE type) : mType(type) {}

    /// The key among the records of its kind.
    uint32_t ID = 0;
    UE_PROPERTY TERRAINDATA_TYPE TDatType() const { return mType; }

    /// Empty for every kind but `CONVEX_HULL`.
    static Ref<UETerrData> CreateTerrData(TERRAINDATA_TYPE type);

    /// Ticked only in the scene's debug mode.
    virtual void Update();
    virtual void UnLoad();
    /// False without a reader. Throws when the record is cut short.
    virtual bool Load(const Ref<UEBinaryFile>& file, uint32_t version);
    /// False without a writer.
    virtual bool Save(const Ref<UEBinaryFile>& file);

private:
    TERRAINDATA_TYPE mType;
};

} // namespace RUDavado
