/*
 * Turns the value and bar size into the stretch that the handle covers, and a pointer's place on
 * the track back into a value.
 */
#include "host/toolkit/control/ScrollBar.h"

namespace Host {
namespace {

/// The handle stays visible however long the content is.
constexpr float kShortestHandle = 0.02f;

} // namespace

void ScrollBar::BarSize(float size) {
    if (!std::isnan(size) && std::exchange(mBarSize, size) != size)
        MarkChanged();
}

Vector2 ScrollBar::CoveredSpan() const {
    const float size = Math::Max(BarSize(), kShortestHandle);
    // With a size of 0.2 and a value of 0.5 the handle covers 0.4 to 0.6.
    const float from = Value() * (1 - size);
    return {from, from + size};
}

float ScrollBar::ThumbShare() const {
    return (CoveredSpan().x + CoveredSpan().y) / 2;
}

float ScrollBar::ValueAt(float share) const {
    return Math::InverseLerp(BarSize() / 2, 1 - BarSize() / 2, share);
}

bool ScrollBar::GripsHandle(float share) const {
    return share >= CoveredSpan().x && share <= CoveredSpan().y;
}

} // namespace Host
