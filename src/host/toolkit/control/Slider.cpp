/*
 * Turns presses and drags into values. A touch is projected onto the track's plane and becomes a
 * share of its length; a press either takes hold of the handle or calls it to that share, and
 * later drags add the grip that the press stored. Parts with colliders of their own relay their
 * events here.
 */
#include "host/toolkit/control/Slider.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/physics/Collider.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/widget/Widget.h"

namespace Host {

void Slider::OnStart() {
    for (const Handle<Component>& part : std::initializer_list<Handle<Component>>{foreground, background, thumb}) {
        // A part on the slider's own object gets no relay, because the slider already hears the
        // events there and would handle them twice.
        if (part && &part->OwnObject() != &OwnObject() && part->GetComponent<Collider>())
            part->OwnObject().GetOrAddComponent<SliderPart>()->slider = this;
    }
    ProgressBar::OnStart();
}

std::optional<float> Slider::TouchShare() const {
    const Handle<Widget> track = foreground ? foreground : background;
    if (!track || !IsActiveAndEnabled())
        return std::nullopt;
    const Transform& space = track->OwnTransform();
    const std::optional<Vector3> point = EventCamera::TouchOnPlane(space, space.Position());
    if (!point)
        return std::nullopt;
    const int axis = IsHorizontal() ? 0 : 1;
    const Rect rect = track->LocalRect();
    const float share = (space.InverseTransformPoint(*point)[axis] - rect.Min()[axis]) / rect.Size()[axis];
    // With a track from -50 to 50, a touch at 30 gives 0.8, or 0.2 when reversed.
    return IsReversed() ? 1 - share : share;
}

bool Slider::GripsHandle(float) const {
    return thumb && EventCamera::CurrentTouch()->pressed == thumb->GetSceneObject();
}

void Slider::OnPress(bool isPressed) {
    if (!isPressed) {
        if (IsActiveAndEnabled())
            onDragFinished();
        return;
    }
    if (const std::optional<float> share = TouchShare()) {
        const bool grips = GripsHandle(*share);
        // A handle at 0.5 pressed at 0.45 stores 0.05, so the first drag does not make it jump to
        // the pointer.
        mGrip = grips ? ThumbShare() - *share : 0;
        if (!grips)
            Value(ValueAt(*share));
    }
}

void Slider::OnDrag(const Vector2&) {
    if (const std::optional<float> share = TouchShare())
        Value(ValueAt(*share + mGrip));
}

void SliderPart::OnPress(bool isPressed) {
    if (slider)
        slider->OnPress(isPressed);
}

void SliderPart::OnDrag(const Vector2& delta) {
    if (slider)
        slider->OnDrag(delta);
}

} // namespace Host
