#pragma once

#include "host/math/Color.h"
#include "host/object/Component.h"

namespace Host {

/// Marks where a lens flare sits, for the behaviours that follow one; a template places it. The host draws no flares,
/// as a camera's `lensFlares` says, so its values are only kept. Main thread only.
class LensFlare : public Component {
public:
    UE_SAVED Color color = Color::White();
    UE_SAVED float brightness = 1;
};

} // namespace Host
