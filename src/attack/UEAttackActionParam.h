#pragma once

#include "core/Prelude.h"
#include "entity/EntityTypes.h"
#include "host/math/Vector3.h"
#include "resource/UEResourceDef.h"

namespace RUDavado {

/// The request for one attack presentation. A value; its copies share its handle. Main thread only.
struct UEAttackActionParam {
    /// Takes a fresh handle. `name` is the whole asset name.
    explicit UEAttackActionParam(const std::string& name);

    std::string AttName;
    /// For flights that end at a point of the scene. The invalid position, unless one is given.
    Vector3 TargetPos;
    uint32_t TargetEntityID = 0;
    uint32_t CastEntityID = 0;
    EffectLV EffectLv = EffectLV::NORMAL;
    /// Hits put no effect and no flash on the target.
    bool HideRoleEffect = false;
    LOADPRIORITY Priority = LOADPRIORITY::NORMAL;
    ASSET_STAY_TYPE StayType = ASSET_STAY_TYPE::USE_LIFE;
    /// With `UsingBeginTargetPos`, scene hits play here instead of at the target.
    Vector3 BeginTargetPos;
    bool UsingBeginTargetPos = false;
    bool ShowEffect = true;
    /// Hits do not play at all.
    bool hidehiteffect = false;
    /// A further sound for each hit.
    std::string AudioPathName;
    float SoundPlayDistance = 1000;
    /// Seconds, for the target's hit action.
    float hitlimittime = 0.2f;

    /// Raises the level, and never lowers it.
    void SetEffectLv(EffectLV lv);
    /// The handle.
    int GetHashCode() const { return mHashCode; }

private:
    int mHashCode;
};

} // namespace RUDavado
