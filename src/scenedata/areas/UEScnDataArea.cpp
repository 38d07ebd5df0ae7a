/*
 * Gives a map area its shape queries, debug outline, copying and storage, leaving the geometry to
 * the region event in CurEvent. RegionType decides which class of event that is, so copying and
 * reading first create an event for the type and then fill it.
 */
#include "scenedata/areas/UEScnDataArea.h"

#include "files/FieldTransfer.h"
#include "render/debug/UEDebugRender.h"

namespace RUDavado {

uint32_t UEScnDataArea::RegionType2Mask(int type) {
    // The range test also keeps the shift count valid; a negative type would make the shift
    // undefined.
    return type >= AREA_TYPE::TYPE_SHADOW && type <= AREA_TYPE::TYPE_AUDIO ? 1u << type : 0;
}

Bounds UEScnDataArea::GetAABB() const {
    return CurEvent->AABB();
}

bool UEScnDataArea::IsPointIn(const Vector3& point) const {
    return CurEvent->IsPointIn(point);
}

void UEScnDataArea::DebugRender(bool show) {
    constexpr float kLiftMetres = 0.5f;
    if (!show) {
        ClearDebugRender();
        return;
    }
    if (!_DebugRender)
        _DebugRender = New<UEDebugRender>();
    _DebugRender->CreateLineRender();
    if (RegionType != AREA_TYPE::TYPE_SHADOW && RegionType != AREA_TYPE::TYPE_WATER)
        return;
    const List<Vector2>& corners = CurEvent->LstPoints();
    // Corners are flat, so their y is the world's z, and the height comes from the event's
    // position.
    for (int i = 0; i < corners.Count(); ++i)
        _DebugRender->SetPoint(i, {corners[i].x, CurEvent->Position().y + kLiftMetres, corners[i].y});
}

void UEScnDataArea::ClearDebugRender() {
    // The field is emptied before Destroy runs, so a second call finds nothing to destroy.
    if (const Ref<UEDebugRender> outline = std::exchange(_DebugRender, {}))
        outline->Destroy();
}

void UEScnDataArea::Reset() {
    UEScnData::Reset();
    RegionType = AREA_TYPE::TYPE_SHADOW;
    CurEvent->Reset();
}

void UEScnDataArea::CloneData(const Ref<UEScnData>& other) {
    UEScnData::CloneData(other);
    const Ref<UEScnDataArea> area = As<UEScnDataArea>(other);
    if (!area || area == this)
        return;
    // A new event keeps the two areas from sharing one, and it replaces CurEvent only once it is
    // filled.
    const Ref<UEScnAreaEvent> event = UEScnAreaEvent::CreateEvent(area->RegionType);
    event->CloneData(area->CurEvent);
    RegionType = area->RegionType;
    CurEvent = event;
}

bool UEScnDataArea::Transfer(FieldTransfer& io) {
    TransferBase(io, 15);
    io(RegionType);
    // RegionType has to be transferred first, since on reading it picks the class of event that
    // parses the rest.
    const Ref<UEScnAreaEvent> event = io.IsReading() ? UEScnAreaEvent::CreateEvent(RegionType) : CurEvent;
    if (!event)
        return false;
    event->Transfer(io);
    CurEvent = event;
    return true;
}

} // namespace RUDavado
