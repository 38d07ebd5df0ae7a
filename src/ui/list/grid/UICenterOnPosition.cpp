/*
 * Scrolls a list so that a chosen object comes to rest at a given world position, and finds the
 * child nearest to such a position. Both tasks first look up the scroll view among the parents and
 * do without a result when it or its panel is missing. The lookup is kept in `mScrollView` and
 * repeated only while that handle is empty.
 */
#include "ui/list/grid/UICenterOnPosition.h"

#include "host/object/Log.h"
#include "host/object/Scene.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/PanelSpring.h"
#include "host/toolkit/scroll/ScrollView.h"

namespace UEDialog {
namespace {

/// How far a fling is taken to carry, for each unit of momentum and of momentum amount.
constexpr float kFlingReach = 0.1f;

} // namespace

bool UICenterOnPosition::FindScrollView() {
    if (!mScrollView)
        mScrollView = GetComponentInParent<ScrollView>(true);
    if (!mScrollView)
        Log::Error("mScrollView == null");
    return mScrollView && mScrollView->OwnPanel();
}

Vector3 UICenterOnPosition::ScrollPositionFor(const ScrollView& view, const Transform& target,
                                              const Vector3& worldPosition) {
    const Transform& content = view.OwnTransform();
    // Both points are compared in the content's space. A target at x 300 and a wanted x of 100
    // leave a gap of 200, so the content moves 200 to the left. An axis that cannot scroll keeps
    // its coordinate.
    const Vector3 gap =
        WidgetBounds::Between(target, &content).Position() - content.InverseTransformPoint(worldPosition);
    return content.LocalPosition() -
           Vector3(view.CanMoveHorizontally() ? gap.x : 0, view.CanMoveVertically() ? gap.y : 0, 0);
}

void UICenterOnPosition::CenterOn(const Handle<Transform>& target, const Vector3& worldPosition) {
    Enabled(true);
    mCenteredObject = FindScrollView() && target ? target->GetSceneObject() : nullptr;
    if (!mCenteredObject)
        return;
    const Vector3 goal = ScrollPositionFor(*mScrollView, *target, worldPosition);
    PanelSpring::Begin(mScrollView->GetSceneObject(), goal, springStrength)->onFinished = onFinished;
}

int UICenterOnPosition::GetClosestToPos(const Vector3& panelWorldCenter) {
    if (!FindScrollView())
        return -1;
    // The content will still drift with its momentum, so the search aims the opposite way. A
    // momentum of 50 with an amount of 35 moves the aim by -175.
    const Vector3 aim = panelWorldCenter - mScrollView->Momentum() * (mScrollView->momentumAmount * kFlingReach);
    // Cleared only after the aim has used it.
    mScrollView->Momentum({});

    const List<Transform*>& children = OwnTransform().ChildPointers();
    int closest = 0;
    float least = Math::Infinity;
    for (int i = 0; i < children.Count(); ++i) {
        // Depth is left out: callers give flat points, and a large common depth would drown the differences.
        if (const float distance = (children[i]->Position() - aim).XY().SqrMagnitude(); distance < least) {
            least = distance;
            closest = i;
        }
    }
    return closest;
}

void UICenterOnPosition::OnDestroy() {
    onFinished.Reset();
}

} // namespace UEDialog
