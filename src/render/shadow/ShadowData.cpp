/*
 * Moves, shows and frees the pooled blob shadows, and answers from a caster's state whether its
 * shadow may show and how far off it is. Plane and caster are tied through ShadowPlaneData, and
 * ShadowData's OnDestroy cuts that tie without destroying the plane, which can then serve another
 * caster.
 */
#include "render/shadow/ShadowData.h"

#include "core/UEGameObjectUtil.h"
#include "entity/UEActorEntity.h"
#include "host/object/Scene.h"

namespace RUDavado {

void ShadowPlaneData::SetPos(const Vector3& position) const {
    if (plane)
        plane->GetTransform()->Position(position);
}

void ShadowPlaneData::SetVisible(bool visible) const {
    if (plane && plane->ActiveInHierarchy() != visible)
        plane->SetActive(visible);
}

void ShadowPlaneData::SetPlaneScale(float scale) const {
    if (plane)
        plane->GetTransform()->LocalScale(Vector3::One() * scale);
}

void ShadowPlaneData::Destroy() {
    UEGameObjectUtil::Destroy(std::exchange(plane, {}));
    shadowCaster.Reset();
}

bool ShadowData::CanShow() const {
    return mShadowCaster && mShadowCaster->IsInShadowDistance() && mShadowCaster->Visible() &&
           !mShadowCaster->IsDissolving;
}

float ShadowData::Distance() const {
    // NaN counts as infinitely far, because it compares false with every number and would upset
    // any ordering by distance.
    return mShadowCaster && !std::isnan(mShadowCaster->ShadowDistance) ? mShadowCaster->ShadowDistance : Math::Infinity;
}

void ShadowData::OnDestroy() {
    if (const Ref<ShadowPlaneData> plane = std::exchange(mShadowPlaneObj, {}))
        plane->shadowCaster.Reset();
    mShadowCaster.Reset();
}

} // namespace RUDavado
