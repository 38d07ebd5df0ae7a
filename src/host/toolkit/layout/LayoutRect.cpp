/*
 * Places rectangles by anchors to other transforms and works out the alpha that they inherit. Each
 * anchor pass has a number, and a rectangle that has followed in that pass is not placed again;
 * its targets go first, so that it measures their new edges. Parent rectangle and final alpha are
 * cached while it is enabled, and changes in the hierarchy are passed down the tree to renew them.
 */
#include "host/toolkit/layout/LayoutRect.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/toolkit/LiveList.h"
#include "host/toolkit/layout/RootScaler.h"
#include "host/toolkit/layout/WidgetBounds.h"

namespace Host {

float LayoutRect::FinalAlpha() const {
    // Only an enabled rectangle is sure to hear of changes above it.
    if (mAlphaVersion != sAlphaVersion || !IsActiveAndEnabled()) {
        const LayoutRect* parent = ParentRect();
        // An alpha that is not a number fails the comparison and becomes 0.
        const float alpha = Alpha() > 0 ? Math::Min(Alpha(), 1) : 0;
        // An alpha of 0.5 below a parent with a final 0.5 gives 0.25.
        mFinalAlpha = parent ? alpha * parent->FinalAlpha() : alpha;
        mAlphaVersion = sAlphaVersion;
    }
    return mFinalAlpha;
}

Corners LayoutRect::WorldCorners() const {
    return TransformCorners(OwnTransform().LocalToWorldMatrix(), LocalCorners());
}

Vector3 LayoutRect::WorldCenter() const {
    return OwnTransform().TransformPoint(Vector3(LocalRect().Center()));
}

bool LayoutRect::IsAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
}

void LayoutRect::SetAnchor(const Handle<Transform>& target, int left, int bottom, int right, int top) {
    leftAnchor = {target, 0, left};
    rightAnchor = {target, 1, right};
    bottomAnchor = {target, 0, bottom};
    topAnchor = {target, 1, top};
    UpdateAnchors();
}

void LayoutRect::UpdateAnchors() {
    // A new pass number lets rectangles that already followed in this frame do so again.
    ++sAnchorPass;
    mAnchorsDue = true;
    FollowAnchorsIfDue();
}

void LayoutRect::FollowAnchorsIfDue() {
    if (mAnchorPass == sAnchorPass || !(mAnchorsDue || updateAnchors == AnchorUpdate::OnUpdate))
        return;
    // Marked before the targets are visited, so that rectangles anchored to one another in a ring
    // do not recurse forever.
    mAnchorPass = sAnchorPass;
    mAnchorsDue = false;
    if (!IsAnchored())
        return;
    for (const EdgeAnchor* anchor : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) {
        const Handle<LayoutRect> target = anchor->target ? anchor->target->GetComponent<LayoutRect>() : nullptr;
        if (target && target->updateRect)
            target->FollowAnchorsIfDue();
    }
    ApplyAnchors();
}

Rect LayoutRect::AnchoredEdges(const Rect& current, const Transform* space) const {
    const auto place = [&](const EdgeAnchor& anchor, int axis, float unanchored) {
        if (!anchor.target)
            return unanchored;
        const Rect target = WidgetBounds::OutlineOf(*anchor.target, space, OwnTransform().Position());
        // On a target from 100 to 300, a relative 1 and an absolute -10 put the edge at 290.
        return target.Min()[axis] + target.Size()[axis] * anchor.relative + static_cast<float>(anchor.absolute);
    };
    return Rect::FromMinMax(place(leftAnchor, 0, current.x), place(bottomAnchor, 1, current.y),
                            place(rightAnchor, 0, current.XMax()), place(topAnchor, 1, current.YMax()));
}

void LayoutRect::MoveKeepingAnchors(float x, float y) {
    const int across = Math::RoundToInt(x);
    const int upward = Math::RoundToInt(y);
    OwnTransform().LocalPosition(OwnTransform().LocalPosition() +
                                 Vector3(static_cast<float>(across), static_cast<float>(upward)));
    const auto shift = [](EdgeAnchor& anchor, int amount) {
        // The offsets move along, or the next pass would pull the rectangle back. The sum is made
        // in double, where two ints cannot overflow.
        if (anchor.target)
            anchor.absolute = Math::ToInt(static_cast<double>(anchor.absolute) + amount);
    };
    shift(leftAnchor, across);
    shift(rightAnchor, across);
    shift(bottomAnchor, upward);
    shift(topAnchor, upward);
}

LayoutRect* LayoutRect::ParentRect() const {
    // A disabled rectangle is not told of changes above it, so it searches anew each time.
    if (mParentRectKnown && IsActiveAndEnabled())
        return mParentRect.Get();
    mParentRectKnown = true;
    mParentRect = nullptr;
    for (const Transform* above = OwnTransform().ParentPointer(); above && !mParentRect;
         above = above->ParentPointer()) {
        // A rectangle being destroyed may still be found here, and must not become a parent again.
        if (const Handle<LayoutRect> rect = above->GetComponent<LayoutRect>(); rect && !rect->mLeaving)
            mParentRect = rect;
    }
    return mParentRect.Get();
}

Handle<RootScaler> LayoutRect::Root() const {
    return GetComponentInParent<RootScaler>(true);
}

void LayoutRect::UpdateAll() {
    ++sAnchorPass;
    LiveList<LayoutRect>::Instance().Step("LayoutRect", [](LayoutRect& rect) { rect.Tick(); });
}

void LayoutRect::UpdateAllAnchors() {
    auto& live = LiveList<LayoutRect>::Instance();
    // Those set to `OnStart` are not marked, but a mark that they already carry stays.
    live.ForEach([](LayoutRect& rect) { rect.mAnchorsDue |= rect.updateAnchors != AnchorUpdate::OnStart; });
    ++sAnchorPass;
    live.Step("LayoutRect", [](LayoutRect& rect) {
        if (rect.updateRect)
            rect.FollowAnchorsIfDue();
    });
}

void LayoutRect::Tick() {
    if (!mStarted)
        EnsureStarted();
    if (!updateRect)
        return;
    if (mAnchorsDue || IsAnchored())
        FollowAnchorsIfDue();
    // Cleared before the call, so that a request made during `OnUpdate` lasts until the next tick.
    if (std::exchange(mUpdateRequested, false))
        OnUpdate();
}

void LayoutRect::EnsureStarted() {
    // Set before `OnStart` runs, so that a nested call does not start it twice.
    if (!std::exchange(mStarted, true))
        OnStart();
    if (mAnchorsDue && updateRect)
        FollowAnchorsIfDue();
}

void LayoutRect::OnHierarchyChanged() {
    mParentRectKnown = false;
    InvalidateAlphas();
}

void LayoutRect::NotifyRectsBelow(const Transform& transform) {
    for (const Ref<Component>& component : transform.OwnObject().Components()) {
        auto* rect = dynamic_cast<LayoutRect*>(component.Get());
        if (rect && rect->IsActiveAndEnabled())
            rect->OnHierarchyChanged();
    }
    for (const Transform* child : transform.ChildPointers())
        NotifyRectsBelow(*child);
}

void LayoutRect::Awake() {
    // Rectangles below may have cached one further up, and this one now stands between them.
    NotifyRectsBelow(OwnTransform());
}

void LayoutRect::OnEnable() {
    LiveList<LayoutRect>::Instance().Add(this);
    if (updateAnchors != AnchorUpdate::OnStart) {
        mAnchorsDue = true;
        // Forgets the last pass, so that it can follow again even within the same one.
        mAnchorPass = 0;
    }
    OnHierarchyChanged();
}

void LayoutRect::OnDisable() {
    LiveList<LayoutRect>::Instance().Remove(this);
}

void LayoutRect::OnDestroy() {
    // Must come before the notice, since the rectangles below may look for a parent while it is
    // handled.
    mLeaving = true;
    NotifyRectsBelow(OwnTransform());
}

void LayoutRect::OnParentChanged() {
    if (IsActiveAndEnabled())
        OnHierarchyChanged();
}

} // namespace Host
