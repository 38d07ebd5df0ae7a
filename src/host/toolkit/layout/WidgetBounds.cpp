/*
 * Measures widgets and converts between the spaces of transforms. A `Measurement` walks down a
 * tree, carrying the matrix from the current object to the target space, and grows one box by the
 * corners it meets. `Between` supplies these matrices from local positions, rotations and scales,
 * and uses world matrices only where two transforms share no ancestor. `OutlineOf` builds on it to
 * give anchors a flat rectangle for a widget, a camera or a bare transform.
 */
#include "host/toolkit/layout/WidgetBounds.h"

#include "host/object/SceneObject.h"
#include "host/object/Transform.h"
#include "host/render/Camera.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/widget/Widget.h"

namespace Host {
namespace {

// `None` maps to the ordinary tag, so marking with it clears an earlier mark. An object has one
// tag, so a mark replaces whatever tag was there.
const char* TagOf(ContentIgnore mark) {
    switch (mark) {
    case ContentIgnore::Self: return "<IgnoreSelf>";
    case ContentIgnore::All: return "<IgnoreAll>";
    default: return "Untagged";
    }
}

// Good for one run, since the extremes are not reset.
class Measurement {
public:
    Measurement(bool includeInactive, bool honourMarks)
        : mIncludeInactive(includeInactive), mHonourMarks(honourMarks) {}

    Bounds Run(const Handle<Transform>& space, const Handle<Transform>& content) {
        if (content)
            Visit(*content, WidgetBounds::Between(*content, space.Get()), true);
        // The extremes start inside out, so a least x above the greatest means that nothing was
        // added.
        return mMin.x <= mMax.x ? Bounds::FromMinMax(mMin, mMax) : Bounds();
    }

private:
    void Visit(const Transform& transform, const Matrix4x4& toSpace, bool isTop) {
        const SceneObject& object = transform.OwnObject();
        if ((!object.ActiveSelf() && !mIncludeInactive) || HasMark(object, ContentIgnore::All))
            return;
        for (const Ref<Component>& component : object.Components()) {
            if (!component || (!component->Enabled() && !mIncludeInactive))
                continue;
            const auto* panel = dynamic_cast<const Panel*>(component.Get());
            // The clip rectangle stands for everything below it, so neither the remaining
            // components nor the children are visited. The top object is exempt, and its content
            // is measured in full.
            if (panel && !isTop && panel->Clips())
                return Add(*panel, toSpace);
            const auto* widget = dynamic_cast<const Widget*>(component.Get());
            // `Self` leaves out just this object's widgets; its children are still visited below.
            if (widget && !HasMark(object, ContentIgnore::Self))
                Add(*widget, toSpace);
        }
        for (const Transform* child : transform.ChildPointers())
            Visit(*child, toSpace * WidgetBounds::Between(*child, &transform), false);
    }

    bool HasMark(const SceneObject& object, ContentIgnore mark) const {
        return mHonourMarks && object.Tag() == TagOf(mark);
    }

    void Add(const LayoutRect& rect, const Matrix4x4& toSpace) {
        for (const Vector3& corner : TransformCorners(toSpace, rect.LocalCorners())) {
            mMin = Vector3::Min(mMin, corner);
            mMax = Vector3::Max(mMax, corner);
        }
    }

    bool mIncludeInactive;
    bool mHonourMarks;
    Vector3 mMin = Vector3::One() * Math::MaxFloat;
    Vector3 mMax = Vector3::One() * -Math::MaxFloat;
};

Matrix4x4 LocalMatrix(const Transform& transform) {
    return Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
}

} // namespace

Bounds WidgetBounds::Relative(const Handle<Transform>& space, const Handle<Transform>& content, bool includeInactive) {
    return Measurement(includeInactive, false).Run(space, content);
}

Bounds WidgetBounds::OfContent(const Handle<Transform>& space, const Handle<Transform>& content) {
    return Measurement(false, true).Run(space, content);
}

void WidgetBounds::Mark(const Handle<SceneObject>& object, ContentIgnore mark) {
    if (object)
        object->Tag(TagOf(mark));
}

bool WidgetBounds::IsMarked(const Handle<SceneObject>& object, ContentIgnore mark) {
    return object && object->Tag() == TagOf(mark);
}

Matrix4x4 WidgetBounds::Between(const Transform& from, const Transform* to) {
    if (&from == to)
        return {};
    // Going through the world would cost precision: the interface is tiny and far from the origin.
    Matrix4x4 matrix = LocalMatrix(from);
    const Transform* above = from.ParentPointer();
    const auto holdsTarget = [&](const Transform* ancestor) {
        for (const Transform* step = to; step; step = step->ParentPointer()) {
            if (step == ancestor)
                return true;
        }
        return false;
    };
    // The target lies below `from`, so the climb is made from the target upward and then inverted.
    if (holdsTarget(&from))
        return Between(*to, &from).Inverse();
    // Climbs until it meets the target, an ancestor it shares with the target, or the end of the
    // hierarchy. For siblings it stops at once at their parent.
    for (; above && above != to && !holdsTarget(above); above = above->ParentPointer())
        matrix = LocalMatrix(*above) * matrix;
    if (above == to)
        return matrix;
    // Both sides are now expressed in the shared ancestor, or in the world if there is none. `to`
    // is not null here, as the climb would have ended on it.
    return (above ? Between(*to, above) : to->LocalToWorldMatrix()).Inverse() * matrix;
}

Rect WidgetBounds::OutlineOf(const Transform& target, const Transform* space, const Vector3& near) {
    if (const Handle<LayoutRect> rect = target.GetComponent<LayoutRect>())
        return EnclosingRect(TransformCorners(Between(target, space), rect->LocalCorners()));
    if (const Handle<Camera> camera = target.GetComponent<Camera>()) {
        Corners corners = ViewCorners(*camera, camera->PixelRect(), near);
        for (Vector3& corner : corners)
            corner = space ? space->InverseTransformPoint(corner) : corner;
        return EnclosingRect(corners);
    }
    // With no size, every relative position falls on the same point.
    return {Between(target, space).Position().XY(), Vector2()};
}

Corners WidgetBounds::ViewCorners(const Camera& camera, const Rect& pixels, const Vector3& near) {
    // Measured along the camera's forward axis, not straight to the point, because that is the
    // depth `ScreenToWorldPoint` takes.
    const float distance = Vector3::Dot(near - camera.OwnTransform().Position(), camera.OwnTransform().Forward());
    Corners corners = CornersOf(pixels);
    for (Vector3& corner : corners)
        corner = camera.ScreenToWorldPoint(corner.WithZ(distance));
    return corners;
}

} // namespace Host
