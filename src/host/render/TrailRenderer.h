#pragma once

#include "host/render/RibbonRenderer.h"

namespace Host {

/// Draws a strip along where its object has lately been, starting at the object. Disabling it clears the trail.
class UE_SCRIPT TrailRenderer : public RibbonRenderer {
public:
    /// How long a point lasts, in seconds of game time.
    UE_SAVED float time = 5;
    /// How far the object moves before the trail gains a point, in metres.
    UE_SAVED float minVertexDistance = 0.1f;

    UE_PROPERTY int PositionCount() const { return mMarks.Count(); }
    void Clear() { mMarks.Clear(); }

    /// Moves every running trail on. Called once a frame, after the poses are final.
    UE_HIDDEN static void AdvanceAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void GatherPoints(List<Vector3>& points) const override;

private:
    struct Mark {
        Vector3 position;
        double gameSeconds;
    };

    void Advance();

    /// The oldest first.
    List<Mark> mMarks;
};

} // namespace Host
