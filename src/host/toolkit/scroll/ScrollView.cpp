/*
 * Moves a panel's content by pointer, wheel, scroll bar or momentum, and pulls it back when it
 * leaves the view. `Press` fixes the grip, `Drag` follows the pointer and blends its path into
 * `mMomentum`, and `FinishDrag` leaves the rest to a spring or to `Glide`, which `LateTick` runs.
 * Apart from the spring, moves go through `MoveRelative`, which also refreshes the bars; a changed
 * bar comes back in through `OnBarMoved`. Positions rest on the cached `ContentBounds`, so code
 * that alters the content without changing the panel's widget set must call `InvalidateBounds`.
 */
#include "host/toolkit/scroll/ScrollView.h"

#include "host/object/SceneObject.h"
#include "host/object/Time.h"
#include "host/object/Transform.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/control/ScrollBar.h"
#include "host/toolkit/event/EventCamera.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/PanelSpring.h"
#include "host/toolkit/scroll/ScrollMath.h"

namespace Host {
namespace {

/// Sizes and offsets below this many units are rounding.
constexpr float kSlack = 0.05f;
constexpr float kSpringBackStrength = 8;
/// Beyond its ends the content follows the pointer by this share, and a glide keeps this share of its speed a frame.
constexpr float kOverstretchShare = 0.5f;
/// The weight of the latest frame in the momentum.
constexpr float kMomentumBlend = 0.6f;
constexpr float kNeutralMomentumAmount = 20;
constexpr float kMomentumFrameSeconds = 1.0f / 60;
/// In units per sixtieth of a second.
constexpr float kRestingSpeed = 0.1f;
// Opacity per second: a full fade in takes about 167 ms and a full fade out about 333 ms.
constexpr float kBarFadeInPerSecond = 6;
constexpr float kBarFadeOutPerSecond = 3;

} // namespace

Handle<Panel> ScrollView::OwnPanel() const {
    return GetComponent<Panel>();
}

Bounds ScrollView::ContentBounds() const {
    const Handle<Panel> panel = OwnPanel();
    const uint32_t widgetSet = panel ? panel->WidgetSetVersion() : 0;
    // The exchange comes first so that the new version is recorded even when the bounds are
    // already missing. Bounds are relative to this object, so scrolling, which moves the object
    // itself, leaves them valid.
    if (std::exchange(mMeasuredWidgetSet, widgetSet) != widgetSet || !mBounds) {
        mBounds = WidgetBounds::OfContent(GetTransform(), GetTransform());
        if (contentFrame && contentFrame->OwnObject().ActiveSelf())
            mBounds->Encapsulate(WidgetBounds::Relative(GetTransform(), contentFrame->GetTransform()));
    }
    return *mBounds;
}

Vector2 ScrollView::Overhang() const {
    const Handle<Panel> panel = OwnPanel();
    const Vector2 excess = panel ? ContentBounds().Size().XY() - panel->ContentRect().Size() : Vector2();
    return {excess.x > kSlack ? excess.x : 0, excess.y > kSlack ? excess.y : 0};
}

Vector2 ScrollView::AlongAxes(const Vector2& offset) const {
    return {CanMoveHorizontally() ? offset.x : 0, CanMoveVertically() ? offset.y : 0};
}

Vector2 ScrollView::ConstrainOffset() const {
    const Handle<Panel> panel = OwnPanel();
    if (!panel)
        return {};
    const Rect view = panel->ContentRect();
    const Bounds content = ContentBounds();
    Vector2 offset = ScrollMath::ConstrainOffset(content, {Vector3(view.Center()), Vector3(view.Size())}).XY();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis with room to spare rests at the pivot instead: a view of 100 and content of 40
        // leave 60, so a pivot of 0.5 puts the content 30 from the view's low edge.
        if (const float room = view.Size()[axis] - content.Size()[axis]; room > 0)
            offset[axis] = view.Min()[axis] + room * PivotOffset(contentPivot)[axis] - content.Min()[axis];
    }
    offset = AlongAxes(offset);
    return offset.Magnitude() > kSlack ? offset : Vector2();
}

void ScrollView::MoveRelative(const Vector3& offset) {
    const Handle<Panel> panel = OwnPanel();
    if (!panel || !offset.IsFinite())
        return;
    const Transform& transform = OwnTransform();
    // Offsets come in the object's own space, but its position counts in the parent's, hence the
    // scale first and the rotation after it.
    panel->ScrollTo(transform.LocalPosition() +
                    transform.LocalRotation() * Vector3::Scale(offset, transform.LocalScale()));
    UpdateScrollBars(false);
}

void ScrollView::MoveInWorld(const Vector3& offset) {
    MoveRelative(Vector3(AlongAxes(OwnTransform().InverseTransformVector(offset).XY())));
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 offset(ConstrainOffset());
    if (offset == Vector3::Zero())
        return false;
    // Leftover momentum would let `Glide` push against the pull-back in the following ticks.
    mMomentum = {};
    const Transform& transform = OwnTransform();
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        MoveRelative(offset);
    } else {
        const Vector3 inParent = transform.LocalRotation() * Vector3::Scale(offset, transform.LocalScale());
        PanelSpring::Begin(GetSceneObject(), transform.LocalPosition() + inParent, kSpringBackStrength);
    }
    return true;
}

void ScrollView::SetDragAmount(float x, float y) {
    const Handle<Panel> panel = OwnPanel();
    if (!panel)
        return;
    PanelSpring::Cancel(GetSceneObject());
    mMomentum = {};
    const Rect view = panel->ContentRect();
    const Bounds content = ContentBounds();
    const Vector2 room = view.Size() - content.Size().XY();
    const Vector2 pivot = PivotOffset(contentPivot);
    // `room` is negative for larger content: a view of 100 and content of 300 give -200, so an `x`
    // of 0.25 puts the content's left 50 before the view's. `y` counts from the top while the
    // rects grow upwards, hence the 1 minus.
    const Vector2 share(room.x > 0 ? pivot.x : Math::Clamp01(x), room.y > 0 ? pivot.y : 1 - Math::Clamp01(y));
    MoveRelative(Vector3(AlongAxes(view.Min() + Vector2::Scale(room, share) - content.Min().XY())));
}

void ScrollView::UpdatePosition() {
    InvalidateBounds();
    OnBarMoved();
}

void ScrollView::OnBarMoved() {
    const Vector2 pivot = PivotOffset(contentPivot);
    SetDragAmount(horizontalScrollBar ? horizontalScrollBar->Value() : pivot.x,
                  verticalScrollBar ? verticalScrollBar->Value() : 1 - pivot.y);
}

void ScrollView::ResetPosition() {
    InvalidateBounds();
    SetDragAmount(PivotOffset(contentPivot).x, 1 - PivotOffset(contentPivot).y);
}

void ScrollView::UpdateScrollBars(bool recalculateBounds) {
    if (recalculateBounds)
        InvalidateBounds();
    const Handle<Panel> panel = OwnPanel();
    if (!panel || (!horizontalScrollBar && !verticalScrollBar))
        return;
    const auto show = [](const Handle<ProgressBar>& bar, float viewSize, float hiddenBefore, float hiddenAfter) {
        if (!bar)
            return;
        // What the content is stretched beyond one end shortens the handle.
        const float hidden = Math::Max(hiddenBefore, 0) + Math::Max(hiddenAfter, 0);
        // With 50 hidden before a view of 100 and 150 after it, the value is 50 / 200 = 0.25 and
        // the handle's share is 100 / 300. When nothing is hidden the value is 0, which avoids a
        // division by zero.
        bar->SetValue(hidden > kSlack ? Math::Max(hiddenBefore, 0) / hidden : 0, false);
        if (const Handle<ScrollBar> scrollBar = As<ScrollBar>(bar))
            scrollBar->BarSize(viewSize / (viewSize + hidden));
    };
    const Rect view = panel->ContentRect();
    const Bounds content = ContentBounds();
    show(horizontalScrollBar, view.width, view.x - content.Min().x, content.Max().x - view.XMax());
    show(verticalScrollBar, view.height, content.Max().y - view.YMax(), view.y - content.Min().y);
}

bool ScrollView::MayDrag() const {
    return IsActiveAndEnabled() && enableDrag && (!disableDragIfFits || AlongAxes(Overhang()) != Vector2::Zero());
}

void ScrollView::Press(bool pressed) {
    if (!pressed) {
        // Another touch's release leaves the drag alone; without a current touch, the release
        // counts for whichever touch holds the content.
        if (mTouchId && (!EventCamera::CurrentTouch() || mTouchId == EventCamera::CurrentTouchId()))
            FinishDrag();
        return;
    }
    const std::optional<Vector3> grip = EventCamera::TouchOnPlane(OwnTransform(), EventCamera::LastWorldPosition());
    InvalidateBounds();
    if (!grip || !MayDrag())
        return;
    mTouchId = EventCamera::CurrentTouchId();
    mGrip = *grip;
    mMomentum = {};
    mPastEnd = false;
    PanelSpring::Cancel(GetSceneObject());
}

void ScrollView::FinishDrag() {
    mTouchId.reset();
    if (dragEffect == DragEffect::None)
        mMomentum = {};
    if (restrictWithinPanel)
        RestrictWithinBounds(false);
    // `onDragFinished` pairs with `onDragStarted`: a press without a drag ends silently.
    if (std::exchange(mDragging, false))
        onDragFinished();
}

void ScrollView::Drag() {
    const std::optional<Vector3> pointer = EventCamera::TouchOnPlane(OwnTransform(), mGrip);
    if (mTouchId != EventCamera::CurrentTouchId() || !pointer || !enableDrag)
        return;
    EventCamera::CurrentTouch()->clickNotification = PointerTouch::ClickNotification::BasedOnDelta;
    if (!std::exchange(mDragging, true))
        onDragStarted();

    const Transform& transform = OwnTransform();
    const Vector3 moved = *pointer - std::exchange(mGrip, *pointer);
    Vector3 offset = transform.TransformVector(Vector3(AlongAxes(transform.InverseTransformVector(moved).XY())));
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && ConstrainOffset() != Vector2::Zero())
        offset *= kOverstretchShare;
    // The floor of a quarter frame keeps a very short frame from turning a small move into a huge
    // speed. At 60 frames a second, a move of 10 with amount 35 gives 17.5, and from rest the
    // blend stores 10.5.
    const float frames = Math::Max(Time::UnscaledDelta() / kMomentumFrameSeconds, 0.25f);
    mMomentum = Vector3::Lerp(mMomentum, offset / frames * (momentumAmount / kNeutralMomentumAmount), kMomentumBlend);
    MoveInWorld(offset);

    if (!restrictWithinPanel)
        return;
    // The ends are noted before the content is pulled back, since afterwards no offset would be
    // left to tell which end was passed.
    NoteEnds(ConstrainOffset());
    if (constrainOnDrag || dragEffect != DragEffect::MomentumAndSpring || isDisableEdgeDrag)
        RestrictWithinBounds(true);
}

void ScrollView::NoteEnds(const Vector2& pullBack) {
    const bool pastEnd = pullBack != Vector2::Zero();
    if (std::exchange(mPastEnd, pastEnd) || !pastEnd)
        return;
    // A negative `x` means that the left end was drawn into the view and must go back left; a
    // positive `y` means the same for the top.
    if (pullBack.x < 0 || pullBack.y > 0)
        onDraggedToStart();
    else
        onDraggedToEnd();
}

void ScrollView::Scroll(float notches) {
    InvalidateBounds();
    if (!MayDrag() || mTouchId)
        return;
    PanelSpring::Cancel(GetSceneObject());
    mMomentum = {};
    // Positive notches push the content down or right, which shows what lies nearer its start.
    MoveRelative((CanMoveVertically() ? Vector3::Down() : Vector3::Right()) * (notches * wheelStep));
    if (restrictWithinPanel)
        RestrictWithinBounds(true);
}

void ScrollView::Glide() {
    if (mMomentum.Equals(Vector3::Zero()))
        return;
    // A finger that rests before it lifts throws nothing.
    const Vector3 step = ScrollMath::Dampen(mMomentum, dampenStrength, Time::UnscaledDelta());
    // While the content is held, `Drag` moves it; only the fading of the momentum goes on here.
    if (mTouchId)
        return;
    MoveInWorld(step);
    const bool outside = restrictWithinPanel && ConstrainOffset() != Vector2::Zero();
    const bool givesWay = dragEffect == DragEffect::MomentumAndSpring && !isDisableEdgeDrag && !constrainOnDrag;
    // Outside, at the default damping and 17 ms a frame, a speed of 16 goes to 6.9, 2.9, 1.3 and
    // 0.5, so at world scale one it drops below the limit of 1 in the fourth frame and the spring
    // takes over. Without give it is zeroed, and the content is set back in the same frame.
    if (outside)
        mMomentum *= givesWay ? kOverstretchShare : 0;
    if (OwnTransform().InverseTransformVector(mMomentum).Magnitude() < (outside ? 10 * kRestingSpeed : kRestingSpeed)) {
        mMomentum = {};
        if (outside)
            RestrictWithinBounds(!givesWay);
    }
}

void ScrollView::FadeBar(const Handle<ProgressBar>& bar, bool needed) const {
    if (!bar || !bar->IsActiveAndEnabled())
        return;
    const bool moving =
        mDragging || !mMomentum.Equals(Vector3::Zero()) || EventCamera::IsPressed(bar->GetSceneObject());
    const bool shown =
        showScrollBars == BarMode::Always || (needed && (showScrollBars == BarMode::OnlyIfNeeded || moving));
    const float goal = shown ? 1 : 0;
    const float step = (shown ? kBarFadeInPerSecond : kBarFadeOutPerSecond) * Time::UnscaledDelta();
    if (bar->Alpha() != goal)
        bar->Alpha(mStarted ? Math::MoveTowards(bar->Alpha(), goal, step) : goal);
}

void ScrollView::LateTick() {
    const Handle<Panel> panel = OwnPanel();
    if (!panel)
        return;
    if (std::exchange(mShownWidgetSet, panel->WidgetSetVersion()) != panel->WidgetSetVersion() || !mStarted)
        UpdateScrollBars();
    // The release never arrives when the pressed object is inactive or gone by then.
    if (mTouchId && !EventCamera::IsTouchDown(*mTouchId))
        FinishDrag();
    Glide();
    for (const Handle<ProgressBar>& bar : {horizontalScrollBar, verticalScrollBar}) {
        // `mStarted` outlives a disable, so the handlers are added once. A bar has to be assigned
        // before the first tick with a panel if it is to scroll the content.
        if (bar && !mStarted)
            bar->onChange += {this, &ScrollView::OnBarMoved};
    }
    if (horizontalScrollBar)
        FadeBar(horizontalScrollBar, ShouldMoveHorizontally());
    if (verticalScrollBar)
        FadeBar(verticalScrollBar, ShouldMoveVertically());
    mStarted = true;
}

void ScrollView::LateUpdateAll() {
    LiveList<ScrollView>::Instance().Step("ScrollView", [](ScrollView& view) { view.LateTick(); });
}

void ScrollView::OnEnable() {
    LiveList<ScrollView>::Instance().Add(this);
    InvalidateBounds();
}

void ScrollView::OnDisable() {
    LiveList<ScrollView>::Instance().Remove(this);
    // A drag cut off here ends without `onDragFinished` and without a pull-back.
    mTouchId.reset();
    mDragging = false;
    mMomentum = {};
}

} // namespace Host
