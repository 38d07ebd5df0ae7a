#pragma once

#include "host/object/Behaviour.h"

namespace AudioTests {

/// Keeps the level that it was last sent by name.
class LevelReceiver : public Host::Behaviour {
public:
    float level = 0;

    UE_MESSAGE void SetLevel(float value) { level = value; }
};

} // namespace AudioTests
