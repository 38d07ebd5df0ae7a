#pragma once

#include "scenedata/GroundShape.h"
#include "scenedata/UEScnData.h"
#include "scenedata/events/UEScnRegionEvent.h"

namespace RUDavado {

enum class REGION_PKTYPE : int32_t { CAN_PK, FREE_PK, SANCTUARY, TRADE_UNIONS, TRADE_DINNER };

/// A marked-out part of a map, with requirements and three lists of events. Outside editor mode `LoadClient` leaves
/// the lists empty: the main script's "LoadRegionEvent" reads them from the file and keeps them.
class UE_SCRIPT UEScnDataRegion : public UEScnData {
public:
    /// Whether a region that holds the position counts.
    using RegionEventReqCheck = Delegate<bool(const Ref<UEScnDataRegion>&)>;

    UEScnDataRegion() : UEScnData(ScnDataType::SDT_REGION) {}

    REGION_PKTYPE RegionPKType = REGION_PKTYPE::CAN_PK;
    int32_t MaxHoldPlayerNum = 0;
    /// What switches the region on and off; 0 is nothing.
    uint32_t ControllerID = 0;
    bool InitValid = false;
    bool IsControlledBySequencer = false;
    Ref<UEScnRegionEventReq> EventRequire = New<UEScnRegionEventReq>();
    List<Ref<UEScnRegionEvent>> LstEnterRegionEvent;
    List<Ref<UEScnRegionEvent>> LstLeaveRegionEvent;
    List<Ref<UEScnRegionEvent>> LstStayRegionEvent;

    // See `GroundShape`. All setters but that of the shape rebuild the box.
    UE_PROPERTY REGION_SHAPE RegionShape() const { return mShape.kind; }
    UE_PROPERTY void RegionShape(REGION_SHAPE shape) { mShape.kind = shape; }
    UE_PROPERTY Vector3 Position() const { return mShape.position; }
    UE_PROPERTY void Position(const Vector3& value) { mShape.Change(&GroundShape::position, value); }
    UE_PROPERTY float Radius() const { return mShape.radius; }
    UE_PROPERTY void Radius(float value) { mShape.Change(&GroundShape::radius, value); }
    UE_PROPERTY float Length() const { return mShape.length; }
    UE_PROPERTY void Length(float value) { mShape.Change(&GroundShape::length, value); }
    UE_PROPERTY float Width() const { return mShape.width; }
    UE_PROPERTY void Width(float value) { mShape.Change(&GroundShape::width, value); }
    UE_PROPERTY float MinHeight() const { return mShape.minHeight; }
    UE_PROPERTY void MinHeight(float value) { mShape.Change(&GroundShape::minHeight, value); }
    UE_PROPERTY float MaxHeight() const { return mShape.maxHeight; }
    UE_PROPERTY void MaxHeight(float value) { mShape.Change(&GroundShape::maxHeight, value); }
    UE_PROPERTY List<Vector2>& LstPoints() { return mShape.points; }
    UE_PROPERTY void LstPoints(const List<Vector2>& value) { mShape.Change(&GroundShape::points, value); }

    bool IsPointIn(const Vector3& point) const;
    bool Is2DRegion() const;
    Bounds GetAABB() const;
    void SetScaleValue(const Vector3& scale);

    void Reset() override;
    /// The events are not copied.
    void CloneData(const Ref<UEScnData>& other) override;
    bool LoadClient(const Ref<UEBinaryFile>& file, uint32_t version) override;
    bool SaveClient(const Ref<UEBinaryFile>& file) override;
    /// Has the script read the three lists. Without such a function they are read and dropped. When the script
    /// fails, nothing more of the file can be found, so this throws.
    bool CallLuaLoadRegionEvent(uint32_t regionId, const Ref<UEBinaryFile>& file, uint32_t version);

protected:
    /// The server form.
    bool Transfer(FieldTransfer& io) override;

private:
    using Form = UEScnRegionEvent::Form;

    void TransferFields(FieldTransfer& io, Form form);
    bool TransferEvents(FieldTransfer& io, Form form);

    GroundShape mShape{.radius = 2};
};

} // namespace RUDavado
