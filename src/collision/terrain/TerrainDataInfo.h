#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace RUDavado {

class TerrainDataInfo;

/// One piece of a level's drawn terrain.
struct ChunkInfo {
    UE_SAVED int mIndex = -1;
    /// Its x and z.
    UE_SAVED Vector2 mOffset;
    UE_SAVED Vector2 MaxChunk;
    UE_SAVED std::string ChunkName;
    UE_SAVED Handle<TerrainDataInfo> mParent;
};

/// Sits in a level on the object whose children are the terrain's chunks, and gives them their light map when it
/// starts. The rest serves map editors. Main thread only.
class TerrainDataInfo : public Behaviour {
public:
    UE_SAVED int mChunkXCount = 0;
    UE_SAVED int mChunkZCount = 0;
    /// The size of a chunk along x and z.
    UE_SAVED Vector2 MaxChunk{16, 16};
    UE_SAVED Vector2 SizePerVert;
    UE_SAVED List<ChunkInfo> mChunkList;
    UE_SAVED int LightMapIndex = 0;

    /// Puts the object at the origin, unrotated.
    void UpdatePos();
    /// Puts it out of sight, 1000 metres below that.
    void UpdateDownPos();
    void Clear();
    void AddChunk(int index, const Vector3& pos, const std::string& name);

    float GetTerrainXSize() const;
    float GetTerrainZSize() const;
    /// The x of the point `v` metres from the left edge of a terrain centred on the origin.
    float GetXPosInOffset(float v) const;
    /// The z of the lower edge of the chunk that starts `v` metres from its top edge.
    float GetZPosInOffset(float v) const;

protected:
    void Start() override;

private:
    void Place(const Vector3& position);
};

} // namespace RUDavado
