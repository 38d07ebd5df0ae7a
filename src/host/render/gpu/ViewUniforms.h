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
    /// The same, from what a camera keeps of its view: `viewProjection` is `projection * view`, and `eye` and
    /// `clipPlanes` are made by `EyeOf` and `ClipPlanesOf`.
    ViewUniforms(const Matrix4x4& view, const Matrix4x4& projection, const Matrix4x4& viewProjection,
                 const Vector4& eye, const Vector4& clipPlanes);

    /// `cameraPosition` of a view whose inverse is `toWorld`.
    static Vector4 EyeOf(const Matrix4x4& toWorld, const Matrix4x4& projection);
    /// Of a projection whose inverse is `unproject`.
    static Vector4 ClipPlanesOf(const Matrix4x4& unproject);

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
