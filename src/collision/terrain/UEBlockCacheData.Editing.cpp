/*
 * Lets an editor take a terrain block's vertices from a mesh or another block, change them and put
 * them back. mPos is the working copy: SetVertPos changes it together with the heights and the
 * parent's height map, but the drawn mesh follows only after UpdateMesh.
 */
#include "collision/terrain/UEBlockCacheData.h"
#include "collision/terrain/UETerrain.h"
#include "host/object/Scene.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"

namespace RUDavado {
namespace {

constexpr int kTextureUvs = 0;
constexpr int kLightMapUvs = 1;

} // namespace

bool UEBlockCacheData::HasMesh() const {
    return mMeshFilter && mMeshFilter->mesh;
}

// The offset goes into the heights alone: a vertex at y 3 with offset 2 keeps its position and
// gets height 5.
void UEBlockCacheData::SetMeshFilter(const Handle<MeshRenderer>& mf, float offset) {
    if (!mf || !mf->mesh)
        return;
    mMeshFilter = mf;
    mPos = mf->mesh->Positions();
    mHeightData.Clear();
    for (const Vector3& pos : mPos)
        mHeightData.Add(pos.y + offset);
    const Bounds bounds = mf->mesh->LocalBounds();
    mAABB = AABB(bounds.Min(), bounds.Max());
}

// Here the offset moves positions, box and heights alike. The mesh filter and parent are not taken
// over.
void UEBlockCacheData::Clone(const UEBlockCacheData& data, float offset) {
    mAABB.Clear();
    mPos = data.mPos;
    for (Vector3& pos : mPos) {
        pos.y += offset;
        mAABB.AddVertex(pos);
    }
    mHeightData = data.mHeightData;
    for (float& height : mHeightData)
        height += offset;
    mGridSize = data.mGridSize;
    mBlockGrid = data.mBlockGrid;
    mBlockRect = data.mBlockRect;
}

void UEBlockCacheData::SetVertPos(int vertindex, const Vector3& pos) {
    if (!IsVertIndexValid(vertindex))
        return;
    SetHeight(vertindex, pos);
    // Heights and positions are separate lists, so a valid vertex may have no position here.
    if (mPos.HasIndex(vertindex))
        mPos[vertindex] = pos;
    mParent->CollideHMap()->SetPosHeight(pos);
}

void UEBlockCacheData::UpdateMesh() {
    if (HasMesh())
        mMeshFilter->mesh->Positions(mPos);
}

bool UEBlockCacheData::GetVertNorByPos(float x, float z, Out<int> vertindex, Out<Vector3> nor) const {
    vertindex = GetVertIndexInBlock(x, z);
    if (!IsVertIndexValid(vertindex) || !HasMesh() || !mMeshFilter->mesh->Normals().HasIndex(vertindex))
        return false;
    nor = mMeshFilter->mesh->Normals()[vertindex];
    return true;
}

void UEBlockCacheData::RecalocUV() {
    if (!HasMesh())
        return;
    const Rect terrain = mParent->TerrainRect();
    List<Vector2> uvs = mMeshFilter->mesh->GetUvs(kTextureUvs);
    for (int i = 0; i < std::min(uvs.Count(), VerticesPerRow() * VerticesPerRow()); ++i) {
        // On a terrain 64 wide that starts at x -32, a vertex at x 0 gets 0.5. The rectangle's y
        // is the terrain's z.
        if (Vector3 pos; GetVertPosByIndex(i, pos))
            uvs[i] = {std::abs(pos.x - terrain.x) / terrain.width, std::abs(pos.z - terrain.y) / terrain.height};
    }
    mMeshFilter->mesh->SetUvs(kTextureUvs, uvs);
}

// Copies the texture coordinates, so RecalocUV has to run first if they are to be up to date.
void UEBlockCacheData::ReCalocLightMapUV(int lmpindex, const Vector4& lmpoffset) {
    if (!HasMesh())
        return;
    mMeshFilter->mesh->SetUvs(kLightMapUvs, mMeshFilter->mesh->GetUvs(kTextureUvs));
    mMeshFilter->lightMapIndex = lmpindex;
    mMeshFilter->lightMapScaleOffset = lmpoffset;
}

// The tag is set in either case; only the active state depends on nonavmesh.
void UEBlockCacheData::SetMeshFilterNoNavMesh(bool nonavmesh, const std::string& nonavstr) {
    if (!mMeshFilter)
        return;
    const Handle<SceneObject> object = mMeshFilter->GetSceneObject();
    object->Tag(nonavstr);
    object->SetActive(!nonavmesh);
}

// The first loop takes the whole first and last rows, the second just the ends of the rows
// between, so no corner comes twice. With mBlockGrid 2 and 3 vertices a row this gives 0, 6, 1, 7,
// 2, 8, 3, 5. A grid of 0 gives only vertex 0.
List<int> UEBlockCacheData::GetBorderVertIndexList() const {
    List<int> border;
    for (int column = 0; column <= mBlockGrid; ++column) {
        border.Add(column);
        if (mBlockGrid > 0)
            border.Add(mBlockGrid * VerticesPerRow() + column);
    }
    for (int row = 1; row < mBlockGrid; ++row) {
        border.Add(row * VerticesPerRow());
        border.Add(row * VerticesPerRow() + mBlockGrid);
    }
    return border;
}

} // namespace RUDavado
