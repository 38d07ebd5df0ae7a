#pragma once

#include "scenedata/areas/UEScnAreaEvent.h"

namespace RUDavado {

/// One area found at a position. A value.
struct UE_SCRIPT AreaTraceInfo {
    /// Queries leave it zero.
    Vector3 Point;
    /// As by `UEScnDataArea::RegionType2Mask`.
    uint32_t RegionTypes = 0;
    float WaterHeight = 0;
    bool IsIn = false;
    /// Stays from the last area found when a query finds none.
    Ref<UEScnAreaEvent> CurEvent;

    // Those of `CurEvent` when it is water; otherwise nothing, false and 0.
    UE_PROPERTY std::optional<std::string> EffectPath() const;
    UE_PROPERTY bool PlayOnStand() const;
    UE_PROPERTY float CoolOnStand() const;
    UE_PROPERTY float CoolOnMove() const;
    UE_PROPERTY bool UsePersonHeight() const;

    void Init();
    void Init(const Vector3& point);
    /// `type` is an `AREA_TYPE`.
    bool IsInArea(int type) const;
};

/// All areas found at a position. The areas manager owns one, and every query overwrites it.
class UE_SCRIPT AreaTraceInfoSet : public Object {
public:
    /// The last one found, of either type.
    AreaTraceInfo ShadowOrWater;
    List<AreaTraceInfo> Audios;

    void Reset();
};

} // namespace RUDavado
