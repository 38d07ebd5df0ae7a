#pragma once

#include "core/Prelude.h"

namespace RUDavado {

/// Something that navigates. It may use a polygon only when it holds every one of the polygon's flags.
class UE_SCRIPT IDetourSender {
public:
    virtual ~IDetourSender() = default;

    /// `UEDetourMan::SamplePolyFlags` bits.
    virtual int GetMotionAilityFlags() const = 0;
};

} // namespace RUDavado
