#pragma once

#include "core/Prelude.h"
#include "host/math/Color.h"

namespace RUDavado {

/// The shapes of aim indicators.
class UE_SCRIPT AIM_TYPE {
public:
    static constexpr int NONE = 0;
    static constexpr int CIRCULAR = 1;
    static constexpr int RECTANGLE = 2;
    static constexpr int SECTOR = 3;
    static constexpr int RING = 4;
};

/// The request for an aim indicator. A value. Lengths are metres.
struct UE_SCRIPT UEAimParam {
    UE_HIDDEN static constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f};

    /// An `AIM_TYPE`; any other value draws a ring.
    int AimType = AIM_TYPE::NONE;
    Color BackGroundColor = kYellow;
    /// Grows over the background during the animation.
    Color FrontColor = Color::Red();
    Color FrontBarColor = kYellow;
    Color EdgeColor = Color::Red();
    /// The running bar's length, as a share of the shape, and its runs in a second.
    float FrontLength = 0.1f;
    float FrontSpeed = 1;
    /// A band that fades inwards from the edge.
    Color EdgeGraColor = Color::Red();
    float EdgeGraWidth = 0.001f;
    float EdgeWidth = 0.001f;
    /// Of a circle or a sector.
    float Radius = 1;
    /// The template's asset path.
    std::string AimPathName;
    /// Of a sector, in degrees.
    float Angle = 0;
    // The radii of a ring.
    float RingInsideWidth = 0.001f;
    float RingOutsideWidth = 0.5f;
    // Of a rectangle.
    float Lenth = 1;
    float Width = 1;
    /// Milliseconds; 0 or less is no animation.
    float AnimTime = 0;

    UEAimParam() = default;
    explicit UEAimParam(int aimType) : AimType(aimType) {}

    /// Changes nothing.
    void Reset() {}
};

} // namespace RUDavado
