#include "host/physics/Physics.h"

#include "host/object/SceneObject.h"

namespace Host {

bool Physics::Raycast(const Ray& ray, Out<RayHit> hit, float maxDistance, int layerMask) {
    const List<RayHit> hits = RaycastAll(ray, maxDistance, layerMask);
    hit = hits.empty() ? RayHit() : hits[0];
    return !hits.empty();
}

List<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    List<RayHit> hits;
    RaycastInto(hits, ray, maxDistance, layerMask);
    return hits;
}

void Physics::RaycastInto(List<RayHit>& hits, const Ray& ray, float maxDistance, int layerMask) {
    hits.Clear();
    for (Collider* collider : Collider::All()) {
        RayHit hit;
        if ((layerMask >> collider->OwnObject().Layer() & 1) && collider->Raycast(ray, hit, maxDistance))
            hits.insert(std::ranges::upper_bound(hits, hit.distance, {}, &RayHit::distance), hit);
    }
}

} // namespace Host
