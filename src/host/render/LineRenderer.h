#pragma once

#include "host/render/RibbonRenderer.h"

namespace Host {

/// Draws a strip through given points. With fewer than two it draws nothing.
class UE_SCRIPT LineRenderer : public RibbonRenderer {
public:
    UE_SAVED List<Vector3> positions;
    /// Otherwise the positions are in the object's space.
    UE_SAVED bool useWorldSpace = true;

    /// New positions are zero; a negative count is 0.
    UE_PROPERTY int PositionCount() const { return positions.Count(); }
    UE_PROPERTY void PositionCount(int count) { positions.resize(std::max(count, 0)); }
    Vector3 GetPosition(int index) const { return positions[index]; }
    void SetPosition(int index, const Vector3& position) { positions[index] = position; }

protected:
    void GatherPoints(List<Vector3>& points) const override;
};

} // namespace Host
