#pragma once

#include "host/object/Basics.h"
#include "host/object/Component.h"
#include "host/toolkit/layout/Pivot.h"

namespace Host {

class RootScaler;

/// Ties one edge of a rectangle to a target: a widget or panel, a camera's view, or else just a position.
struct UE_SCRIPT UE_RECORD EdgeAnchor {
    Handle<Transform> target;
    /// 0 is the target's left or bottom edge, 1 its right or top edge.
    float relative = 0;
    /// Units added to that, to the right or upward.
    int absolute = 0;
};

/// What widgets and panels share: a rectangle whose edges may be anchored, and an alpha that those below inherit.
/// Main thread only.
class UE_SCRIPT LayoutRect : public Component {
public:
    enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };

    UE_SAVED EdgeAnchor leftAnchor{nullptr, 0};
    UE_SAVED EdgeAnchor rightAnchor{nullptr, 1};
    UE_SAVED EdgeAnchor bottomAnchor{nullptr, 0};
    UE_SAVED EdgeAnchor topAnchor{nullptr, 1};
    UE_SAVED AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    /// While off, `UpdateAll` passes this rectangle by.
    UE_SAVED bool updateRect = true;

    UE_PROPERTY virtual float Alpha() const = 0;
    UE_PROPERTY virtual void Alpha(float alpha) = 0;
    /// Its own alpha times that of every widget and panel above it.
    UE_PROPERTY float FinalAlpha() const;

    /// In the space of its own object.
    UE_PROPERTY virtual Rect LocalRect() const = 0;
    UE_HIDDEN Corners LocalCorners() const { return CornersOf(LocalRect()); }
    UE_HIDDEN Corners WorldCorners() const;
    UE_PROPERTY Vector3 WorldCenter() const;

    UE_PROPERTY bool IsAnchored() const;
    /// Ties each edge to the same edge of `target`, with these offsets. No target removes the anchors.
    void SetAnchor(const Handle<Transform>& target, int left = 0, int bottom = 0, int right = 0, int top = 0);
    /// Follows the anchors now, whatever `updateAnchors` says.
    UE_MESSAGE void UpdateAnchors();
    /// Moves it by whole units in its parent's space, shifting the anchors' offsets to match.
    void MoveKeepingAnchors(float x, float y);

    /// The nearest widget or panel above its object.
    UE_HIDDEN LayoutRect* ParentRect() const;
    UE_PROPERTY Handle<RootScaler> Root() const;

    static void UpdateAll();
    /// Has every enabled rectangle follow its anchors once, as after a change of the screen.
    static void UpdateAllAnchors();

protected:
    /// Once, in the first tick that reaches it.
    virtual void OnStart() {}
    /// In the tick after `RequestUpdate`.
    virtual void OnUpdate() {}
    /// It was enabled or moved, or a widget or panel came or went above it.
    virtual void OnHierarchyChanged();
    /// Moves and sizes it to where `AnchoredEdges` puts it.
    virtual void ApplyAnchors() = 0;

    void RequestUpdate() { mUpdateRequested = true; }
    void EnsureStarted();
    bool HasStarted() const { return mStarted; }
    /// `current` with each anchored edge moved to its place, in the space of `space` (the world for null).
    Rect AnchoredEdges(const Rect& current, const Transform* space) const;
    /// Has every `FinalAlpha` worked out again.
    static void InvalidateAlphas() { ++sAlphaVersion; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

private:
    void Tick();
    void FollowAnchorsIfDue();
    void NotifyRectsBelow(const Transform& transform);

    static inline uint32_t sAlphaVersion = 1;
    /// Counts the passes over the anchors, so that each rectangle follows its own once, after its targets.
    static inline uint32_t sAnchorPass = 1;

    mutable Handle<LayoutRect> mParentRect;
    mutable float mFinalAlpha = 1;
    mutable uint32_t mAlphaVersion = 0;
    uint32_t mAnchorPass = 0;
    mutable bool mParentRectKnown = false;
    bool mStarted = false;
    bool mUpdateRequested = false;
    bool mAnchorsDue = true;
    bool mLeaving = false;
};

} // namespace Host
