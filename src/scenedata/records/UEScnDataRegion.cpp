/*
 * Loads, saves, resets and copies a map region, and hands its geometry questions to `mShape`. One
 * field order serves both directions: `TransferFields` goes first, then `TransferEvents` with the
 * enter, leave and stay lists. The order of those calls is the file format, so a change to it
 * breaks existing files. Outside the editor a client load takes only the fields itself, and the
 * main script carries on from there with the events.
 */
#include "scenedata/records/UEScnDataRegion.h"

#include "client/RUDavadoRoot.h"
#include "client/script/UELuaMain.h"
#include "files/FieldTransfer.h"
#include "files/UEBinaryFile.h"

namespace RUDavado {
namespace {

/// A reader appends. False for an unknown kind.
bool TransferList(FieldTransfer& io, UEScnRegionEvent::Form form, List<Ref<UEScnRegionEvent>>& events) {
    // Only a writer uses this start value; a reader replaces it with the count in the file.
    int32_t count = events.Count();
    io(count);
    for (int i = 0; i < count; ++i) {
        // The kind goes ahead of the event's fields, because a reader must create the right object
        // before it can fill it.
        REGION_EVENT_TYPE type = io.IsReading() ? REGION_EVENT_TYPE::EVENT_NULL : events[i]->EventType();
        io(type);
        const Ref<UEScnRegionEvent> event = io.IsReading() ? UEScnRegionEvent::CreateEvent(type) : events[i];
        if (!event || !event->Transfer(io, form))
            return false;
        // Added only once its fields are read, so after a failure the list holds just the complete
        // events before it.
        if (io.IsReading())
            events.Add(event);
    }
    return true;
}

} // namespace

bool UEScnDataRegion::IsPointIn(const Vector3& point) const {
    return mShape.Contains(point);
}

bool UEScnDataRegion::Is2DRegion() const {
    return mShape.IsFlat();
}

Bounds UEScnDataRegion::GetAABB() const {
    return mShape.box;
}

void UEScnDataRegion::SetScaleValue(const Vector3& scale) {
    mShape.SetScale(scale);
}

void UEScnDataRegion::Reset() {
    UEScnData::Reset();
    EventRequire->Reset();
    mShape.Clear();
    RegionPKType = REGION_PKTYPE::CAN_PK;
    MaxHoldPlayerNum = 0;
    ControllerID = 0;
    InitValid = false;
    IsControlledBySequencer = false;
    LstEnterRegionEvent.Clear();
    LstLeaveRegionEvent.Clear();
    LstStayRegionEvent.Clear();
}

void UEScnDataRegion::CloneData(const Ref<UEScnData>& other) {
    UEScnData::CloneData(other);
    // The base part is already copied here, so a record of another type still passes that on.
    const Ref<UEScnDataRegion> region = As<UEScnDataRegion>(other);
    if (!region)
        return;
    mShape = region->mShape;
    mShape.BuildBound();
    RegionPKType = region->RegionPKType;
    MaxHoldPlayerNum = region->MaxHoldPlayerNum;
    ControllerID = region->ControllerID;
    InitValid = region->InitValid;
    IsControlledBySequencer = region->IsControlledBySequencer;
    // Copied into this region's own object, so that later changes to one region's requirements do
    // not show in the other.
    EventRequire->CloneData(region->EventRequire);
}

bool UEScnDataRegion::LoadClient(const Ref<UEBinaryFile>& file, uint32_t version) {
    FieldTransfer io = FieldTransfer::Reading(file, version);
    if (!io)
        return false;
    TransferFields(io, Form::Client);
    // `TransferFields` has just read `ID`, so the script gets the number of the region whose
    // events come next.
    return RUDavadoRoot::IsEditor() ? TransferEvents(io, Form::Client) : CallLuaLoadRegionEvent(ID, file, version);
}

bool UEScnDataRegion::SaveClient(const Ref<UEBinaryFile>& file) {
    FieldTransfer io = FieldTransfer::Writing(file);
    if (!io)
        return false;
    TransferFields(io, Form::Client);
    return TransferEvents(io, Form::Client);
}

bool UEScnDataRegion::CallLuaLoadRegionEvent(uint32_t regionId, const Ref<UEBinaryFile>& file, uint32_t version) {
    const Ref<UELuaMain> main = UELuaMain::Get();
    if (!main || !main->ReadsRegionEvents()) {
        // A temporary region takes the lists, which moves the file past them and leaves this
        // region's lists empty.
        FieldTransfer io = FieldTransfer::Reading(file, version);
        return io && New<UEScnDataRegion>()->TransferEvents(io, Form::Client);
    }
    if (!main->LoadRegionEvent(regionId, *file, version))
        throw Error("the script failed to read the events of region " + std::to_string(regionId));
    return true;
}

bool UEScnDataRegion::Transfer(FieldTransfer& io) {
    TransferFields(io, Form::Server);
    return TransferEvents(io, Form::Server);
}

void UEScnDataRegion::TransferFields(FieldTransfer& io, Form form) {
    if (form == Form::Client) {
        TransferBase(io, 19);
    } else if (io.Since(13)) {
        io(ID, Name, DatSet);
    } else {
        // One data set's number, not a mask.
        DatSet = {0};
        io(ID, Name, DatSet[0]);
    }
    io(mShape.kind, RegionPKType, mShape.position, mShape.radius, mShape.length, mShape.width);
    io(mShape.minHeight, mShape.maxHeight, mShape.points);
    // The fields were filled directly, without the setters that rebuild the box, so a reader has
    // to build it here.
    if (io.IsReading())
        mShape.BuildBound();
    io(MaxHoldPlayerNum, ControllerID, InitValid);
    // In the server form and in files before version 17 the flag is absent, and the member keeps
    // the value it had.
    if (form == Form::Client && io.Since(17))
        io(IsControlledBySequencer);
    EventRequire->Transfer(io);
}

bool UEScnDataRegion::TransferEvents(FieldTransfer& io, Form form) {
    // The first list that fails stops the rest. Version 1 has no stay list, so there the result
    // rests on the first two.
    return TransferList(io, form, LstEnterRegionEvent) && TransferList(io, form, LstLeaveRegionEvent) &&
           (!io.Since(2) || TransferList(io, form, LstStayRegionEvent));
}

} // namespace RUDavado
