/*
 * Keeps chosen parts of a scroll cell out of content measuring, and rescales a centre view's cells
 * on each tick. The tick uses figures copied in `OnInit`, so a later change to the view's scales
 * needs another `OnInit`.
 */
#include "ui/list/cell/DlgScrollCellSetting.h"

#include "host/object/Scene.h"
#include "host/toolkit/layout/WidgetBounds.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/list/view/DlgCenterScrollView.h"

namespace UEDialog {

void DlgScrollCellSetting::InitIgnoreContents() {
    for (const Handle<Widget>& widget : ContentIgnoreWidgets) {
        if (widget)
            WidgetBounds::Mark(widget->GetSceneObject(), ContentIgnore::Self);
    }
    for (const Handle<SceneObject>& parent : ContentIgnoreParent)
        WidgetBounds::Mark(parent, ContentIgnore::All);
    // These objects come and go with the selection; if they were measured, the content's size
    // could change with it.
    for (const SelectChange& change : _selectChanges) {
        if (change._selectType == SelectChange::SelectType::ActiveObj && change._target)
            WidgetBounds::Mark(change._target->GetSceneObject(), ContentIgnore::Self);
    }
}

void DlgCenterScrollCell::InitCenterCellScale() {}

void DlgCenterScrollCell::OnInit() {
    DlgScrollCellSetting::OnInit();
    if (!mParentScrollView)
        return;
    if (const Handle<DlgCenterScrollView> view = As<DlgCenterScrollView>(mParentScrollView)) {
        mMaxScale = view->maxCenterScale;
        mMinScale = view->GetCellNormalMinScale();
        mIsAllScale = view->isAllScale;
        mCenterOffset = view->GetViewCenterOffset();
        mIsHorizontal = !view->IsVertical();
    }
    mParentView = GetComponentInParent<ScrollView>(true);
}

void DlgCenterScrollCell::Tick() {
    DlgScrollCellSetting::Tick();
    // The offset is still 0 when no centre view was found, and would be the divisor below.
    if (mCenterOffset == 0 || !mParentView)
        return;
    const Vector3 place = mParentView->OwnTransform().LocalPosition() + OwnTransform().LocalPosition();
    const float fromCenter = std::abs(mIsHorizontal ? place.x : place.y);
    // With scales 0.8 to 1.2 and an offset of 200, a cell in the middle gets 200 / 200, so 1.2;
    // one 100 away gets 0.5, so 1.0.
    const float scale = Math::Lerp(mMinScale, mMaxScale, std::abs(mCenterOffset - fromCenter) / mCenterOffset);
    OwnTransform().LocalScale({mIsAllScale || mIsHorizontal ? scale : 1, mIsAllScale || !mIsHorizontal ? scale : 1, 1});
}

} // namespace UEDialog
