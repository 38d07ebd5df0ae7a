/*
 * Places each child on a circle at an equal angular step, with the middle of the list at
 * `startAngle`.
 */
#include "ui/list/grid/DlgGridCircle.h"

#include "host/object/Scene.h"

namespace UEDialog {

void DlgGridCircle::PlaceChildren() {
    ResetChildPositions(0);
}

void DlgGridCircle::ResetChildPositions(int firstChildIndex) {
    BeginLayout();
    const float middle = static_cast<float>(mChildren.Count() - 1) * 0.5f;
    for (int i = 0; i < mChildren.Count(); ++i) {
        const Handle<Transform> child = mChildren[i];
        if (!child)
            continue;
        // With the default angles, three children lie at 240, 270 and 300 degrees, and two at 255
        // and 285. A dead handle leaves its angle empty.
        const float angle = (startAngle + deltaAngle * (static_cast<float>(i) - middle)) * Math::DegToRad;
        const Vector3 position(radius * std::cos(angle), radius * std::sin(angle), 0);
        child->LocalPosition(position);
        CaculateBorder(position);
        UpdateItem(child, i, false);
    }
}

void DlgGridCircle::CaculateBorder(const Vector3& position) {
    WidenBorders(position);
}

} // namespace UEDialog
