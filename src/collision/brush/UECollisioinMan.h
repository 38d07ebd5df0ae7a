#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

class BrushTraceInfo;
class TerrDataStore;
class UECollisionTree;
class UEDebugRender;
class UERayTrace;

/// Answers the brush queries of a map from a tree over the brushes of the scene's collision objects. The scene owns
/// it. Main thread only.
class UECollisioinMan : public Object {
public:
    explicit UECollisioinMan(const Ref<TerrDataStore>& store);

    /// Tells colliders that join later to show their debug meshes too.
    bool DebugRender = false;

    /// Rebuilds the tree from the objects that are not dynamic. Call it whenever one has joined, moved or left.
    void ResetCollisionMap();

    /// True for any hit. The result changes only when the hit is nearer than the one it holds.
    bool RayTrace(const Vector3& start, const Vector3& delta, UERayTrace& trace);
    bool BrushTrace(BrushTraceInfo& info) const;
    bool PointInBrush(const Vector3& p, float offset) const;

    void Update();
    void UnLoad();
    /// The manager must not be used afterwards.
    void Destroy();

private:
    Ref<TerrDataStore> mStore;
    Ref<UECollisionTree> _Tree;
    Ref<BrushTraceInfo> _BrushTrace;
    Ref<UEDebugRender> mDebug;
};

} // namespace RUDavado
