#pragma once

#include "scenedata/events/CameraEvents.h"

namespace RUDavado {

/// The request for one shake.
struct UE_SCRIPT UEShakeParam {
    /// Milliseconds of real time. With 0 the shake ends in its first tick.
    uint32_t MaxTime = 0;
    /// More milliseconds than this pass between two steps.
    uint32_t PeriodTime = 0;
    CameraShakeType ShakeMode = CameraShakeType::Random;
    float Amplitude = 0;
    /// What each step takes off the amplitude. Below 0 the shake ends.
    float WeakValue = 0;
    /// Cameras start the shake again when it ends; entities do not.
    bool Loop = false;
};

} // namespace RUDavado
