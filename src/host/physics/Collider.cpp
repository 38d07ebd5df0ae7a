#include "host/physics/Collider.h"

#include "host/object/Transform.h"

namespace Host {
namespace {

List<Collider*> gEnabled;

} // namespace

Bounds Collider::WorldBounds() const {
    return LocalBounds().Transformed(OwnTransform().LocalToWorldMatrix());
}

bool Collider::Raycast(const Ray& ray, Out<RayHit> hit, float maxDistance) {
    const Transform& transform = OwnTransform();
    if (!IsActiveAndEnabled() || transform.LocalToWorldMatrix().Determinant() == 0)
        return false;
    const Vector3 origin = transform.InverseTransformPoint(ray.origin);
    const Vector3 direction = transform.InverseTransformVector(ray.direction);
    float distance = 0;
    Vector3 normal;
    if (!origin.IsFinite() || !direction.IsFinite() || !Intersect(origin, direction, distance, normal) ||
        !(distance <= maxDistance))
        return false;
    normal = transform.WorldToLocalMatrix().Transpose().MultiplyVector(normal).Normalized();
    hit = {this, ray.GetPoint(distance), normal, distance};
    return true;
}

const List<Collider*>& Collider::All() {
    return gEnabled;
}

void Collider::OnEnable() {
    gEnabled.Add(this);
}

void Collider::OnDisable() {
    gEnabled.Remove(this);
}

} // namespace Host
