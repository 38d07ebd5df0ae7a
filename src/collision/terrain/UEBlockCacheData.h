#pragma once

#include "collision/geometry/AABB.h"
#include "collision/terrain/UETwoDDDA.h"
#include "host/math/Rect.h"
#include "host/math/Vector4.h"

namespace Host {
class MeshRenderer;
} // namespace Host

namespace RUDavado {

class UETerrain;

/// One square of the terrain, with its own copy of the heights and a box that lets rays pass it by. Its vertices run
/// row by row from the top-left corner. In an editor a mesh with the same vertex order may back it.
/// The terrain owns it. Main thread only.
class UEBlockCacheData : public Object {
public:
    UEBlockCacheData(int index, const Weak<UETerrain>& parent);

    int Index() const { return mIndex; }
    float GridSize() const { return mGridSize; }
    /// Cells along one edge.
    int BlockGrid() const { return mBlockGrid; }
    const Rect& BlockRect() const { return mBlockRect; }
    /// Empty while unloaded.
    const List<float>& HeightData() const { return mHeightData; }

    /// Makes all heights 0.
    void Init(float gridsize, int blockgrid, const Rect& blockrect);
    void SetHeight(int vertindex, const Vector3& pos);
    void UnLoad();

    bool IsVertIndexValid(int vertindex) const;
    bool IsInBlock(float x, float z) const;
    /// -1 off the grid lines of whole coordinates. Check any other answer with `IsVertIndexValid`.
    int GetVertIndexInBlock(float vx, float vz) const;
    // These leave the position alone when they answer false.
    bool GetVertPos(const Vector2& pos, Out<int> vertindex, Out<Vector3> vpos) const;
    bool GetPosByIndex(int index, Out<Vector3> pos) const;
    bool GetVertPosByIndex(int vertindex, Out<Vector3> vpos) const;

    // The terrain's current ray against this block. A hit goes into that record.
    bool RayTraceInGridArea(const Rect& rcGridArea);
    bool InitGrid2DDA(InOut<Rect> rcGrid);
    bool RayTraceInGrid(int nx, int nz);

    // Editing. What needs the mesh does nothing, or answers false, without one.

    /// Takes the heights, raised by `offset`, and the box from the renderer's mesh.
    void SetMeshFilter(const Handle<MeshRenderer>& mf, float offset);
    const Handle<MeshRenderer>& GetMeshFilter() const { return mMeshFilter; }
    /// Copies the shape of a block that has a mesh, raised by `offset`.
    void Clone(const UEBlockCacheData& data, float offset);
    /// Also writes the terrain's height map. The mesh follows at `UpdateMesh`.
    void SetVertPos(int vertindex, const Vector3& pos);
    void UpdateMesh();
    bool GetVertNorByPos(float x, float z, Out<int> vertindex, Out<Vector3> nor) const;
    /// Maps the whole terrain once onto the texture.
    void RecalocUV();
    void ReCalocLightMapUV(int lmpindex, const Vector4& lmpoffset);
    void SetMeshFilterNoNavMesh(bool nonavmesh, const std::string& nonavstr);
    /// The top and bottom rows in turn, then the rest of the left and right columns in turn.
    List<int> GetBorderVertIndexList() const;

private:
    int VerticesPerRow() const { return mBlockGrid + 1; }
    bool HasMesh() const;

    Handle<MeshRenderer> mMeshFilter;
    /// The mesh's vertices while they are edited.
    List<Vector3> mPos;
    List<float> mHeightData;
    AABB mAABB;
    UETwoDDDA _Grid2DDA;
    float mGridSize = 0;
    int mBlockGrid = 0;
    Rect mBlockRect;
    int mIndex;
    Weak<UETerrain> mParent;
};

} // namespace RUDavado
