#pragma once

#include "host/math/Vector3.h"
#include "host/object/Behaviour.h"

namespace Host {

/// The ears: positional sounds are heard from the listener that was enabled last, or from the origin without one.
class UE_SCRIPT AudioListener : public Behaviour {
public:
    /// The master volume, 0 to 1.
    UE_PROPERTY static float Volume();
    UE_PROPERTY static void Volume(float volume);

    UE_PROPERTY static Handle<AudioListener> Current();
    /// A world position as the current listener has it, in metres.
    UE_HIDDEN static Vector3 ToListenerSpace(const Vector3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Host
