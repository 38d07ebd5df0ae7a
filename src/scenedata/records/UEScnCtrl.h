#pragma once

#include "scenedata/UEScnData.h"

namespace RUDavado {

/// A moment in a controller's schedule; -1 matches any. A value.
struct UEScnCtrlTime {
    int32_t Year = -1;
    int32_t Month = -1;
    int32_t Week = -1;
    int32_t Day = -1;
    int32_t Hours = -1;
    int32_t Minutes = 0;

    void Reset() { *this = {}; }
    void CloneData(const UEScnCtrlTime& other) { *this = other; }
    void Transfer(FieldTransfer& io);
    bool Save(const Ref<UETextFile>& file) const;
};

/// A controller, by which the server switches parts of a map on and off. The client only keeps it.
/// Its file form has no id, name or data sets.
class UEScnCtrl : public UEScnData {
public:
    UEScnCtrl() : UEScnData(ScnDataType::SDT_CONTROL) {}

    int32_t Key = 0;
    int32_t ControllerID = 0;
    int32_t Actived = 1;
    int32_t WaitTime = 0;
    int32_t StopTime = 0;
    bool ActiveTimeInvalid = false;
    bool StopTimeInvalid = false;
    UEScnCtrlTime ActiveTime;
    UEScnCtrlTime CStopTime;
    int32_t ActiveTimeRange = 0;
    int32_t RepeatActived = 0;

    /// The id and the data sets stay.
    void Clear();
    using UEScnData::CloneData;
    /// `Key`, the id and the data sets stay.
    void CloneData(const UEScnCtrl& other);
    using UEScnData::Save;
    /// A dump for people.
    bool Save(const Ref<UETextFile>& file) const;

protected:
    bool Transfer(FieldTransfer& io) override;
};

} // namespace RUDavado
