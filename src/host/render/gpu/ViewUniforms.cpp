/*
 * Fills the shaders' view block from the camera's matrices, the clock and `Environment::current`,
 * all read once at construction. The short constructor derives the eye and clip planes by
 * inverting the matrices and passes them to the long one.
 */
#include "host/render/gpu/ViewUniforms.h"

#include "host/object/Time.h"
#include "host/render/Environment.h"

namespace Host {

ViewUniforms::ViewUniforms(const Matrix4x4& view, const Matrix4x4& projection)
    : ViewUniforms(view, projection, projection * view, EyeOf(view.Inverse(), projection),
                   ClipPlanesOf(projection.Inverse())) {}

ViewUniforms::ViewUniforms(const Matrix4x4& view, const Matrix4x4& projection, const Matrix4x4& viewProjection,
                           const Vector4& eye, const Vector4& clipPlanes)
    : view(view), projection(projection), viewProjection(viewProjection), cameraPosition(eye), clipPlanes(clipPlanes) {
    time = {static_cast<float>(Time::GameSeconds()), Time::Delta(), static_cast<float>(Time::UnscaledSeconds())};

    constexpr float kThinnestFog = 0.001f;
    const Environment& environment = Environment::current;
    fogColor = environment.fogColor;
    // A start of 10 and an end of 60 give a scale of 0.02. The lower limit keeps the divisor
    // positive when the end is at or before the start.
    fog = {environment.fogStart, 1 / std::max(environment.fogEnd - environment.fogStart, kThinnestFog),
           environment.fogDensity, environment.fog ? static_cast<float>(environment.fogMode) : 0};
    ambientLight = environment.ambientLight;
}

Vector4 ViewUniforms::EyeOf(const Matrix4x4& toWorld, const Matrix4x4& projection) {
    // A perspective projection takes `w` from the depth, so this element is not 0 there.
    const bool orthographic = projection.m32 == 0;
    return Vector4(toWorld.Position(), orthographic ? 1 : 0);
}

Vector4 ViewUniforms::ClipPlanesOf(const Matrix4x4& unproject) {
    // Takes the depth range's two ends, -1 and 1, back to view space. The view looks along
    // negative z, so the signs are turned: planes at 0.3 and 100 give 0.3 and 100.
    return {-unproject.MultiplyPoint({0, 0, -1}).z, -unproject.MultiplyPoint({0, 0, 1}).z};
}

} // namespace Host
