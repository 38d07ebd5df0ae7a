#include "host/render/gpu/ViewUniforms.h"

#include "host/object/Time.h"
#include "host/render/Environment.h"

namespace Host {

ViewUniforms::ViewUniforms(const Matrix4x4& view, const Matrix4x4& projection)
    : view(view), projection(projection), viewProjection(projection * view) {
    const bool orthographic = projection.m32 == 0;
    cameraPosition = Vector4(view.Inverse().Position(), orthographic ? 1 : 0);

    const Matrix4x4 unproject = projection.Inverse();
    clipPlanes = {-unproject.MultiplyPoint({0, 0, -1}).z, -unproject.MultiplyPoint({0, 0, 1}).z};
    time = {static_cast<float>(Time::GameSeconds()), Time::Delta(), static_cast<float>(Time::UnscaledSeconds())};

    constexpr float kThinnestFog = 0.001f;
    const Environment& environment = Environment::current;
    fogColor = environment.fogColor;
    fog = {environment.fogStart, 1 / std::max(environment.fogEnd - environment.fogStart, kThinnestFog),
           environment.fogDensity, environment.fog ? static_cast<float>(environment.fogMode) : 0};
    ambientLight = environment.ambientLight;
}

} // namespace Host
