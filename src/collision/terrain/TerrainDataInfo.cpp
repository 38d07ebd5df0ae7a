/*
 * Hands the level's light map to the terrain chunks, moves the terrain object, and turns distances
 * along the terrain into positions around the origin.
 */
#include "collision/terrain/TerrainDataInfo.h"

#include "host/object/Scene.h"
#include "host/render/Environment.h"
#include "host/render/MeshRenderer.h"

namespace RUDavado {

void TerrainDataInfo::Start() {
    // Without light maps in the scene, the chunks' renderers keep their own settings.
    if (Environment::current.lightMaps.empty())
        return;
    for (const Handle<Transform>& chunk : GetTransform()->Children()) {
        if (const Handle<MeshRenderer> renderer = chunk->GetComponent<MeshRenderer>()) {
            renderer->lightMapIndex = LightMapIndex;
            renderer->lightMapScaleOffset = {1, 1, 0, 0};
        }
    }
}

void TerrainDataInfo::UpdatePos() {
    Place({});
}

void TerrainDataInfo::UpdateDownPos() {
    Place({0, -1000, 0});
}

void TerrainDataInfo::Place(const Vector3& position) {
    GetTransform()->Position(position);
    GetTransform()->Rotation(Quaternion::Identity());
}

void TerrainDataInfo::Clear() {
    mChunkList.Clear();
}

// The chunk records MaxChunk as it is now; a later change does not reach it.
void TerrainDataInfo::AddChunk(int index, const Vector3& pos, const std::string& name) {
    mChunkList.Add({.mIndex = index, .mOffset = pos.XZ(), .MaxChunk = MaxChunk, .ChunkName = name, .mParent = this});
}

float TerrainDataInfo::GetTerrainXSize() const {
    return mChunkXCount * MaxChunk.x;
}

float TerrainDataInfo::GetTerrainZSize() const {
    return mChunkZCount * MaxChunk.y;
}

// With 4 chunks of 16 the terrain is 64 wide, so 16 gives -16.
float TerrainDataInfo::GetXPosInOffset(float v) const {
    return GetTerrainXSize() == 0 ? 0 : v - GetTerrainXSize() / 2;
}

// With the same sizes, 0 gives 16 and 48 gives -32.
float TerrainDataInfo::GetZPosInOffset(float v) const {
    return GetTerrainZSize() == 0 ? 0 : GetTerrainZSize() / 2 - v - MaxChunk.y;
}

} // namespace RUDavado
