#pragma once

#include "audio/cutscene/KSTimelineContainer.h"
#include "host/math/Curve.h"

namespace Morrow {

/// The curves of one field or property: one for each of its numbers. A rotation takes three, its angles.
struct UE_RECORD KSPropertyInfo {
    /// The class of a component on the affected object.
    std::string componentType = "Transform";
    std::string propertyName;
    List<Curve> curves;
};

/// Drives fields and properties of the affected object's components along curves.
class UE_SCRIPT KSTimelineProperty : public KSTimelineBase {
public:
    UE_SAVED List<KSPropertyInfo> propertyList;

    void StartTimeline() override;
    void Process(float sequencerTime, float playbackRate) override;
};

} // namespace Morrow
