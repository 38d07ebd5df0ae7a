#pragma once

#include "audio/cutscene/Morrow.h"
#include "host/object/Behaviour.h"

namespace Morrow::Data {

/// What the sequencer's data components carry. It has no members of its own.
class DataBaseEntry : public Object {};

/// A behaviour that is made together with one entry of data (see `GOExtensions::AddComponentWithData`).
class DataComponent : public Behaviour {
public:
    Ref<DataBaseEntry> Data;

    virtual void InitFromData(const Ref<DataBaseEntry>& entry);
};

} // namespace Morrow::Data
