#pragma once

#include "collision/geometry/AABB.h"
#include "render/debug/UEDebugRender.h"

namespace RUDavado {

/// The outline of a box. It keeps a copy, so the holder of a moving box calls `SetAABB` before each `Update`.
class UEDebugAABB : public UEDebugRender {
public:
    void BeginDebug(const AABB& box);
    /// A box without any size is ignored.
    void SetAABB(const AABB& box);
    /// Rebuilds the points; a box without any size has none.
    void SetPointinfo();
    void Update() override;

private:
    AABB mDebugAABB;
};

} // namespace RUDavado
