#pragma once

#include <cstdint>

namespace Host {

// Materials store these as numbers, so the values are part of the content format.

enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class BlendOperation { Add = 0, Subtract = 1, ReverseSubtract = 2, Min = 3, Max = 4 };

enum class FaceCulling { Off = 0, Front = 1, Back = 2 };

enum class Comparison {
    Off = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class StencilOperation { Keep = 0, Zero = 1, Replace = 2, Increment = 3, Decrement = 4, Invert = 5 };

/// Lower queues are drawn first. Above `kLastOpaqueQueue`, objects of one queue are drawn from far to near.
constexpr int kBackgroundQueue = 1000;
constexpr int kOpaqueQueue = 2000;
constexpr int kCutoutQueue = 2450;
constexpr int kLastOpaqueQueue = 2500;
constexpr int kBlendedQueue = 3000;
constexpr int kOverlayQueue = 4000;

/// The fixed-function settings of a pass. `Value` is a plain number, or a number that a property may replace.
template <class Value>
struct RenderStateOf {
    Value sourceColor{static_cast<int>(BlendFactor::One)};
    Value destinationColor{static_cast<int>(BlendFactor::Zero)};
    Value sourceAlpha{static_cast<int>(BlendFactor::One)};
    Value destinationAlpha{static_cast<int>(BlendFactor::Zero)};
    Value blendOperation{static_cast<int>(BlendOperation::Add)};
    Value culling{static_cast<int>(FaceCulling::Back)};
    Value depthTest{static_cast<int>(Comparison::LessEqual)};
    Value depthWrite{1};
    Value stencilTest{static_cast<int>(Comparison::Off)};
    Value stencilReference{0};
    Value stencilOperation{static_cast<int>(StencilOperation::Keep)};
    /// Red is bit 0, alpha bit 3.
    uint8_t colorMask = 0xF;
    float offsetFactor = 0;
    float offsetUnits = 0;

    bool operator==(const RenderStateOf&) const = default;
};

using RenderState = RenderStateOf<int>;

} // namespace Host
