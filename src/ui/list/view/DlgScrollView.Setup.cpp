/*
 * Applies the view's saved settings to the toolkit's scroll view, clipping panel, background,
 * colliders and scroll bars. `CheckResourceReference` looks up the panel and the centring
 * component that later steps and scrolls use, and refuses with a logged reason when a needed part
 * is absent. `ChangeView` runs the separate steps after those of the base grid, and
 * `ResizeScrollView` repeats the set-up with the stored callbacks. `OnRelease` drops the looked-up
 * components and the callbacks again.
 */
#include "ui/list/view/DlgScrollView.h"

#include "core/UELogMan.h"
#include "host/object/Scene.h"
#include "host/physics/BoxCollider.h"
#include "host/toolkit/control/ProgressBar.h"
#include "host/toolkit/panel/Panel.h"
#include "host/toolkit/scroll/DragScroll.h"
#include "host/toolkit/scroll/ScrollView.h"
#include "host/toolkit/widget/Widget.h"
#include "ui/list/cell/DlgScrollCellSetting.h"
#include "ui/list/grid/DlgGridRecycle.h"
#include "ui/list/grid/UICenterOnPosition.h"

#include <fmt/format.h>

namespace UEDialog {
namespace {

bool Refuse(const std::string& reason) {
    UELogMan::LogError(reason);
    return false;
}

} // namespace

void DlgScrollView::Start() {
    DlgGridView::Start();
    if (_scrollView) {
        _scrollView->onDragStarted = {this, &DlgScrollView::OnDragStarted};
        _scrollView->onDragFinished = {this, &DlgScrollView::OnDragFinished};
        _scrollView->onDraggedToStart = {this, &DlgScrollView::OnDraggedToStartPosition};
        _scrollView->onDraggedToEnd = {this, &DlgScrollView::OnDraggedToEndPosition};
    }
    for (const Handle<ProgressBar>& bar : {_hScrollBar, _vScrollBar}) {
        if (bar)
            bar->notifyOnStart = false;
    }
    // Both tips start hidden. `UpdateInternal` touches them only with `_isShowScrollTip` on, so
    // without that setting they stay as they are put here.
    ShowScrollTip(false, false);
    ShowScrollTip(false, true);
}

// The order matters: the panel is looked up through `_scrollView`, and the centring component
// through `_uiGridBase`, which is used without a test of its own and so has to follow the base
// check. A component found once is kept until `OnRelease`.
bool DlgScrollView::CheckResourceReference() {
    if (!_scrollView)
        return Refuse("_scrollView == null");
    if (!mScrollViewPanel)
        mScrollViewPanel = _scrollView->OwnPanel();
    if (!mScrollViewPanel)
        return Refuse("cannot find a clipping panel on " + _scrollView->Name());
    if (!DlgGridView::CheckResourceReference())
        return false;
    if (!mCenterOnPosition)
        mCenterOnPosition = _uiGridBase->GetComponent<UICenterOnPosition>();
    if (!mCenterOnPosition)
        return Refuse("cannot find UICenterOnPosition in " + _uiGridBase->Name());
    mCenterOnPosition->onFinished = {this, &DlgScrollView::OnCenterFinished};
    if (!_background)
        return Refuse("_background == null");
    return CheckScrollBar() && (_scrollView->OwnPanel() || Refuse("_scrollView.panel == null"));
}

// Only the bar of the scroll direction is required, and none with `NotDisplay`. A vertical view
// set to `Display` that has just a horizontal bar is refused with "VerticalScrollBar is null, but
// ScrollBarType is Display".
bool DlgScrollView::CheckScrollBar() const {
    if (_scrollBarType == ScrollBarShowType::NotDisplay || (IsVertical() ? _vScrollBar : _hScrollBar))
        return true;
    return Refuse(fmt::format("{}ScrollBar is null, but ScrollBarType is {}", IsVertical() ? "Vertical" : "Horizontal",
                              _scrollBarType == ScrollBarShowType::Display ? "Display" : "WhenDragging"));
}

void DlgScrollView::InitSorceCell() {
    // Done before the base step, which thus finds the source cell with its colliders already tied
    // to the scroll view.
    SetTargetDraggable(_sourceCellObj);
    if (const Handle<DlgScrollCellSetting> cell = As<DlgScrollCellSetting>(mSourceCell))
        cell->InitIgnoreContents();
    DlgGridView::InitSorceCell();
}

void DlgScrollView::ChangeView() {
    DlgGridView::ChangeView();
    ChangeBackground();
    ChangeScrollbarShowType();
    ChangeClipRange();
    ChangeUIScrollView();
    ChangeCellCountPerRow();
}

void DlgScrollView::ChangeDirection() {
    DlgGridView::ChangeDirection();
    if (_scrollView)
        _scrollView->movement = IsVertical() ? ScrollView::Movement::Vertical : ScrollView::Movement::Horizontal;
    // At most one bar is active afterwards, the one of the scroll direction. With `NotDisplay`
    // both are left to `ChangeScrollbarShowType`, which turns them off.
    if (_scrollBarType != ScrollBarShowType::NotDisplay) {
        ActiveScrollBar(_hScrollBar, !IsVertical());
        ActiveScrollBar(_vScrollBar, IsVertical());
    }
    // The capacity is measured along the scroll axis, so a change of direction makes the old
    // number useless.
    ChangeCellMaxPerRow();
}

void DlgScrollView::ChangeCellContainer() {
    DlgGridView::ChangeCellContainer();
    if (_scrollView)
        _scrollView->contentPivot = _isUpForward ? WidgetPivot::BottomLeft : WidgetPivot::TopLeft;
}

void DlgScrollView::ChangeBackground() {
    if (!_background)
        return;
    // The background usually lies beside the scroll view, where it would not find it by itself.
    if (const Handle<DragScroll> drag = _background->OwnObject().GetOrAddComponent<DragScroll>(); !drag->scrollView)
        drag->scrollView = _scrollView;
    // A static member: setting it reaches every `DragScroll`, not just the one of this view.
    if (As<DlgGridRecycle>(_uiGridBase))
        DragScroll::ignoreType = TypeOf<DlgGridRecycle>();
    // Without the automatic area the background keeps its own size and place, but it drags the
    // view all the same.
    if (!_autoDragArea)
        return;
    if (const Handle<Widget> widget = _background->GetComponent<Widget>()) {
        widget->SetDimensions(Math::ToInt(_viewSize.x), Math::ToInt(_viewSize.y));
        widget->Pivot(WidgetPivot::Center);
        widget->autoResizeCollider = true;
        widget->ResizeCollider();
    }
    // Comes after `ResizeCollider`, as it gives the collider the exact view size, fractions
    // included, while the widget takes whole numbers.
    if (const Handle<BoxCollider> collider = _background->GetComponent<BoxCollider>())
        collider->size = Vector3(_viewSize);
    _background->LocalPosition(Vector3(_viewCenter));
}

void DlgScrollView::ChangeScrollbarShowType() {
    ScrollView::BarMode mode = ScrollView::BarMode::WhenDragging;
    if (_scrollBarType == ScrollBarShowType::Display) {
        mode = ScrollView::BarMode::Always;
    } else if (_scrollBarType == ScrollBarShowType::NotDisplay) {
        // The mode alone does not hide the bars for good, so their objects are switched off as
        // well.
        mode = ScrollView::BarMode::OnlyIfNeeded;
        ActiveScrollBar(_hScrollBar, false);
        ActiveScrollBar(_vScrollBar, false);
    }
    if (_scrollView)
        _scrollView->showScrollBars = mode;
}

void DlgScrollView::ChangeClipRange() {
    if (!mScrollViewPanel)
        return;
    mScrollViewPanel->Clipping(Panel::ClipMode::SoftClip);
    mScrollViewPanel->BaseClipRegion(GetClipRange());
    mScrollViewPanel->ClipOffset({});
    mScrollViewPanel->ClipSoftness(_viewBorderSoftness);
    mScrollViewPanel->softBorderPadding = !_ignoreSoftnessRegion;
}

void DlgScrollView::ChangeUIScrollView() {
    if (!_scrollView)
        return;
    ApplyEnableDrag();
    ApplyDragEffect();
    _scrollView->disableDragIfFits = _forbidDragIfFit;
    // Goes with the zero clip offset from `ChangeClipRange`: a set-up drops the scroll position of
    // the one before.
    _scrollView->OwnTransform().LocalPosition({});
    _scrollView->isDisableEdgeDrag = isDisableEdgeDrag;
    // A bar that the scroll view already has takes precedence, so a later change of `_hScrollBar`
    // or `_vScrollBar` does not replace it here.
    if (!_scrollView->horizontalScrollBar)
        _scrollView->horizontalScrollBar = _hScrollBar;
    if (!_scrollView->verticalScrollBar)
        _scrollView->verticalScrollBar = _vScrollBar;
}

// A view 300 long with cells of 100 holds 3 lines. Cells without a size give 0.
void DlgScrollView::ChangeCellMaxPerRow() {
    mCellMaxPerRow = Math::ToInt(CellsAlong(_viewSize[ScrollAxis()]));
}

// This is a number of lines, not of cells in a line: 10 cells with a `_rowCount` of 3 give 4.
void DlgScrollView::ChangeCellCountPerRow() {
    mCellPerRow = LineCount();
}

// The new size has to be stored before `Init`, which applies it to the panel and the background. A
// `scrollIndex` outside the list, such as -1, skips the scroll at the end.
void DlgScrollView::ResizeScrollView(const Vector2& viewSize, const Vector3& viewPos, int scrollIndex) {
    OwnTransform().LocalPosition(viewPos);
    _viewSize = viewSize;
    Init(GetLogicCellCount(), mCreateCellCallback, mSelectCellCallback);
    UpdateView(CurSelectIndex);
    if (scrollIndex >= 0 && scrollIndex < GetLogicCellCount())
        ScrollToCell(scrollIndex, false);
}

void DlgScrollView::ActiveScrollBar(const Handle<ProgressBar>& bar, bool isActive) {
    if (!bar)
        return;
    // In `WhenDragging` mode the alpha is left alone, since the scroll view's own bar mode then
    // decides when the bar is seen.
    if (_scrollBarType != ScrollBarShowType::WhenDragging)
        bar->Alpha(isActive ? 1 : 0);
    bar->OwnObject().SetActive(isActive);
}

// The setting is stored as well as applied, because `ChangeUIScrollView` writes it to the scroll
// view again at each set-up.
void DlgScrollView::EnableDrag(bool isEnable) {
    _enableDrag = isEnable;
    ApplyEnableDrag();
}

void DlgScrollView::ApplyEnableDrag() {
    if (_scrollView)
        _scrollView->enableDrag = _enableDrag;
}

void DlgScrollView::EnableDragEffect(bool isEnable) {
    _enableDragEffect = isEnable;
    ApplyDragEffect();
}

void DlgScrollView::ApplyDragEffect() {
    if (!_scrollView)
        return;
    _scrollView->dragEffect =
        _enableDragEffect ? ScrollView::DragEffect::MomentumAndSpring : ScrollView::DragEffect::None;
    // Without the spring nothing would bring overdragged content back, so it is held within its
    // bounds during the drag.
    _scrollView->constrainOnDrag = !_enableDragEffect;
}

void DlgScrollView::SetTargetDraggable(const Handle<SceneObject>& obj) {
    if (!obj)
        return;
    for (const Handle<BoxCollider>& collider : obj->GetComponentsInChildren<BoxCollider>(true))
        InitUIDragScrollView(collider);
}

// Ties one collider to this view. A `DragScroll` that serves another scroll view is not taken
// over; a second one is added beside it, so a collider in nested views can drag both. Calling this
// again adds nothing, as the search then finds the component already tied to `_scrollView`.
void DlgScrollView::InitUIDragScrollView(const Handle<BoxCollider>& collider) {
    if (!collider)
        return;
    const List<Handle<DragScroll>> present = collider->OwnObject().GetComponents<DragScroll>();
    const auto usable = std::ranges::find_if(present, [this](const Handle<DragScroll>& drag) {
        return !drag->scrollView || drag->scrollView == _scrollView;
    });
    const Handle<DragScroll> drag =
        usable != present.end() ? *usable : collider->OwnObject().AddComponent<DragScroll>();
    // With its own search off, the component stays with the view assigned here.
    drag->findsScrollView = false;
    drag->scrollView = _scrollView;
}

// After this the callbacks have to be registered again, and the next `CheckResourceReference`
// looks the components up afresh.
void DlgScrollView::OnRelease() {
    DlgGridView::OnRelease();
    mCenterOnPosition.Reset();
    mScrollViewPanel.Reset();
    mOnAutoAlignFinishCallback.Reset();
    mDragStartedCallback.Reset();
    mDragFinishedCallback.Reset();
    mDraggedToStartPositionCallback.Reset();
    mDraggedToEndPositionCallback.Reset();
}

// The base steps run first and still see the old values. With 5 cells and a `_rowCount` of 2 they
// count 3 lines, and the next `ScrollToCell` counts again and gets 5.
void DlgFitContentScrollView::ChangeView() {
    DlgScrollView::ChangeView();
    _scrollBarType = ScrollBarShowType::NotDisplay;
    _rowCount = 1;
}

} // namespace UEDialog
