/*
 * Each enabling collects the drivers, switches them off and notes the time. Update switches them
 * on again once the delay has passed.
 */
#include "entity/behaviours/DelayPlayAnimation.h"

#include "host/animation/PoseDriver.h"
#include "host/object/Scene.h"

namespace RUDavado {

void DelayPlayAnimation::OnEnable() {
    DelayAnimation();
}

void DelayPlayAnimation::DelayAnimation() {
    _isPlayed = false;
    _animation = _includeChildren ? GetComponentsInChildren<PoseDriver>() : OwnObject().GetComponents<PoseDriver>();
    EnableAnimations(false);
    _startTime = Time::GameSeconds();
}

void DelayPlayAnimation::Update() {
    if (_isPlayed || Time::GameSeconds() - _startTime < _delayTime)
        return;
    // Set so that later frames return early and leave the drivers alone, even if other code has
    // disabled them since.
    _isPlayed = true;
    EnableAnimations(true);
}

void DelayPlayAnimation::EnableAnimations(bool enabled) const {
    for (const Handle<PoseDriver>& animation : _animation) {
        if (animation)
            animation->Enabled(enabled);
    }
}

} // namespace RUDavado
