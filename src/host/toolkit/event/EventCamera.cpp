/*
 * Sends pointer events to the objects beneath fingers and the mouse. Each frame every pointer is
 * handled in turn: a ray cast through the event cameras finds the object under it, and a
 * short-lived dispatch makes it the current pointer and turns its movement, press or release into
 * handler calls. All event cameras share one state, which also holds hover, selection and the last
 * click. Handlers run in the middle of this and may change that state, so values are copied or
 * stored before they are called. A late step reacts to changes of the screen size.
 */
#include "host/toolkit/event/EventCamera.h"

#include "host/gesture/GestureRecognizer.h"
#include "host/input/Input.h"
#include "host/object/FrameLoop.h"
#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/Transform.h"
#include "host/physics/Physics.h"
#include "host/render/Camera.h"
#include "host/system/Screen.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/event/PointerHandler.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/widget/Widget.h"

#include <map>

namespace Host {
namespace {

/// How far, in screen pixels, a pointer must move before it drags, and may move and still click.
struct Thresholds {
    float drag;
    float click;
};
constexpr Thresholds kMouseThresholds{4, 10};
constexpr Thresholds kFingerThresholds{10, 30};
constexpr double kDoubleClickSeconds = 0.35;
constexpr float kLeastTouchableAlpha = 0.001f;

// `currentTouch` points at `mouse` or into `fingers`. The map keeps the addresses of its entries
// when others are added, which a vector would not.
struct DispatchState {
    PointerTouch mouse{.id = EventCamera::kMouseId};
    std::map<int, PointerTouch> fingers;
    PointerTouch* currentTouch = nullptr;
    int currentTouchId = EventCamera::kMouseId;
    Handle<Camera> currentCamera;
    Vector2 lastEventPosition;
    Vector3 lastWorldPosition;
    Handle<SceneObject> lastHit;
    Handle<Camera> lastHitCamera;
    Handle<SceneObject> hovered;
    Handle<SceneObject> mouseOver;
    Handle<SceneObject> selected;
    Handle<SceneObject> lastClicked;
    double lastClickSeconds = 0;
    std::optional<std::pair<int, int>> screenSize;
    // Kept between casts for reuse. A hit returned by `FrontmostHit` points into it, and so lasts
    // only until the next cast.
    List<RayHit> hits;
};

DispatchState& State() {
    static DispatchState state;
    return state;
}

const FrameHook kForgetPointers(FramePhase::Shutdown, [] {
    State() = {};
    EventCamera::onScreenResize.Clear();
});

/// The object is taken by value: a handler may overwrite the field that it came from.
template <class... Parameters, class... Arguments>
void Send(const Handle<SceneObject> object, void (PointerHandler::*event)(Parameters...),
          const Arguments... arguments) {
    if (!object || !object->ActiveInHierarchy())
        return;
    for (const Handle<PointerHandler>& handler : object->GetComponents<PointerHandler>()) {
        // Checked again for each handler, since an earlier one may have destroyed it.
        if (handler)
            Log::Guard("Pointer event", [&] { (handler.Get()->*event)(arguments...); });
    }
}

/// Where a collider stands in the drawing order: by its own widget, or else by the lowest one below it.
/// None when it cannot be seen at that point.
std::optional<std::pair<int, int>> TouchDepth(const RayHit& hit) {
    const SceneObject& object = hit.collider->OwnObject();
    const Handle<Panel> panel = object.GetComponentInParent<Panel>();
    const Handle<LayoutRect> rect = object.GetComponentInParent<LayoutRect>();
    if ((panel && !panel->ShowsPoint(hit.point)) || (rect && rect->FinalAlpha() < kLeastTouchableAlpha))
        return std::nullopt;

    std::optional<int> depth;
    if (const Handle<Widget> own = object.GetComponent<Widget>()) {
        depth = own->Depth();
    } else {
        // Children at depths 7, 3 and 5 give 3. With no widget at all the depth counts as 0.
        for (const Handle<Widget>& widget : object.GetComponentsInChildren<Widget>())
            depth = Math::Min(depth.value_or(widget->Depth()), widget->Depth());
    }
    // Pairs compare the panel first: (1, 0) lies in front of (0, 50).
    return std::pair(panel ? panel->Depth() : 0, depth.value_or(0));
}

const RayHit* FrontmostHit(const EventCamera& events, const Camera& camera, const Vector2& position) {
    if (!camera.PixelRect().Contains(position))
        return nullptr;
    List<RayHit>& hits = State().hits;
    // A layer must be in both masks to be hit.
    Physics::RaycastInto(hits, camera.ScreenPointToRay(Vector3(position)), camera.farClip - camera.nearClip,
                         camera.cullingMask & events.eventReceiverMask);
    const RayHit* best = nullptr;
    std::pair<int, int> bestDepth;
    for (const RayHit& hit : hits) {
        const auto depth = TouchDepth(hit);
        // With `Distance` the first visible hit in the list stays the best. With `WidgetDepth` a
        // later one must be strictly higher, so of equals the earlier one wins.
        if (depth && (!best || (events.hitOrder == EventCamera::HitOrder::WidgetDepth && *depth > bestDepth))) {
            best = &hit;
            bestDepth = *depth;
        }
    }
    return best;
}

/// Makes one pointer the current one while it lives, and turns its steps into events.
class Dispatch {
public:
    // `mWasOver` is set before the body casts the new ray, so it still holds what was under the
    // pointer in the step before.
    Dispatch(PointerTouch& touch, const Vector2& position) : mTouch(touch), mWasOver(touch.current) {
        DispatchState& state = State();
        // Going from (100, 50) to (104, 53) gives (4, 3). The exchange stores the new position and
        // hands back the old one.
        touch.delta = position - std::exchange(touch.position, position);
        touch.current = EventCamera::Raycast(position);
        state.currentTouch = &touch;
        state.currentTouchId = touch.id;
        state.lastEventPosition = position;
        state.hovered = touch.current;
        // While it is down, a pointer keeps the camera that it pressed through, even over objects
        // that another camera draws. If there is no camera to take, the previous one stays.
        if (const Handle<Camera> camera = touch.isDown && touch.camera ? touch.camera : state.lastHitCamera)
            state.currentCamera = camera;
    }
    ~Dispatch() { State().currentTouch = nullptr; }

    void Press() {
        // A press that is still open is ended first, without a click, so that its object gets the
        // matching `OnPress(false)`.
        if (mTouch.isDown)
            Release(false);
        mTouch.isDown = true;
        // The way to the pressed point must not count towards the drag.
        mTouch.delta = mTouch.totalDelta = {};
        mTouch.clickNotification = PointerTouch::ClickNotification::Always;
        mTouch.pressed = mTouch.current;
        mTouch.camera = State().currentCamera;
        Send(mTouch.pressed, &PointerHandler::OnPress, true);
        // Pressing on nothing passes null here and so clears the selection.
        EventCamera::SelectedObject(mTouch.pressed);
    }

    void Move() {
        if (!mTouch.isDown || mTouch.delta == Vector2::Zero())
            return;
        mTouch.totalDelta += mTouch.delta;
        const Thresholds& thresholds = mTouch.id == EventCamera::kMouseId ? kMouseThresholds : kFingerThresholds;
        const float distance = mTouch.totalDelta.Magnitude();
        if (!mTouch.dragStarted) {
            // A mouse total of (4, 3) is 5 pixels long and passes the limit of 4; a finger would
            // need more than 10. A press on nothing never becomes a drag.
            if (distance <= thresholds.drag || !mTouch.pressed)
                return;
            mTouch.dragStarted = true;
            // The first `OnDrag` carries the whole distance since the press, so the movement below
            // the threshold is not lost.
            mTouch.delta = mTouch.totalDelta;
            // If the pointer has already left the pressed object when the drag starts, that object
            // still gets its `OnDragOut`.
            mWasOver = mTouch.pressed;
            Send(mTouch.pressed, &PointerHandler::OnDragStart);
        }
        Send(mTouch.pressed, &PointerHandler::OnDrag, mTouch.delta);
        if (mWasOver != mTouch.current) {
            Send(mWasOver, &PointerHandler::OnDragOut, mTouch.pressed);
            Send(mTouch.current, &PointerHandler::OnDragOver, mTouch.pressed);
        }
        // `distance` is the straight line from the press, not the length of the path. Once set to
        // `None`, the click does not come back when the pointer returns.
        if (mTouch.clickNotification == PointerTouch::ClickNotification::BasedOnDelta && distance > thresholds.click)
            mTouch.clickNotification = PointerTouch::ClickNotification::None;
    }

    /// A touch that the system took away neither clicks nor drops.
    void Release(bool lifted) {
        if (!mTouch.isDown)
            return;
        const Handle<SceneObject> pressed = mTouch.pressed;
        if (mTouch.dragStarted)
            Send(pressed, &PointerHandler::OnDragEnd);
        Send(pressed, &PointerHandler::OnPress, false);
        // Cleared only after both events, so `IsPressed` is still true in `OnDragEnd` and
        // `OnPress(false)`, but false in `OnClick` and `OnDrop`.
        mTouch.isDown = false;
        if (lifted && pressed) {
            // A pointer that slid off a small object without starting a drag still counts as
            // having stayed, and can click.
            const bool stayed = mTouch.current == pressed || !mTouch.dragStarted;
            if (!stayed)
                Send(mTouch.current, &PointerHandler::OnDrop, pressed);
            else if (mTouch.clickNotification != PointerTouch::ClickNotification::None)
                Click(pressed);
        }
        mTouch.pressed = nullptr;
        mTouch.dragStarted = false;
    }

private:
    static void Click(const Handle<SceneObject>& object) {
        DispatchState& state = State();
        const double now = Time::RealSeconds();
        const bool second = state.lastClicked == object && now - state.lastClickSeconds < kDoubleClickSeconds;
        // Forgetting the object after a double click makes a third one start anew: clicks at 0,
        // 0.2 and 0.4 seconds give single, double, single.
        state.lastClicked = second ? nullptr : object;
        state.lastClickSeconds = now;
        Send(object, &PointerHandler::OnClick);
        if (second)
            Send(object, &PointerHandler::OnDoubleClick);
    }

    PointerTouch& mTouch;
    Handle<SceneObject> mWasOver;
};

void ProcessFinger(const Touch& finger) {
    DispatchState& state = State();
    PointerTouch& touch = state.fingers[finger.fingerId];
    touch.id = finger.fingerId;
    Dispatch dispatch(touch, finger.position);
    if (finger.phase == TouchPhase::Began)
        dispatch.Press();
    else
        dispatch.Move();
    // The last movement is sent before the release, so a drag ends at the final position.
    if (finger.IsLifted()) {
        dispatch.Release(finger.phase == TouchPhase::Ended);
        state.hovered = touch.current = nullptr;
    }
}

void ProcessMouse() {
    DispatchState& state = State();
    PointerTouch& mouse = state.mouse;
    const bool held = Input::IsMouseHeld(0);
    // An idle mouse costs no ray cast. In return, an object that moves under a resting mouse gets
    // no `OnHover` until the mouse is used again.
    if (!held && !mouse.isDown && Input::WheelDelta() == 0 && Input::MousePosition() == mouse.position)
        return;
    Dispatch dispatch(mouse, Input::MousePosition());
    dispatch.Move();
    if (!held)
        dispatch.Release(true);
    // Hover stays with its object while the button is down, and moves on after the release above.
    if (!mouse.isDown && state.mouseOver != mouse.current) {
        Send(std::exchange(state.mouseOver, mouse.current), &PointerHandler::OnHover, false);
        Send(mouse.current, &PointerHandler::OnHover, true);
    }
    if (Input::WasMousePressed(0))
        dispatch.Press();
    if (Input::WheelDelta() != 0)
        Send(mouse.current, &PointerHandler::OnScroll, Input::WheelDelta());
}

/// Ends the presses of fingers that were lifted while no event camera ran.
void ReleaseLostFingers() {
    for (auto& [id, touch] : State().fingers) {
        const auto isSame = [&touch = touch](const Touch& finger) { return finger.fingerId == touch.id; };
        // The temporary makes the lost finger the current touch during its release. Passing its
        // own position gives a delta of zero.
        if (touch.isDown && std::ranges::none_of(Input::Touches(), isSame))
            Dispatch(touch, touch.position).Release(false);
    }
}

} // namespace

PointerTouch* EventCamera::CurrentTouch() {
    return State().currentTouch;
}

int EventCamera::CurrentTouchId() {
    return State().currentTouchId;
}

Handle<Camera> EventCamera::CurrentCamera() {
    return State().currentCamera;
}

Vector2 EventCamera::LastEventPosition() {
    return State().lastEventPosition;
}

Vector3 EventCamera::LastWorldPosition() {
    return State().lastWorldPosition;
}

Handle<SceneObject> EventCamera::LastHitObject() {
    return State().lastHit;
}

Handle<SceneObject> EventCamera::HoveredObject() {
    return State().hovered;
}

Handle<SceneObject> EventCamera::SelectedObject() {
    return State().selected;
}

void EventCamera::SelectedObject(const Handle<SceneObject>& object) {
    Handle<SceneObject>& selected = State().selected;
    if (selected == object)
        return;
    // A copy, because the reference may lead to a field that a handler overwrites.
    const Handle<SceneObject> chosen = object;
    Send(std::exchange(selected, chosen), &PointerHandler::OnSelect, false);
    // The handler that lost the selection may have selected something else, and then `chosen` must
    // not be told that it has it.
    if (selected == chosen)
        Send(chosen, &PointerHandler::OnSelect, true);
}

bool EventCamera::IsTouchDown(int touchId) {
    const auto finger = State().fingers.find(touchId);
    return touchId == kMouseId ? State().mouse.isDown : finger != State().fingers.end() && finger->second.isDown;
}

bool EventCamera::IsPressed(const Handle<SceneObject>& object) {
    const auto presses = [&](const PointerTouch& touch) { return touch.isDown && touch.pressed == object; };
    return object && (presses(State().mouse) ||
                      std::ranges::any_of(State().fingers, [&](const auto& entry) { return presses(entry.second); }));
}

Handle<SceneObject> EventCamera::Raycast(const Vector2& screenPosition) {
    DispatchState& state = State();
    // Cleared first, so that a miss leaves no hit behind. The world position keeps its last value
    // instead.
    state.lastHit = nullptr;
    state.lastHitCamera = nullptr;
    LiveList<EventCamera>::Instance().ForEach([&](const EventCamera& events) {
        const Handle<Camera> camera = events.GetComponent<Camera>();
        // A camera that is not deeper than the one that already hit cannot win, so its cast is
        // spared. Among equals the first to hit wins.
        if (!camera || !camera->Enabled() || (state.lastHitCamera && state.lastHitCamera->depth >= camera->depth))
            return;
        if (const RayHit* hit = FrontmostHit(events, *camera, screenPosition)) {
            state.lastHit = hit->collider->GetSceneObject();
            state.lastHitCamera = camera;
            state.lastWorldPosition = hit->point;
        }
    });
    return state.lastHit;
}

Handle<Camera> EventCamera::CameraForLayer(int layer) {
    Handle<Camera> best;
    LiveList<EventCamera>::Instance().ForEach([&](const EventCamera& events) {
        const Handle<Camera> camera = events.GetComponent<Camera>();
        // The mask keeps the shift within 0..31, so layer 33 is looked up as layer 1.
        if (camera && (camera->cullingMask >> (layer & 31) & 1) && (!best || camera->depth > best->depth))
            best = camera;
    });
    return best;
}

std::optional<Vector3> EventCamera::TouchOnPlane(const Transform& facing, const Vector3& point) {
    const DispatchState& state = State();
    if (!state.currentTouch || !state.currentCamera)
        return std::nullopt;
    const Ray ray = state.currentCamera->ScreenPointToRay(Vector3(state.currentTouch->position));
    float distance = 0;
    if (!Plane(facing.Forward(), point).Raycast(ray, distance))
        return std::nullopt;
    return ray.GetPoint(distance);
}

void EventCamera::UpdateAll() {
    // A current touch means that a handler called this. A nested round would replace the pointer
    // whose event is still being sent.
    if (LiveList<EventCamera>::Instance().Count() == 0 || State().currentTouch)
        return;
    ReleaseLostFingers();
    for (int i = 0; i < Input::TouchCount(); ++i)
        ProcessFinger(Input::GetTouch(i));
    // While there are touches, the mouse state is left as it is.
    if (Input::TouchCount() == 0)
        ProcessMouse();
}

void EventCamera::LateUpdateAll() {
    const std::pair size(Screen::Width(), Screen::Height());
    // The first call without a stored size compares the size with itself, and so only records it.
    if (std::exchange(State().screenSize, size).value_or(size) == size)
        return;
    // The order matters: anchors follow after the roots have been updated, and listeners come
    // last.
    RootScaler::UpdateAll();
    LayoutRect::UpdateAllAnchors();
    Log::Guard("Screen resize", [] { onScreenResize(); });
}

void EventCamera::OnEnable() {
    LiveList<EventCamera>::Instance().Add(this);
    // This asks through `Raycast`, so each question also overwrites the last hit object and
    // camera.
    GestureRecognizer::isOverWidget = [](const Vector2& position) { return static_cast<bool>(Raycast(position)); };
    // Recorded now, so that a change before the first late step is noticed.
    if (!State().screenSize)
        State().screenSize.emplace(Screen::Width(), Screen::Height());
}

void EventCamera::OnDisable() {
    LiveList<EventCamera>::Instance().Remove(this);
}

} // namespace Host
