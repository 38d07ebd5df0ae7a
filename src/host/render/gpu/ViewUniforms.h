#pragma once

#include "host/math/Color.h"
#include "host/math/Matrix4x4.h"

#include <array>

namespace Host {

/// What every shader knows of the view it draws for. Laid out as the block `View` of Prelude.glsl, which says what
/// the components mean.
struct ViewUniforms {
    static constexpr int kMaxPointLights = 8;

    /// With the time and the environment in force, and no lights.
    ViewUniforms(const Matrix4x4& view, const Matrix4x4& projection);

    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector4 cameraPosition;
    Vector4 clipPlanes;
    Vector4 targetSize;
    Vector4 time;
    Color fogColor;
    Vector4 fog;
    Color ambientLight;
    /// `w` counts the point lights.
    Vector4 toLight{0, 1, 0, 0};
    Color lightColor;
    std::array<Vector4, kMaxPointLights> pointLights{};
    std::array<Color, kMaxPointLights> pointLightColors{};
};

} // namespace Host
