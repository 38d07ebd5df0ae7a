#pragma once

#include "core/Prelude.h"
#include "host/gesture/Gesture.h"
#include "host/math/Math.h"
#include "host/object/Behaviour.h"
#include "host/toolkit/event/PointerHandler.h"

#include <array>

namespace Host {
class Collider;
} // namespace Host

namespace UEDialog {

/// Moves content with one finger, lets it glide on, and keeps its widgets covering an area. The UI root ticks it.
/// Main thread only.
///
/// The area is measured in the space of an origin object, which stays where the behaviour started and at its parent's
/// scale, however the content moves or is scaled.
class UE_SCRIPT UITouchDragMove : public Behaviour, public PointerHandler {
public:
    enum class DragEffect : int32_t {
        /// The content stops at the area's edge.
        None = 0,
        /// It may be dragged beyond, and springs back.
        Spring = 1,
    };
    enum class MoveDirection : int32_t { Horizontal = 0, Vertical = 1, Both = 2 };

    /// A slanted track for the content, given by marker objects.
    struct UE_SCRIPT UE_RECORD UE_BY_REFERENCE CustomDirection {
        Vector3 mMoveDirection = Vector3::One();
        bool enable = false;
        Handle<Transform> areaStart;
        Handle<Transform> areaEnd;
        Handle<Transform> contentStart;
        Handle<Transform> contentEnd;

        UE_HIDDEN void Init(const Handle<Transform>& t, Vector3& center, Vector3& size);
        void CalculateCustomDirction();
        /// The area that the area markers span, in the space of `t`.
        UE_HIDDEN void CalculateRelativeCenterAndSize(const Handle<Transform>& t, Vector3& center, Vector3& size) const;
        Bounds CalculateRelativeBounds(const Handle<Transform>& t) const;
        /// Turns a step onto the track, with its full length. The axis that `moveDir` keeps gives its sense.
        Vector3 ChangeToCustomOffset(const Vector3& offset, MoveDirection moveDir) const;
        void SetContentStartAndEnd(const Handle<Transform>& start, const Handle<Transform>& end);
        Vector3 GetMoveDirection() const { return mMoveDirection; }
        Vector3 GetAreaStartPosition(bool isWorldSpace) const;
        Vector3 GetAreaEndPosition(bool isWorldSpace) const;
    };

    /// Without one, its own transform.
    UE_SAVED Handle<Transform> target;
    UE_SAVED Vector3 center;
    UE_SAVED Vector3 size{300, 200, 0};
    UE_SAVED DragEffect dragEffect = DragEffect::Spring;
    /// The percentage of each step that goes into the momentum.
    UE_SAVED float momentumAmount = 35;
    UE_SAVED float speed = 1;
    UE_SAVED bool enable = true;
    /// Whether it follows a finger anywhere on the screen, instead of the presses on its collider.
    UE_SAVED bool touchAnyWhere = true;
    UE_SAVED MoveDirection moveDirection = MoveDirection::Both;
    UE_SAVED CustomDirection customDirection;

    UE_HIDDEN static void UpdateUITouchDragMove();
    UE_HIDDEN static void LateUpdateUITouchDragMove();
    virtual void _Update();
    /// The glide, in unscaled time.
    virtual void _LateUpdate();

    void OnPress(bool pressed) override;
    /// Goes by the touch's position, not by `delta`.
    void OnDrag(const Vector2& delta) override;
    /// Measures the content again, and pulls it back into the area.
    void RefreshDragMove();
    void EnableTouchAnyWhere(bool enableTouchAnyWhere);

    /// Springs there.
    void SetTargetPosition(const Vector3& localPos);
    void Move(const Vector3& worldDelta);
    /// The target lands on the nearest whole local x and y.
    void SetTargetWorldPosition(const Vector3& worldPos);
    /// Stops the glide, on whole local coordinates.
    void CancelMovement();
    void CancelSpring();

    void UpdateBounds();
    /// Answers whether `content` had to move. An immediate move takes `targetBounds` along.
    UE_HIDDEN bool ConstrainTargetToBounds(const Handle<Transform>& content, Bounds& targetBounds, bool immediate);
    virtual Vector3 CalculateConstrainOffset(const Vector3& min, const Vector3& max);
    Vector3 GetOffsetAlongMoveDirection(const Vector3& offset) const;
    /// The area's centre, and then its size.
    UE_PROPERTY std::array<float, 6> finalClipRegion() const;
    UE_PROPERTY std::array<Vector3, 4> worldCorners() const;
    /// In the origin's space.
    std::array<Vector3, 4> GetTargetCorners() const;

    bool IsUseCustomDirection() const { return customDirection.enable; }
    void SetCustomContentStartAndEnd(const Handle<Transform>& contentStart, const Handle<Transform>& contentEnd);
    Vector3 GetCustomMoveDirection() const;
    Vector3 GetCustomAreaStartPosition(bool isWorldSpace) const;
    Vector3 GetCustomAreaEndPosition(bool isWorldSpace) const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouchStart(const Gesture& gesture);
    void OnTouchDown(const Gesture& gesture);
    void OnTouchUp(const Gesture& gesture);
    bool AcceptsPresses() const;
    void Press(int touchId);
    void Lift(int touchId);
    void DragTo(int touchId, const Vector2& screenPoint);
    void Drag(Vector3 worldOffset);
    Vector3 WithoutLockedAxis(const Vector3& offset) const;
    /// Ends the glide when the target had to be moved, and answers that.
    bool Constrain(bool immediate);
    /// Puts the origin back where the area was at the start, at the parent's scale.
    void PlaceOrigin();

    Plane mPlane;
    /// Where the target would be without the rounding.
    Vector3 mTargetPos;
    Vector3 mLastPos;
    Vector3 mMomentum;
    Bounds mBounds;
    int mTouchID = 0;
    /// False until a drag step has recorded `mLastPos`.
    bool mStarted = false;
    bool mPressed = false;
    Handle<Transform> mTrans;
    Vector3 mOriPos;
    Handle<Collider> mCachedCollider;
};

} // namespace UEDialog
