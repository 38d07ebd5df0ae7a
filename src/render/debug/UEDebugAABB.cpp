/*
 * Turns a stored box into the points that the base class draws, rebuilding them on each update.
 */
#include "render/debug/UEDebugAABB.h"

namespace RUDavado {

void UEDebugAABB::BeginDebug(const AABB& box) {
    mDebugAABB = box;
    SetPointinfo();
    CreateLineRender();
}

void UEDebugAABB::SetAABB(const AABB& box) {
    if (box.Extents() == Vector3::Zero())
        return;
    mDebugAABB = box;
    SetPointinfo();
}

void UEDebugAABB::SetPointinfo() {
    // Zero extents give an empty list, so the next update clears the line.
    PosList = mDebugAABB.Extents() == Vector3::Zero() ? List<Vector3>() : OutlineOf(mDebugAABB);
}

void UEDebugAABB::Update() {
    SetPointinfo();
    UEDebugRender::Update();
}

} // namespace RUDavado
