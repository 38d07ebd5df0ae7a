#pragma once

#include "scenedata/UEScnData.h"
#include "scenedata/areas/UEScnAreaEvent.h"

namespace RUDavado {

class UEDebugRender;

/// Marks a piece of the map as shadow, water or the home of a sound.
class UE_SCRIPT UEScnDataArea : public UEScnData {
public:
    UEScnDataArea() : UEScnData(ScnDataType::SDT_AREA) {}

    /// Of the class that goes with `RegionType`.
    Ref<UEScnAreaEvent> CurEvent = UEScnAreaEvent::CreateEvent(AREA_TYPE::TYPE_SHADOW);
    /// An `AREA_TYPE`.
    int32_t RegionType = AREA_TYPE::TYPE_SHADOW;

    /// Shadow 1, water 2, sound 4, anything else 0.
    static uint32_t RegionType2Mask(int type);

    Bounds GetAABB() const;
    bool IsPointIn(const Vector3& point) const;

    /// The outline, while it is shown.
    Ref<UEDebugRender> _DebugRender;
    /// Shows an open line through the corners of a shadow or water area.
    void DebugRender(bool show);
    void ClearDebugRender();

    void Reset() override;
    void CloneData(const Ref<UEScnData>& other) override;

protected:
    bool Transfer(FieldTransfer& io) override;
};

} // namespace RUDavado
