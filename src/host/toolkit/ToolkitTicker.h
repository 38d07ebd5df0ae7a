#pragma once

#include "host/object/Behaviour.h"

namespace Host {

/// Runs the toolkit's steps in their order, for an interface that has no root of its own to do that. One in a scene is
/// enough. Main thread only.
class UE_SCRIPT ToolkitTicker : public Behaviour {
public:
    /// Roots, events, screen anchors, rectangles, tweens, tween players, progress bars.
    static void Tick();
    /// The screen's size, scroll views, and last the panels.
    static void LateTick();

protected:
    void Update() override { Tick(); }
    void LateUpdate() override { LateTick(); }
};

} // namespace Host
