#pragma once

#include "core/Prelude.h"
#include "host/object/Behaviour.h"

namespace Host {
class PoseDriver;
} // namespace Host

namespace RUDavado {

/// Holds back its object's clip player and animator for a while, each time it is enabled.
class DelayPlayAnimation : public Behaviour {
public:
    /// Seconds.
    UE_SAVED float _delayTime = 0;
    /// Also those of the active objects below.
    UE_SAVED bool _includeChildren = false;

    /// Stops the animations, and starts the wait.
    void DelayAnimation();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void EnableAnimations(bool enabled) const;

    List<Handle<PoseDriver>> _animation;
    double _startTime = 0;
    bool _isPlayed = false;
};

} // namespace RUDavado
