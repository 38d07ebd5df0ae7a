#pragma once

#include "host/toolkit/control/Slider.h"

namespace Host {

/// A slider whose foreground is a handle of its own length that runs along the track.
class UE_SCRIPT ScrollBar : public Slider {
public:
    /// The handle's share of the track.
    UE_PROPERTY float BarSize() const { return Math::Clamp01(mBarSize); }
    UE_PROPERTY void BarSize(float size);

protected:
    Vector2 CoveredSpan() const override;
    float ThumbShare() const override;
    float ValueAt(float share) const override;
    bool GripsHandle(float share) const override;

private:
    UE_SAVED float mBarSize = 1;
};

} // namespace Host
