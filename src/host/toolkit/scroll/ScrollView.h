#pragma once

#include "host/object/Basics.h"
#include "host/object/Component.h"
#include "host/toolkit/layout/Pivot.h"

namespace Host {

class LayoutRect;
class Panel;
class ProgressBar;

/// Scrolls the content of the panel on its object: the object moves, and the clip region is shifted back. Presses and
/// drags reach it through `DragScroll` components. Main thread only.
class UE_SCRIPT ScrollView : public Component {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect {
        None,
        /// The content glides on, and stops at its ends.
        Momentum,
        /// It also gives way at its ends, and springs back.
        MomentumAndSpring
    };
    enum class BarMode { Always, OnlyIfNeeded, WhenDragging };

    UE_SAVED Movement movement = Movement::Horizontal;
    UE_SAVED DragEffect dragEffect = DragEffect::MomentumAndSpring;
    /// Where content that is smaller than the view rests, and where `ResetPosition` goes.
    UE_SAVED WidgetPivot contentPivot = WidgetPivot::TopLeft;
    /// Whether the content is brought back into the view at all.
    UE_SAVED bool restrictWithinPanel = true;
    /// Whether that holds during a drag too, whatever the drag effect.
    UE_SAVED bool constrainOnDrag = false;
    UE_SAVED bool enableDrag = true;
    UE_SAVED bool disableDragIfFits = false;
    /// A drag that reaches an end goes on with momentum only, and constrained.
    UE_SAVED bool isDisableEdgeDrag = false;
    /// How hard a fling throws; at 20 the content leaves at the speed of the finger.
    UE_SAVED float momentumAmount = 35;
    UE_SAVED float dampenStrength = 9;
    /// Units per notch of the wheel.
    UE_SAVED float wheelStep = 60;
    /// Their values run from 0 at the left or top of the content to 1, also while they are hidden.
    UE_SAVED Handle<ProgressBar> horizontalScrollBar;
    UE_SAVED Handle<ProgressBar> verticalScrollBar;
    UE_SAVED BarMode showScrollBars = BarMode::OnlyIfNeeded;

    /// While it is active it counts as content, whatever its marks: it stands for items that have no widgets now.
    Handle<LayoutRect> contentFrame;

    Delegate<void()> onDragStarted;
    Delegate<void()> onDragFinished;
    /// These run once each time a drag pulls the content past its left or top end, or past the other one.
    Delegate<void()> onDraggedToStart;
    Delegate<void()> onDraggedToEnd;

    UE_PROPERTY Handle<Panel> OwnPanel() const;
    UE_PROPERTY bool CanMoveHorizontally() const { return movement != Movement::Vertical; }
    UE_PROPERTY bool CanMoveVertically() const { return movement != Movement::Horizontal; }
    /// Whether the content is larger than the view.
    UE_PROPERTY bool ShouldMoveHorizontally() const { return Overhang().x > 0; }
    UE_PROPERTY bool ShouldMoveVertically() const { return Overhang().y > 0; }
    UE_PROPERTY bool IsDragging() const { return mDragging; }
    /// In world units per sixtieth of a second.
    UE_PROPERTY Vector3 Momentum() const { return mMomentum; }
    UE_PROPERTY void Momentum(const Vector3& momentum) { mMomentum = momentum; }

    /// In the panel's space. Measured again after a press, after widgets came or went, and after `InvalidateBounds`.
    UE_PROPERTY Bounds ContentBounds() const;
    void InvalidateBounds() { mBounds.reset(); }

    /// Moves the content, in the panel's units.
    void MoveRelative(const Vector3& offset);
    /// Brings the content back into the view, at once or by a spring. Answers whether it had to.
    bool RestrictWithinBounds(bool instant);
    /// Scrolls to shares of the way from the content's left and top. An axis that cannot move is left alone.
    void SetDragAmount(float x, float y);
    /// Scrolls to the bars' values, or along an axis without a bar to the content pivot.
    void UpdatePosition();
    /// Scrolls to the content pivot.
    void ResetPosition();
    void UpdateScrollBars(bool recalculateBounds = true);

    // What `DragScroll` passes on, within the events of the current touch.
    void Press(bool pressed);
    void Drag();
    void Scroll(float notches);

    static void LateUpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// By how much the content is larger than the view.
    Vector2 Overhang() const;
    /// The move that brings the content back into the view.
    Vector2 ConstrainOffset() const;
    Vector2 AlongAxes(const Vector2& offset) const;
    bool MayDrag() const;
    void MoveInWorld(const Vector3& offset);
    void NoteEnds(const Vector2& pullBack);
    void FinishDrag();
    void OnBarMoved();
    void LateTick();
    void Glide();
    void FadeBar(const Handle<ProgressBar>& bar, bool needed) const;

    mutable std::optional<Bounds> mBounds;
    mutable uint32_t mMeasuredWidgetSet = 0;
    uint32_t mShownWidgetSet = 0;
    Vector3 mMomentum;
    /// Where the pointer last was, in the world.
    Vector3 mGrip;
    std::optional<int> mTouchId;
    bool mDragging = false;
    bool mPastEnd = false;
    bool mStarted = false;
};

} // namespace Host
