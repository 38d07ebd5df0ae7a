#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"

namespace RUDavado {

class UEActorEntity;

/// A blob shadow from the shadow manager's pool.
class ShadowPlaneData : public Object {
public:
    Handle<SceneObject> plane;
    /// The actor it follows; none while it is free.
    Weak<UEActorEntity> shadowCaster;

    bool IsFree() const { return plane && !shadowCaster; }
    // These do nothing once the object is gone.
    void SetPos(const Vector3& position) const;
    void SetVisible(bool visible) const;
    void SetPlaneScale(float scale) const;
    void Destroy();
};

/// One registered shadow caster.
struct ShadowData {
    Weak<UEActorEntity> mShadowCaster;
    Ref<ShadowPlaneData> mShadowPlaneObj;

    /// The caster is near, visible and not dissolving.
    bool CanShow() const;
    /// Squared, as the caster measured it in its last update. Infinite without a caster.
    float Distance() const;
    /// Frees the plane and forgets the caster.
    void OnDestroy();
};

} // namespace RUDavado
