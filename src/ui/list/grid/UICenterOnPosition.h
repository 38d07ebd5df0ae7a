#pragma once

#include "core/Prelude.h"
#include "host/math/Vector3.h"
#include "host/object/Component.h"

namespace Host {
class ScrollView;
}

namespace UEDialog {

/// Sits on the grid of a scroll view, and springs the content until a cell lies on a point. Main thread only.
class UICenterOnPosition : public Component {
public:
    UE_SAVED float springStrength = 8;
    /// Carried by templates; nothing reads it.
    UE_SAVED float nextPageThreshold = 0;
    /// Handed to every spring that it starts.
    Delegate<void()> onFinished;

    UE_PROPERTY Handle<SceneObject> centeredObject() const { return mCenteredObject; }

    /// Moves only along the axes of the scroll view.
    void CenterOn(const Handle<Transform>& target, const Vector3& worldPosition);
    /// The child that the momentum carries nearest to the point, or -1 without a scroll view. The momentum ends.
    int GetClosestToPos(const Vector3& panelWorldCenter);

    /// The local position of the scroll view at which `target` lies on `worldPosition`.
    static Vector3 ScrollPositionFor(const ScrollView& view, const Transform& target, const Vector3& worldPosition);

protected:
    void OnDestroy() override;

private:
    /// False without a scroll view that has a panel.
    bool FindScrollView();

    Handle<ScrollView> mScrollView;
    Handle<SceneObject> mCenteredObject;
};

} // namespace UEDialog
