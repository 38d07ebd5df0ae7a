/*
 * Intersects a ray with a plane by dividing the origin's distance by the rate of approach, and
 * prints planes.
 */
#include "host/math/Plane.h"

#include "host/text/Numbers.h"

namespace Host {

bool Plane::Raycast(const Ray& ray, Out<float> enter) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    // From 5 in front with approach -0.5, the hit lies at -5 / -0.5 = 10.
    const float along = Math::Approximately(approach, 0) ? 0 : -GetDistanceToPoint(ray.origin) / approach;
    enter = along;
    return along > 0;
}

std::string Plane::ToString() const {
    return "(normal:" + normal.ToString() + ", distance:" + Text::Fixed(distance, 1) + ")";
}

} // namespace Host
