#pragma once

#include "host/object/Basics.h"
#include "host/toolkit/layout/Pivot.h"

namespace Host {

class Camera;

/// Keeps an object out of a scroll view's content bounds. It is kept as the object's tag.
enum class UE_SCRIPT ContentIgnore { None, Self, All };

/// Measures trees of widgets. Nothing is cached, so every answer is current. Main thread only.
class UE_SCRIPT WidgetBounds {
public:
    /// The box around the widgets on and below `content`, in the space of `space`; empty at the origin without any.
    /// A clipping panel below `content` counts as its clip rectangle.
    static Bounds Relative(const Handle<Transform>& space, const Handle<Transform>& content,
                           bool includeInactive = false);
    /// The same for the active widgets, leaving out what is marked with `ContentIgnore`.
    static Bounds OfContent(const Handle<Transform>& space, const Handle<Transform>& content);

    static void Mark(const Handle<SceneObject>& object, ContentIgnore mark);
    static bool IsMarked(const Handle<SceneObject>& object, ContentIgnore mark);

    /// From the space of `from` into that of `to` (the world for null). Exact when `to` lies above `from`.
    UE_HIDDEN static Matrix4x4 Between(const Transform& from, const Transform* to);
    /// What anchors see of `target`: its rectangle, its camera's view as far away as `near`, or else its position.
    UE_HIDDEN static Rect OutlineOf(const Transform& target, const Transform* space, const Vector3& near);
    /// The world corners of a part of the screen, given in pixels, as far from the camera as `near`.
    UE_HIDDEN static Corners ViewCorners(const Camera& camera, const Rect& pixels, const Vector3& near);
};

} // namespace Host
