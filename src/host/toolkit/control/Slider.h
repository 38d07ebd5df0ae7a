#pragma once

#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/event/PointerHandler.h"

namespace Host {

/// A progress bar that the pointer sets, through a collider on its own object or on one of its parts.
class UE_SCRIPT Slider : public ProgressBar, public PointerHandler {
public:
    /// Runs when the pointer lets go of it.
    Delegate<void()> onDragFinished;

    UE_HIDDEN void OnPress(bool isPressed) override;
    UE_HIDDEN void OnDrag(const Vector2& delta) override;

protected:
    void OnStart() override;
    /// The value that puts the handle at `share` of the track.
    virtual float ValueAt(float share) const { return share; }
    /// Whether a press at `share` of the track takes hold of the handle, instead of calling it over.
    virtual bool GripsHandle(float share) const;

private:
    /// Where the current touch lies along the track; beyond 0..1 outside it.
    std::optional<float> TouchShare() const;

    /// From the pointer to the handle, along the track.
    float mGrip = 0;
};

/// Passes presses and drags on a slider's part on to the slider, which adds it by itself.
class SliderPart : public Component, public PointerHandler {
public:
    Handle<Slider> slider;

    void OnPress(bool isPressed) override;
    void OnDrag(const Vector2& delta) override;
};

} // namespace Host
